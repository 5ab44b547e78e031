// Checked number reading: each text either gives exactly the number a person
// typed or is refused, never a wrapped, truncated or partly read value.
#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Expected values are optionals, so a refusal can't be confused with a number such as 0.
struct IntegerCase {
    const char* text;
    std::optional<int64_t> expected;  // within [1, 25]
};

TEST(NumberTextTest, IntegersAreReadWholeAndWithinTheirRange) {
    // 1 and 25 sit on the ends of the range and must pass, while 0 and 26 are one step outside and
    // must be refused.
    const IntegerCase cases[] = {
        {"1", 1},         {"25", 25},       {"9", 9},        {"0", std::nullopt},   {"26", std::nullopt},
        {"-1", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt},
        {"99999999999999999999999", std::nullopt},  // does not fit in 64 bits
        {"", std::nullopt}, {" 3", std::nullopt}, {"3 ", std::nullopt}, {"+3", std::nullopt},
        {"3abc", std::nullopt}, {"0x10", std::nullopt}, {"1e1", std::nullopt}, {"-", std::nullopt},
    };
    for (const IntegerCase& c : cases) EXPECT_EQ(engine::ParseInteger(c.text, 1, 25), c.expected) << '"' << c.text << '"';
}

TEST(NumberTextTest, IntegerRangeEndsAreInclusiveAcrossTheWholeType) {
    constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    // With the whole type as the range, the range check can refuse nothing, so this tests the
    // conversion alone.
    EXPECT_EQ(engine::ParseInteger(std::to_string(hi), lo, hi), hi);
    // The digits of the lowest value are one more than the highest int64_t can hold, so reading
    // them as positive and negating afterwards would overflow.
    EXPECT_EQ(engine::ParseInteger(std::to_string(lo), lo, hi), lo);
    EXPECT_EQ(engine::ParseInteger("4294967295", 0, 4294967295), 4294967295);
    // One past the 32-bit maximum must be refused, not wrapped to 0, which the range would accept.
    EXPECT_EQ(engine::ParseInteger("4294967296", 0, 4294967295), std::nullopt);
}

struct NumberCase {
    const char* text;
    std::optional<double> expected;  // within [0.001, 1000]
};

TEST(NumberTextTest, NumbersAreFiniteDecimalsWithinTheirRange) {
    // An exponent is accepted here, so "1e2" gives 100, although the integer reader refuses "1e1".
    const NumberCase cases[] = {
        {"10", 10.0},          {"2.5", 2.5},          {"1e2", 100.0},         {"0.001", 0.001},
        {"1000", 1000.0},      {"0", std::nullopt},   {"-1", std::nullopt},   {"1000.5", std::nullopt},
        {"inf", std::nullopt}, {"INF", std::nullopt}, {"infinity", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"", std::nullopt},  {"abc", std::nullopt},  {"5s", std::nullopt},
        {" 5", std::nullopt},  {"+5", std::nullopt},  {"0x10", std::nullopt}, {".", std::nullopt},
    };
    // The comparison is exact: "0.001" must give the same double as the lower bound.
    for (const NumberCase& c : cases) EXPECT_EQ(engine::ParseNumber(c.text, 0.001, 1000), c.expected) << '"' << c.text << '"';
}

}  // namespace
