// Level file names and the content folder.
#include "content/levels/level_catalog.h"

#include "content/levels/level_generator.h"
#include "content/track/level_layout_json.h"

#include <cstdio>
#include <map>
#include <utility>

#ifndef GAME_CONTENT_DIR
// Unless the build defines the folder, this relative path depends on the working directory.
#define GAME_CONTENT_DIR "content"
#endif

namespace content {

namespace {
// The paths below are built from this one string at each call, so a change of folder applies from
// the next call on.
std::string& Directory() {
    static std::string dir = GAME_CONTENT_DIR;
    return dir;
}
}  // namespace

std::string ContentDirectory() { return Directory(); }
void SetContentDirectory(std::string directory) { Directory() = std::move(directory); }
std::string LevelsDirectory() { return Directory() + "/levels"; }
std::string DataFile(const std::string& name) { return Directory() + "/data/" + name; }

GAME_MODES LadderOf(GAME_MODES mode) { return mode == GAME_MODES::STUNTMODE ? GAME_MODES::LEVEL : mode; }

// Numbers are padded to two digits, so race 7 is "race_07.json". FREE ignores the number, and
// STUNTMODE ends up with the "level" prefix through LadderOf.
std::string LevelFileName(GAME_MODES mode, int number) {
    const char* prefix = "level";
    switch (LadderOf(mode)) {
        case GAME_MODES::FREE: return "free_drive.json";
        case GAME_MODES::MULTIPLAYER: prefix = "race"; break;
        case GAME_MODES::CHALLENGE_MODE: prefix = "challenge"; break;
        case GAME_MODES::MEGARAMP: prefix = "megaramp"; break;
        default: break;
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d.json", prefix, number);
    return name;
}

std::string LevelFilePath(GAME_MODES mode, int number) { return LevelsDirectory() + "/" + LevelFileName(mode, number); }

namespace {

LadderLoad ReadLadder(GAME_MODES mode) {
    LadderLoad out;
    // FREE makes a single pass with number 0; the other modes run from 1 to kLevelsPerLadder.
    int first = mode == GAME_MODES::FREE ? 0 : 1, last = mode == GAME_MODES::FREE ? 0 : kLevelsPerLadder;
    for (int n = first; n <= last; ++n) {
        LevelLayout layout;
        std::string error;
        // A file that fails is skipped and the rest are still read, so a level's index needn't be
        // its number less one: without level 3, level 4 sits at index 2.
        if (!ReadLevelLayout(LevelFilePath(mode, n), layout, error)) {
            out.errors.push_back(error);
            continue;
        }
        // The mode and number inside the file must agree with its name, so a level copied to
        // another name without editing is reported and left out.
        if (layout.mode != LadderOf(mode) || layout.number != n) {
            out.errors.push_back(layout.file + ": holds " + ModeName(layout.mode) + " level " +
                                 std::to_string(layout.number) + ", not " + ModeName(LadderOf(mode)) + " level " +
                                 std::to_string(n));
            continue;
        }
        out.levels.push_back(std::move(layout));
    }
    return out;
}

}  // namespace

const LadderLoad& LoadLadder(GAME_MODES mode) {
    // Level files are content, read-only while the game runs: each ladder of
    // each levels folder is read once per process (the validation lists the
    // levels, then every gameplay scene it plays lays them all out again).
    static std::map<std::pair<std::string, GAME_MODES>, LadderLoad> read;
    // With the folder in the key, a ladder read before SetContentDirectory isn't served for the
    // new folder.
    auto key = std::make_pair(LevelsDirectory(), LadderOf(mode));  // STUNTMODE reads LEVEL's files
    auto it = read.find(key);
    // Failures are kept too, so a file corrected on disk isn't read again in this process. Map
    // entries don't move when others are added, which keeps references returned earlier valid.
    if (it == read.end()) it = read.emplace(std::move(key), ReadLadder(mode)).first;
    return it->second;
}

}  // namespace content
