// Log sink: stderr by default.
#include "platform/runtime/log.h"

#include <cstdio>
#include <mutex>

namespace engine::Log {
namespace {
// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
void Write(LogLevel level, const std::string& message) {
    // Held while the sink runs, which keeps messages from different threads whole; a sink must
    // therefore not log or call SetSink itself, as std::mutex is not recursive.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}
}  // namespace

void Info(const std::string& message) { Write(LogLevel::Info, message); }
void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Error(const std::string& message) { Write(LogLevel::Error, message); }

Sink SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    // Handed back so a caller can restore it later.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine::Log
