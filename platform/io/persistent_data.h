// The folder where the game keeps its files (progress, promotion state,
// analytics), like the engine's persistent data path: no trailing separator,
// so callers append names that start with "/".
#pragma once

#include <string>

namespace engine {

// The platform's per-user preference folder for this game (created if
// needed), or the override set below.
std::string PersistentDataPath();

// Points the data folder elsewhere (tests, tools), making it when missing; an
// empty path restores the platform default.
void SetPersistentDataPath(std::string path);

}  // namespace engine
