// Saved-file handling: atomic replace, failed writes, bounded reads and
// keeping a damaged file aside.
#include "platform/io/file_ops.h"
#include "platform/io/persistent_data.h"
#include "platform/io/record_file.h"
#include "temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace {

const std::vector<uint8_t> kOld = {1, 2, 3};
const std::vector<uint8_t> kNew = {9, 8, 7, 6};

TEST(FileOps, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder dir;
    std::string path = dir.File("GameState.Gd");
    TempFolder::WriteBytes(path, kOld);
    EXPECT_EQ(WriteFileAtomically(path, kNew), "");
    EXPECT_EQ(TempFolder::ReadBytes(path), kNew);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"});
}

TEST(FileOps, FailedWritesLeaveTheOldFileAsItWas) {
    struct Case {
        const char* what;
        void (*arrange)(const TempFolder&);
    };
    const Case cases[] = {
        // The temporary file cannot be created: a folder sits at its name.
        {"temporary cannot be created", [](const TempFolder& d) { std::filesystem::create_directory(d.File("GameState.Gd.tmp")); }},
        // The folder itself is gone.
        {"folder missing", [](const TempFolder& d) { std::filesystem::remove_all(d.path()); }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        std::string path = dir.File("GameState.Gd");
        TempFolder::WriteBytes(path, kOld);
        c.arrange(dir);
        bool folderGone = !std::filesystem::exists(dir.path());
        std::string error = WriteFileAtomically(path, kNew);
        EXPECT_FALSE(error.empty()) << c.what;
        if (!folderGone) {
            EXPECT_EQ(TempFolder::ReadBytes(path), kOld) << c.what;
        }
    }
}

TEST(FileOps, RenameFailureRemovesTheTemporary) {
    TempFolder dir;
    std::string path = dir.File("GameState.Gd");
    std::filesystem::create_directory(path);
    std::filesystem::create_directory(path + "/inside");  // a non-empty folder cannot be replaced
    std::string error = WriteFileAtomically(path, kNew);
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(FileOps, BoundedReadTellsMissingFromUnreadable) {
    TempFolder dir;
    EXPECT_EQ(ReadFileLimited(dir.File("none"), 100).status, FileRead::Status::Missing);
    EXPECT_EQ(ReadFileLimited(dir.path(), 100).status, FileRead::Status::Error);
    TempFolder::WriteBytes(dir.File("big"), std::vector<uint8_t>(101, 0));
    FileRead big = ReadFileLimited(dir.File("big"), 100);
    EXPECT_EQ(big.status, FileRead::Status::Error);
    EXPECT_TRUE(big.bytes.empty());
    FileRead ok = ReadFileLimited(dir.File("big"), 101);
    EXPECT_EQ(ok.status, FileRead::Status::Ok);
    EXPECT_EQ(ok.bytes.size(), 101u);
}

TEST(RecordFile, DamagedFilesAreKeptAsideUnderDistinctNames) {
    TempFolder dir;
    std::string path = dir.File("Promodata.Gd");
    auto reject = [](std::span<const uint8_t>, std::string& error) {
        error = "not a record";
        return false;
    };
    std::vector<std::string> aside;
    for (int i = 0; i < 2; ++i) {
        TempFolder::WriteBytes(path, {uint8_t(i)});
        RecordFileLoad load = LoadRecordFile(path, reject);
        EXPECT_EQ(load.status, RecordFileLoad::Status::Damaged);
        EXPECT_EQ(load.error, "not a record");
        ASSERT_FALSE(load.keptAsidePath.empty());
        EXPECT_EQ(TempFolder::ReadBytes(load.keptAsidePath), std::vector<uint8_t>{uint8_t(i)});
        EXPECT_EQ(load.keptAsidePath.rfind(path + ".damaged-", 0), 0u) << load.keptAsidePath;
        aside.push_back(load.keptAsidePath);
    }
    EXPECT_NE(aside[0], aside[1]);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecordFile, LoadingAGoodFileLeavesItUntouched) {
    TempFolder dir;
    std::string path = dir.File("GameState.Gd");
    TempFolder::WriteBytes(path, kOld);
    auto before = std::filesystem::last_write_time(path);
    std::vector<uint8_t> seen;
    RecordFileLoad load = LoadRecordFile(path, [&](std::span<const uint8_t> bytes, std::string&) {
        seen.assign(bytes.begin(), bytes.end());
        return true;
    });
    EXPECT_EQ(load.status, RecordFileLoad::Status::Loaded);
    EXPECT_EQ(seen, kOld);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"});
    EXPECT_EQ(LoadRecordFile(dir.File("other"), [](auto, std::string&) { return true; }).status,
              RecordFileLoad::Status::Missing);
}

}  // namespace

namespace {

// A data folder named on the command line may not exist yet; a new player's
// first save must still land in it.
TEST(PersistentData, AFolderThatDoesNotExistYetIsMadeAndTakesTheFirstSave) {
    TempFolder dir;
    const std::string folder = dir.File("new/player");
    SetPersistentDataPath(folder + "/");
    EXPECT_EQ(PersistentDataPath(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(WriteFileAtomically(PersistentDataPath() + "/GameState.Gd", kNew), "");
    EXPECT_EQ(TempFolder::ReadBytes(folder + "/GameState.Gd"), kNew);
    SetPersistentDataPath("");
}

}  // namespace
