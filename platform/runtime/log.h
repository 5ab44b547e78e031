// Diagnostic log of the engine layer, with a replaceable sink so tests can
// see what was reported.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
using Sink = std::function<void(LogLevel, const std::string&)>;
void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
// Replaces the sink (null restores printing to stderr); returns the previous one.
Sink SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
