// Load-and-save policy of saved record files.
#include "platform/io/record_file.h"
#ifdef __EMSCRIPTEN__
#include "platform/io/web_saves.h"
#endif

#include "platform/io/file_ops.h"

namespace engine {

// Reads the file within the size cap and sorts the outcome into a status. Only bytes read whole
// reach decode; a refusal or an oversized file leads to the damaged path at the end, where the
// file may be moved aside. Missing and unreadable files return early, before any rename.
RecordFileLoad LoadRecordFile(const std::string& path, const RecordDecoder& decode, bool moveDamagedAside) {
    RecordFileLoad result;
    FileRead file = ReadFileLimited(path, kMaxRecordFileBytes);
    switch (file.status) {
        // The result starts out as Missing, so nothing needs setting.
        case FileRead::Status::Missing: return result;
        case FileRead::Status::Error:
            result.status = RecordFileLoad::Status::Unreadable;
            result.error = file.error;
            return result;
        case FileRead::Status::TooLarge:
            // Its size alone says it is no save of ours.
            result.error = file.error;
            break;
        case FileRead::Status::Ok:
            if (decode(file.bytes, result.error)) {
                result.status = RecordFileLoad::Status::Loaded;
                return result;
            }
            break;
    }
    result.status = RecordFileLoad::Status::Damaged;
    if (!moveDamagedAside) return result;
    std::string moveError;
    result.keptAsidePath = MoveAside(path, "damaged", moveError);
    // The move's failure is appended, keeping the reason the file was damaged.
    if (result.keptAsidePath.empty()) result.error += "; " + moveError;
    return result;
}

std::string SaveRecordFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::string error = WriteFileAtomically(path, bytes);
#ifdef __EMSCRIPTEN__
    // Only after a successful write, when there is something new to store.
    if (error.empty()) StoreSavesInBrowser();  // a page can be closed at any moment
#endif
    return error;
}

}  // namespace engine
