// Mersenne twister behind the Random facade.
#include "platform/runtime/random.h"

#include <random>

namespace engine {
namespace {
// Shared by all the draws below and seeded from the system until InitState() is called.
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

// A replay matches only if the same draws follow in the same order.
void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes its upper bound, hence the - 1; the check above keeps the range
    // non-empty.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float u = std::generate_canonical<float, 24>(Generator());  // [0, 1)
    return minInclusive + (maxInclusive - minInclusive) * u;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
