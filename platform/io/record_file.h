// The load-and-save policy shared by the game's saved record files (progress
// and promotion state): a missing file is a first start; a file that was read
// whole and does not decode is damaged, kept aside under a new name and
// reported; a file that could not be read (permission, too many open files,
// an I/O error, a FIFO) is left exactly where it is, since its contents may
// well be a good save; saving replaces the file atomically so the old
// contents survive a failed write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Saved record files are a few kilobytes; anything this large is not ours.
inline constexpr size_t kMaxRecordFileBytes = 1u << 20;

struct RecordFileLoad {
    // Unreadable: the file is there but was not read whole; it is untouched,
    // and the caller must not save over it in this run.
    enum class Status { Loaded, Missing, Damaged, Unreadable };
    Status status = Status::Missing;
    std::string error;           // why a Damaged or Unreadable file could not be used
    std::string keptAsidePath;   // where a Damaged file went; empty if it could not be moved
};

// Decodes the bytes into the caller's record; false with error set on a bad file.
using RecordDecoder = std::function<bool(std::span<const uint8_t> bytes, std::string& error)>;

// Reads path and hands its bytes to decode. Never writes path: only a damaged
// file is renamed aside (tag "damaged"), and not even that when moveDamagedAside
// is false (a process that does not hold the data folder's lock changes nothing).
RecordFileLoad LoadRecordFile(const std::string& path, const RecordDecoder& decode, bool moveDamagedAside = true);

// Atomically replaces path with bytes; empty string on success, else the reason.
std::string SaveRecordFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace engine
