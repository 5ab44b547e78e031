// Small, careful file operations for the game's saved files: a bounded read,
// an atomic replace and moving a bad file out of the way. POSIX (desktop
// Linux and Android). Every system call goes through the table of
// file_syscalls.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileRead {
    // Ok: the whole file is in bytes. Missing: nothing at the path.
    // TooLarge: a regular file longer than allowed (its contents are not ours).
    // Error: the file is there but could not be read whole (permission, too
    // many open files, an I/O error, not a regular file); its contents are
    // unknown, so nothing may be concluded about them.
    enum class Status { Ok, Missing, TooLarge, Error };
    Status status = Status::Error;
    std::vector<uint8_t> bytes;
    std::string error;
    int errorCode = 0;  // errno of the failed call, 0 when none
};

// Reads a whole regular file of at most maxBytes. Opening never blocks: a
// FIFO or device at the path is an Error, not a hang. Interrupted calls are
// retried.
FileRead ReadFileLimited(const std::string& path, size_t maxBytes);

// Replaces the file at path with bytes so that a crash or power cut leaves
// either the old or the new contents, never a mix: the bytes go to a
// temporary file of a name no other save uses (path + ".tmp-XXXXXX", in the
// same folder), are flushed to storage, and the temporary file is renamed
// over path. On failure path is untouched, the temporary file is removed and
// the reason returned; an empty string means success.
std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Removes the temporary files a save of path left behind when the process
// died inside it (files and links named path + ".tmp-*", and the older
// path + ".tmp"). Only the process holding the data folder's lock may call
// it, or it could remove another writer's file mid-save. Returns how many
// were removed.
int RemoveLeftoverTemporaries(const std::string& path);

// Renames the file at path to path + "." + tag + "-<UTC yyyymmdd-hhmmss>"
// (with "-2", "-3", ... when that name is taken). Returns the new path, or
// an empty string with error set.
std::string MoveAside(const std::string& path, std::string_view tag, std::string& error);

bool PathExists(const std::string& path);

}  // namespace engine
