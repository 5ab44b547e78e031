// Load-and-save policy of saved record files.
#include "platform/io/record_file.h"

#include "platform/io/file_ops.h"

namespace engine {

RecordFileLoad LoadRecordFile(const std::string& path, const RecordDecoder& decode) {
    RecordFileLoad result;
    FileRead file = ReadFileLimited(path, kMaxRecordFileBytes);
    if (file.status == FileRead::Status::Missing) return result;
    if (file.status == FileRead::Status::Ok && decode(file.bytes, result.error)) {
        result.status = RecordFileLoad::Status::Loaded;
        return result;
    }
    result.status = RecordFileLoad::Status::Damaged;
    if (file.status == FileRead::Status::Error) result.error = file.error;
    std::string moveError;
    result.keptAsidePath = MoveAside(path, "damaged", moveError);
    if (result.keptAsidePath.empty()) result.error += "; " + moveError;
    return result;
}

std::string SaveRecordFile(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteFileAtomically(path, bytes);
}

}  // namespace engine
