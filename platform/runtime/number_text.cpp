// std::from_chars does the reading: it takes no leading spaces or '+', knows
// no locale, and reports a value that does not fit instead of wrapping it.
#include "platform/runtime/number_text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <cmath>
#include <system_error>

namespace engine {

std::optional<int64_t> ParseInteger(std::string_view text, int64_t lowest, int64_t highest) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text, double lowest, double highest) {
    // from_chars also reads "inf", "nan" and hexadecimal-free forms like
    // "1e999" (out of range); only plain finite decimals are a person's number.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
#ifdef __EMSCRIPTEN__
    // The browser toolchain's C++ library reads no floating point with
    // from_chars; strtod reads the same plain decimals (its locale is "C").
    const std::string copy(text);
    char* stopAt = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &stopAt);
    const char* stop = text.data() + (stopAt - copy.c_str());
    const std::errc error = errno == ERANGE ? std::errc::result_out_of_range : std::errc{};
#else
    const auto [stop, error] = std::from_chars(text.data(), end, value);
#endif
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace engine
