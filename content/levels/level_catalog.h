// Where the level files live and how they are named: one file per level,
// "<ladder>_<nn>.json" under the levels folder, plus "free_drive.json".
// STUNTMODE plays LEVEL's files. The folder defaults to the one checked in
// with the game and can be pointed elsewhere (tools, tests).
#pragma once

#include "content/track/level_layout.h"

#include <string>
#include <vector>

namespace content {

// The game's content folder (data files and levels).
std::string ContentDirectory();
void SetContentDirectory(std::string directory);
std::string LevelsDirectory();
std::string DataFile(const std::string& name);  // ContentDirectory()/data/name

// The ladder whose files a mode plays (STUNTMODE -> LEVEL).
GAME_MODES LadderOf(GAME_MODES mode);
std::string LevelFileName(GAME_MODES mode, int number);  // number 0 with FREE: the free-drive level
std::string LevelFilePath(GAME_MODES mode, int number);

struct LadderLoad {
    std::vector<LevelLayout> levels;  // in level order
    std::vector<std::string> errors;  // one per file that could not be read
};
// The 25 levels of a ladder (or the free-drive level for FREE), read from
// the levels folder the first time they are asked for and kept for the
// process.
const LadderLoad& LoadLadder(GAME_MODES mode);

}  // namespace content
