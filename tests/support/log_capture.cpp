// LogCapture: swaps the log sink for the lifetime of the object.
#include "tests/support/log_capture.h"

namespace test_support {

LogCapture::LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
}

LogCapture::~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

int LogCapture::Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

int LogCapture::CountContaining(const std::string& fragment) const {
    int n = 0;
    for (auto& l : lines_) n += l.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace test_support
