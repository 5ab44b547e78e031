// Saved-file handling: atomic replace, failed writes (injected through the
// file layer's system call table), bounded reads, read errors that keep the
// file, and keeping a damaged file aside.
#include "platform/io/file_ops.h"
#include "platform/io/file_syscalls.h"
#include "platform/io/persistent_data.h"
#include "platform/io/record_file.h"
#include "temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// Each test builds its files in a fresh TempFolder, runs the real file layer on them and then
// compares the folder's whole list of names, so a stray temporary fails a test as surely as wrong
// bytes do. Failures that are hard to stage on disk are injected through ScopedFileSyscalls in an
// inner block, and the checks follow once that block has ended. The write tests come first, then
// the bounded read, then LoadRecordFile, which adds a decoder callback and the moving aside of
// damaged files. The old and new contents differ in length as well as in bytes, so a partly
// replaced file can match neither.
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

// Injects a failure into one system call of the file layer; the others stay real.
using Arrange = void (*)(FileSyscalls&);

TEST(FileOps, FailedWritesLeaveTheOldFileAsItWasAndNoTemporary) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture. State that a fake call
        // needs has to be static.
        Arrange inject;
    };
    // The cases follow the steps of a save in order: creating the temporary, writing, flushing,
    // closing and renaming. Whichever step fails, the outcome must be the same.
    const Case cases[] = {
        {"full disk at create", [](FileSyscalls& s) { s.mkstemp = [](char*) { return errno = ENOSPC, -1; }; }},
        {"read-only disk", [](FileSyscalls& s) { s.mkstemp = [](char*) { return errno = EROFS, -1; }; }},
        {"full disk at write",
         [](FileSyscalls& s) { s.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; }; }},
        {"write takes nothing", [](FileSyscalls& s) { s.write = [](int, const void*, size_t) -> ssize_t { return 0; }; }},
        {"flush fails", [](FileSyscalls& s) { s.fsync = [](int) { return errno = EIO, -1; }; }},
        {"close fails",
         [](FileSyscalls& s) {
             // The fake really closes the descriptor before it reports failure, otherwise this
             // case would leak one.
             s.close = [](int fd) {
                 ::close(fd);
                 // errno is set after the real close, which could overwrite it. The comma
                 // expression then yields -1.
                 return errno = EIO, -1;
             };
         }},
        {"rename fails", [](FileSyscalls& s) { s.rename = [](const char*, const char*) { return errno = EIO, -1; }; }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        std::string path = dir.File("GameState.Gd");
        TempFolder::WriteBytes(path, kOld);
        std::string error;
        {
            ScopedFileSyscalls calls;
            c.inject(*calls);
            error = WriteFileAtomically(path, kNew);
        }
        // Only the presence of an error text is checked, since the case where write returns 0 sets
        // no errno to report.
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(TempFolder::ReadBytes(path), kOld) << c.what;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"}) << c.what;
    }
}

// The writer does not create missing parent folders. Making the data folder is left to
// SetPersistentDataPath, tested at the end.
TEST(FileOps, AWriteIntoAMissingFolderFails) {
    TempFolder dir;
    EXPECT_FALSE(WriteFileAtomically(dir.File("gone/GameState.Gd"), kNew).empty());
}

// Interrupted calls are retried, short writes continued: the save still lands whole.
TEST(FileOps, InterruptedAndShortWritesStillWriteTheWholeFile) {
    TempFolder dir;
    std::string path = dir.File("GameState.Gd");
    // Static so that the captureless lambda can count in it, and set to zero separately so that a
    // repeated run in the same process starts afresh.
    static int calls;
    calls = 0;
    {
        ScopedFileSyscalls s;
        s->write = [](int fd, const void* data, size_t size) -> ssize_t {
            // Odd calls are interrupted and even calls take a single byte, so both kinds of retry
            // alternate through the whole save.
            if (++calls % 2 == 1) return errno = EINTR, -1;
            return ::write(fd, data, std::min<size_t>(size, 1));
        };
        EXPECT_EQ(WriteFileAtomically(path, kNew), "");
    }
    EXPECT_EQ(TempFolder::ReadBytes(path), kNew);
    // The four bytes of kNew need four successful calls, each preceded by an interrupted one:
    // calls 1, 3, 5 and 7 fail, and calls 2, 4, 6 and 8 write 9, 8, 7 and 6.
    EXPECT_GE(calls, 8);
}

TEST(FileOps, RenameFailureRemovesTheTemporary) {
    TempFolder dir;
    std::string path = dir.File("GameState.Gd");
    // Here the failure is a real one: a file cannot be renamed over a folder, so the save gets as
    // far as its last step with a complete temporary on disk, which then has to be removed.
    std::filesystem::create_directory(path);
    std::filesystem::create_directory(path + "/inside");  // a non-empty folder cannot be replaced
    std::string error = WriteFileAtomically(path, kNew);
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"});
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Every save has a temporary name of its own, so whatever sits at an old
// temporary name (a folder, a link) no longer blocks every save.
TEST(FileOps, ThingsAtTemporaryNamesDoNotBlockSaves) {
    struct Case {
        const char* what;
        void (*arrange)(const std::string& path);
    };
    const Case cases[] = {
        {"folder at the old name", [](const std::string& p) { std::filesystem::create_directory(p + ".tmp"); }},
        {"link at the old name", [](const std::string& p) { std::filesystem::create_symlink("/nonexistent/x", p + ".tmp"); }},
        {"folder at a new name", [](const std::string& p) { std::filesystem::create_directory(p + ".tmp-AAAAAA"); }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        std::string path = dir.File("GameState.Gd");
        TempFolder::WriteBytes(path, kOld);
        c.arrange(path);
        EXPECT_EQ(WriteFileAtomically(path, kNew), "") << c.what;
        EXPECT_EQ(TempFolder::ReadBytes(path), kNew) << c.what;
        // The two names are the save and whatever was planted, so the obstacle is still there and
        // the save's own temporary is gone.
        EXPECT_EQ(dir.Names().size(), 2u) << c.what;
    }
}

// Three entries go: the plain .tmp file, the .tmp-Ab12Cd file and the link. The folder stays
// although its name matches, and so does the temporary that belongs to Promodata.Gd.
TEST(FileOps, LeftoverTemporariesOfThisFileAreRemovedOthersKept) {
    TempFolder dir;
    const std::string path = dir.File("GameState.Gd");
    TempFolder::WriteBytes(path, kOld);
    TempFolder::WriteBytes(path + ".tmp", {});          // an older build's
    TempFolder::WriteBytes(path + ".tmp-Ab12Cd", kNew);  // cut short by a kill
    // The link points at the save itself, so the final read of the save shows that the link was
    // removed and not followed to its target.
    std::filesystem::create_symlink(path, path + ".tmp-link00");
    std::filesystem::create_directory(path + ".tmp-folder");
    TempFolder::WriteBytes(dir.File("Promodata.Gd.tmp-Zz99Yy"), kNew);
    EXPECT_EQ(RemoveLeftoverTemporaries(path), 3);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"GameState.Gd", "GameState.Gd.tmp-folder", "Promodata.Gd.tmp-Zz99Yy"}));
    EXPECT_EQ(TempFolder::ReadBytes(path), kOld);
}

TEST(FileOps, BoundedReadTellsMissingFromUnreadableFromTooLarge) {
    TempFolder dir;
    // With 101 bytes, limits of 100 and 101 test both sides of the boundary: a file exactly as
    // long as the limit still fits.
    TempFolder::WriteBytes(dir.File("big"), std::vector<uint8_t>(101, 7));
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::string path;
        size_t limit;
        Arrange inject;
        FileRead::Status status;
        // Holds the errno of the failed call, or 0 where the outcome does not come from a failing
        // system call, as with a folder, a FIFO, an oversized file or one that ends early.
        int errorCode;
    };
    const Case cases[] = {
        {"missing", dir.File("none"), 100, nullptr, FileRead::Status::Missing, 0},
        {"folder", dir.path(), 100, nullptr, FileRead::Status::Error, 0},
        // Opening a FIFO must not wait for a writer.
        {"fifo", dir.File("fifo"), 100, nullptr, FileRead::Status::Error, 0},
        {"too large", dir.File("big"), 100, nullptr, FileRead::Status::TooLarge, 0},
        {"fits", dir.File("big"), 101, nullptr, FileRead::Status::Ok, 0},
        {"permission denied", dir.File("big"), 101,
         [](FileSyscalls& s) { s.open = [](const char*, int, mode_t) { return errno = EACCES, -1; }; },
         FileRead::Status::Error, EACCES},
        {"too many open files", dir.File("big"), 101,
         [](FileSyscalls& s) { s.open = [](const char*, int, mode_t) { return errno = EMFILE, -1; }; },
         FileRead::Status::Error, EMFILE},
        {"i/o error", dir.File("big"), 101,
         [](FileSyscalls& s) { s.read = [](int, void*, size_t) -> ssize_t { return errno = EIO, -1; }; },
         FileRead::Status::Error, EIO},
        {"file shrank", dir.File("big"), 101, [](FileSyscalls& s) { s.read = [](int, void*, size_t) -> ssize_t { return 0; }; },
         FileRead::Status::Error, 0},
        {"interrupted open and reads", dir.File("big"), 101,
         [](FileSyscalls& s) {
             static int opens, reads;
             // Reset on each injection, because statics keep their values between runs.
             opens = reads = 0;
             // The first two opens are interrupted and the third goes through.
             s.open = [](const char* p, int f, mode_t m) { return ++opens < 3 ? (errno = EINTR, -1) : ::open(p, f, m); };
             // Every second read delivers at most 10 bytes, so 101 bytes take eleven successful
             // reads, the last for one byte, and as many interrupted ones before them.
             s.read = [](int fd, void* d, size_t n) -> ssize_t {
                 return ++reads % 2 ? (errno = EINTR, -1) : ::read(fd, d, std::min<size_t>(n, 10));
             };
         },
         FileRead::Status::Ok, 0},
    };
    for (const auto& c : cases) {
        FileRead read;
        {
            ScopedFileSyscalls calls;
            if (c.inject) c.inject(*calls);
            read = ReadFileLimited(c.path, c.limit);
        }
        EXPECT_EQ(read.status, c.status) << c.what << ": " << read.error;
        EXPECT_EQ(read.errorCode, c.errorCode) << c.what;
        if (c.status == FileRead::Status::Ok) {
            EXPECT_EQ(read.bytes, std::vector<uint8_t>(101, 7)) << c.what;
        } else {
            // A failed read hands back no partial contents, so a caller cannot mistake a fragment
            // for the file.
            EXPECT_TRUE(read.bytes.empty()) << c.what;
            // A missing file is an ordinary outcome and carries no error text; the other failures
            // must explain themselves.
            EXPECT_EQ(read.error.empty(), c.status == FileRead::Status::Missing) << c.what;
        }
    }
}

// Only a file read whole that does not decode is damaged. A read error says
// nothing about the contents: the file stays where it is, untouched.
TEST(RecordFile, AFileThatCannotBeReadIsLeftWhereItIs) {
    struct Case {
        const char* what;
        Arrange inject;
        // Puts a FIFO at the path instead of a regular file. Its contents are not compared
        // afterwards, because reading a FIFO without a writer would block.
        bool fifo;
    };
    const Case cases[] = {
        {"permission denied", [](FileSyscalls& s) { s.open = [](const char*, int, mode_t) { return errno = EACCES, -1; }; }, false},
        {"too many open files", [](FileSyscalls& s) { s.open = [](const char*, int, mode_t) { return errno = EMFILE, -1; }; }, false},
        {"i/o error", [](FileSyscalls& s) { s.read = [](int, void*, size_t) -> ssize_t { return errno = EIO, -1; }; }, false},
        {"stat fails", [](FileSyscalls& s) { s.fstat = [](int, struct stat*) { return errno = EIO, -1; }; }, false},
        {"fifo", nullptr, true},
    };
    static_assert(std::size(cases) == 5);
    for (const auto& c : cases) {
        TempFolder dir;
        std::string path = dir.File("GameState.Gd");
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            TempFolder::WriteBytes(path, kOld);
        }
        int decoded = 0;
        RecordFileLoad load;
        {
            ScopedFileSyscalls calls;
            if (c.inject) c.inject(*calls);
            // The decoder would accept anything, so a status other than Loaded must come from the
            // read, and the counter shows that it was never reached.
            load = LoadRecordFile(path, [&](std::span<const uint8_t>, std::string&) { return ++decoded, true; });
        }
        EXPECT_EQ(load.status, RecordFileLoad::Status::Unreadable) << c.what;
        EXPECT_FALSE(load.error.empty()) << c.what;
        EXPECT_TRUE(load.keptAsidePath.empty()) << c.what;
        EXPECT_EQ(decoded, 0) << c.what;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"}) << c.what;
        if (!c.fifo) {
            EXPECT_EQ(TempFolder::ReadBytes(path), kOld) << c.what;
        }
    }
}

TEST(RecordFile, AnOversizedFileIsDamagedAndKeptAside) {
    TempFolder dir;
    std::string path = dir.File("GameState.Gd");
    TempFolder::WriteBytes(path, std::vector<uint8_t>(kMaxRecordFileBytes + 1, 1));
    // The decoder accepts everything, so only the size, one byte over the limit, can make this
    // file count as damaged.
    RecordFileLoad load = LoadRecordFile(path, [](auto, std::string&) { return true; });
    EXPECT_EQ(load.status, RecordFileLoad::Status::Damaged);
    EXPECT_FALSE(load.keptAsidePath.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecordFile, ADamagedFileStaysWhenItMayNotBeMoved) {
    TempFolder dir;
    std::string path = dir.File("GameState.Gd");
    TempFolder::WriteBytes(path, kOld);
    // The last argument forbids moving the file. It is still reported as damaged, but
    // keptAsidePath stays empty and the name does not change.
    RecordFileLoad load = LoadRecordFile(path, [](auto, std::string& e) { return e = "bad", false; }, false);
    EXPECT_EQ(load.status, RecordFileLoad::Status::Damaged);
    EXPECT_TRUE(load.keptAsidePath.empty());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameState.Gd"});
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
        // Each round writes a different byte, 0 and then 1, so the copy kept aside can be matched
        // to its round and the second must not overwrite the first.
        TempFolder::WriteBytes(path, {uint8_t(i)});
        RecordFileLoad load = LoadRecordFile(path, reject);
        EXPECT_EQ(load.status, RecordFileLoad::Status::Damaged);
        EXPECT_EQ(load.error, "not a record");
        // Stops the test here if nothing was kept aside, since the next lines read from that path.
        ASSERT_FALSE(load.keptAsidePath.empty());
        EXPECT_EQ(TempFolder::ReadBytes(load.keptAsidePath), std::vector<uint8_t>{uint8_t(i)});
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the copy stays beside the original under an extended name.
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
    // Taken before loading, so that a rewrite with identical bytes would also be noticed.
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
    // Neither new nor player exists yet, so two levels have to be made. The trailing slash is
    // dropped from the stored path, which lets callers append "/" and a file name.
    SetPersistentDataPath(folder + "/");
    EXPECT_EQ(PersistentDataPath(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(WriteFileAtomically(PersistentDataPath() + "/GameState.Gd", kNew), "");
    EXPECT_EQ(TempFolder::ReadBytes(folder + "/GameState.Gd"), kNew);
    SetPersistentDataPath("");
}

}  // namespace
