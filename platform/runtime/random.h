// The engine-wide random source. Integer ranges are [a, b); float ranges and
// `value` are [a, b]. Seedable so tests can replay a run.
#pragma once

#include <cstdint>

namespace engine {

struct Random {
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
};

}  // namespace engine
