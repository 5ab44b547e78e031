// Captures what the engine logs while it is alive, so tests can assert on it.
#pragma once

#include "platform/runtime/log.h"

#include <string>
#include <vector>

namespace test_support {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    int Count(engine::LogLevel level) const;
    int CountContaining(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    engine::Log::Sink previous_;
};

}  // namespace test_support
