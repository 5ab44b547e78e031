// Checked conversions of text to numbers, for values typed by a person (the
// tools' command lines). Unlike atoi and strtod they accept nothing but the
// whole text as one number: "12abc", "", " 3", "1.5" as an integer, an integer
// that does not fit, "inf" and "nan" are all refused rather than read as
// something else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A decimal integer with an optional leading '-', within [lowest, highest].
std::optional<int64_t> ParseInteger(std::string_view text, int64_t lowest, int64_t highest);

// A finite decimal number (digits, an optional fraction and exponent), within [lowest, highest].
std::optional<double> ParseNumber(std::string_view text, double lowest, double highest);

}  // namespace engine
