// The save file of the progress record: decoding on load (a damaged file is
// kept aside, never overwritten) and atomic saving. Holds no state besides
// its path; PlayerDataController decides what to do with each outcome.
#pragma once

#include "core/player_data_serializeable.h"
#include "platform/io/record_file.h"

#include <string>

class ProgressFile {
public:
    explicit ProgressFile(std::string path) : path_(std::move(path)) {}

    struct LoadResult {
        engine::RecordFileLoad::Status status = engine::RecordFileLoad::Status::Missing;
        PlayerDataSerializeable record;  // as stored, when Loaded
        std::string error;               // why the file was Damaged or Unreadable
        std::string keptAsidePath;       // where the damaged file now is
    };
    // Never writes the file; a damaged one is renamed aside when moveDamagedAside.
    LoadResult Load(bool moveDamagedAside = true) const;
    // Replaces the file atomically; empty on success, else the reason (the old file stays).
    std::string Save(const PlayerDataSerializeable& record) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
