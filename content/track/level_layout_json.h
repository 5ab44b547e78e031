// Level files: a LevelLayout read from and written to JSON. Reading checks
// every field and every marker's piece index, and reports the first problem
// with the file's name and the field's path.
#pragma once

#include "content/track/level_layout.h"

#include <nlohmann/json.hpp>

#include <string>

namespace content {

bool ReadLevelLayout(const std::string& path, LevelLayout& out, std::string& error);
// `name` is used in messages in place of a file name.
bool ParseLevelLayout(const nlohmann::json& json, const std::string& name, LevelLayout& out, std::string& error);
nlohmann::json LevelLayoutToJson(const LevelLayout& layout);
// Pretty-printed, one piece or marker per line, so diffs of level files read well.
std::string LevelLayoutText(const LevelLayout& layout);

}  // namespace content
