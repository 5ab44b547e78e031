// The analytics event file: lines that cannot be written are counted and said
// once, and the file is rotated before it passes its size limit.
#include "platform/analytics/event_log_file.h"
#include "platform/io/file_syscalls.h"
#include "platform/io/persistent_data.h"
#include "tests/platform/io/temp_folder.h"
#include "tests/support/log_capture.h"

#include <cerrno>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>
#include <sstream>

using namespace engine;

namespace {

// Lines of the file that are whole events of that name.
int EventsIn(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("name", "") == name) ++n;
    }
    return n;
}

TEST(EventLogFile, LinesDroppedOnAFullDiskAreCountedAndSaidOnce) {
    TempFolder dir;
    SetPersistentDataPath(dir.path());
    struct Case {
        const char* what;
        void (*inject)(FileSyscalls&);
    };
    const Case cases[] = {
        {"full disk", [](FileSyscalls& s) { s.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; }; }},
        {"half a line", [](FileSyscalls& s) { s.write = [](int fd, const void* d, size_t n) -> ssize_t { return ::write(fd, d, n / 2); }; }},
        {"read-only disk", [](FileSyscalls& s) { s.open = [](const char*, int, mode_t) { return errno = EROFS, -1; }; }},
    };
    test_support::LogCapture log;
    const uint64_t before = DroppedEventLines();
    AppendEventLine("/events.jsonl", "Start", {});
    uint64_t expected = before;
    for (const Case& c : cases) {
        ScopedFileSyscalls calls;
        c.inject(*calls);
        for (int i = 0; i < 3; ++i) AppendEventLine("/events.jsonl", "Dropped", {{"i", std::to_string(i)}});
        expected += 3;
        EXPECT_EQ(DroppedEventLines(), expected) << c.what;
    }
    AppendEventLine("/events.jsonl", "After", {});
    EXPECT_EQ(DroppedEventLines(), expected);
    EXPECT_EQ(log.CountContaining("analytics: events are being dropped"), 1);
    // The lines written are whole events; no half line is left to spoil the next.
    EXPECT_EQ(EventsIn(dir.File("events.jsonl"), "Start"), 1);
    EXPECT_EQ(EventsIn(dir.File("events.jsonl"), "After"), 1);
    EXPECT_EQ(EventsIn(dir.File("events.jsonl"), "Dropped"), 0);
    SetPersistentDataPath("");
}

TEST(EventLogFile, TheFileIsRotatedAtItsSizeLimit) {
    TempFolder dir;
    SetPersistentDataPath(dir.path());
    const std::string big(2000, 'x');
    const size_t lineBytes = 2000 + 60;  // about one line with its JSON
    const int lines = static_cast<int>(kMaxEventFileBytes / lineBytes) * 2 + 10;
    for (int i = 0; i < lines; ++i) AppendEventLine("/events.jsonl", "Big", {{"pad", big}});
    const auto size = std::filesystem::file_size(dir.File("events.jsonl"));
    const auto older = std::filesystem::file_size(dir.File("events.jsonl.1"));
    EXPECT_LE(size, kMaxEventFileBytes);
    EXPECT_LE(older, kMaxEventFileBytes);
    EXPECT_GT(older, kMaxEventFileBytes - 2 * lineBytes);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"events.jsonl", "events.jsonl.1"}));
    // Every line kept is a whole event.
    const int kept = EventsIn(dir.File("events.jsonl"), "Big") + EventsIn(dir.File("events.jsonl.1"), "Big");
    EXPECT_GT(kept, static_cast<int>(kMaxEventFileBytes / lineBytes));
    EXPECT_LE(kept, lines);
    SetPersistentDataPath("");
}

}  // namespace
