// The progress store's template: a new player's starting balances, the
// vehicles with their prices and statistics, and the environments, from the
// game's default data file.
#pragma once

#include "content/data/default_data.h"
#include "platform/runtime/game_object.h"

#include <string>

namespace scenes {

// The default data file shipped with the game.
std::string DefaultDataFile();

// Reads the file; when it cannot be read (a broken install) the error is
// logged and a small built-in set keeps the game playable: one owned car,
// four locked vehicles, three environments.
content::DefaultData LoadDefaultData(const std::string& path);

engine::Prefab ProgressStoreTemplate(const content::DefaultData& data);

}  // namespace scenes
