// The progress record in the save file's format: an MS-NRBF graph whose root
// is a PlayerDataSerializeable of the game's code library, its lists written
// as .NET generic lists, as a .NET reader of the same classes expects.
#pragma once

#include "core/player_data_serializeable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The code library our classes are written under; the classes have no namespace.
inline constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> EncodeProgress(const PlayerDataSerializeable& record);

// Decodes a save file. Members the stream lacks are zero, false or an empty
// list (no constructor defaults); members it has that the record does not
// declare are ignored. On a bad stream returns false with error set and
// leaves out unchanged.
bool DecodeProgress(std::span<const uint8_t> bytes, PlayerDataSerializeable& out, std::string& error);
