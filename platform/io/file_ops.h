// Small, careful file operations for the game's saved files: a bounded read,
// an atomic replace and moving a bad file out of the way. POSIX (desktop
// Linux and Android).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileRead {
    enum class Status { Ok, Missing, Error };
    Status status = Status::Error;
    std::vector<uint8_t> bytes;
    std::string error;
};

// Reads a whole regular file of at most maxBytes. A path that names nothing
// is Missing; a directory, an unreadable or an oversized file is an Error.
FileRead ReadFileLimited(const std::string& path, size_t maxBytes);

// Replaces the file at path with bytes so that a crash or power cut leaves
// either the old or the new contents, never a mix: the bytes go to
// path + ".tmp" in the same folder, are flushed to storage, and the temporary
// file is renamed over path. On failure path is untouched, the temporary file
// is removed and the reason returned; an empty string means success.
std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Renames the file at path to path + "." + tag + "-<UTC yyyymmdd-hhmmss>"
// (with "-2", "-3", ... when that name is taken). Returns the new path, or
// an empty string with error set.
std::string MoveAside(const std::string& path, std::string_view tag, std::string& error);

bool PathExists(const std::string& path);

}  // namespace engine
