// std::from_chars does the reading: it takes no leading spaces or '+', knows
// no locale, and reports a value that does not fit instead of wrapping it.
#include "platform/runtime/number_text.h"

#include <charconv>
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
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace engine
