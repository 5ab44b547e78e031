// Save file of the progress record.
#include "core/progress_file.h"

#include "core/progress_codec.h"

ProgressFile::LoadResult ProgressFile::Load(bool moveDamagedAside) const {
    LoadResult result;
    // The decoder writes straight into result.record; when decoding fails, DecodeProgress leaves
    // it at its constructor defaults.
    engine::RecordFileLoad load = engine::LoadRecordFile(path_, [&](std::span<const uint8_t> bytes, std::string& error) {
        return DecodeProgress(bytes, result.record, error);
    }, moveDamagedAside);
    result.status = load.status;
    result.error = std::move(load.error);
    result.keptAsidePath = std::move(load.keptAsidePath);
    return result;
}

std::string ProgressFile::Save(const PlayerDataSerializeable& record) const {
    // The record is encoded completely in memory before SaveRecordFile is called.
    return engine::SaveRecordFile(path_, EncodeProgress(record));
}
