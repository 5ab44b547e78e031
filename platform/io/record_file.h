// The load-and-save policy shared by the game's saved record files (progress
// and promotion state): a missing file is a first start, a file that cannot
// be decoded is kept aside under a new name and reported, and saving replaces
// the file atomically so the old contents survive a failed write.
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
    enum class Status { Loaded, Missing, Damaged };
    Status status = Status::Missing;
    std::string error;           // why a Damaged file could not be used
    std::string keptAsidePath;   // where it went; empty if it could not be moved
};

// Decodes the bytes into the caller's record; false with error set on a bad file.
using RecordDecoder = std::function<bool(std::span<const uint8_t> bytes, std::string& error)>;

// Reads path and hands its bytes to decode. Never writes path: only a damaged
// file is renamed aside (tag "damaged").
RecordFileLoad LoadRecordFile(const std::string& path, const RecordDecoder& decode);

// Atomically replaces path with bytes; empty string on success, else the reason.
std::string SaveRecordFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace engine
