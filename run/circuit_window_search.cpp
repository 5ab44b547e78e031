// Nearest samples of a stretch of circuit, most of them ruled out unmeasured.
#include "run/circuit_window_search.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;
using engine::WaypointCircuit;

namespace {

// Samples from one mark to the next: each sample between them is ruled out
// or measured on the bounds of the two, with no walk along the route, so a
// few marks a stretch are enough.
constexpr size_t kMarkEvery = 43;
// Longer stretches (or steps lost in the rounding of far distances) are left
// to the circuit's own search.
constexpr size_t kMostSamples = 1024;

float Manhattan(Vec3 v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }

}  // namespace

WaypointCircuit::Sample CircuitWindowSearch::Nearest(const WaypointCircuit& circuit, Vec3 position, float from,
                                                     float to, float step, float guess) {
    const float length = circuit.Length();
    const bool usable = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
                       std::isfinite(from) && std::isfinite(to) && std::isfinite(guess) && step > 0 &&
                       circuit.count() >= 2 && length > 0 && std::isfinite(length) && from <= to;
    if (!usable) return circuit.NearestSample(position, from, to, step);

    Vec3 firstPosition;
    auto measure = [&](float d) {
        const Vec3 at = circuit.GetRoutePosition(d);
        if (marks_.empty()) firstPosition = at;
        const float sqrGap = (at - position).SqrMagnitude();
        return Mark{d, sqrGap, std::sqrt(double(sqrGap))};
    };
    // The distances as the plain walk adds them up, walked once; then marks
    // every few samples and at the last. A step of at least a unit in the
    // last place of every distance moves each one on by half a step or
    // more: the count is bounded beforehand.
    if (std::max(std::fabs(from), std::fabs(to)) * 0x1p-22 > step || 2 * (double(to) - from) / step + 2 >= kMostSamples)
        return circuit.NearestSample(position, from, to, step);
    samples_.resize(kMostSamples);
    float* const samples = samples_.data();
    size_t count = 0;
    for (float d = from; d <= to; d += step) samples[count++] = d;
    const size_t lastIndex = count - 1;
    marks_.clear();
    for (size_t k = 0; k < lastIndex; k += kMarkEvery) marks_.push_back(measure(samples[k]));
    marks_.push_back(measure(samples[lastIndex]));
    auto indexOfMark = [&](size_t m) { return m + 1 == marks_.size() ? lastIndex : m * kMarkEvery; };

    // The guess early: usually within a sample or two of the answer, its gap
    // bounds the rest tightly from the start.
    const size_t guessIndex = size_t(std::clamp(std::round((guess - from) / step), 0.0f, float(lastIndex)));
    const Mark guessed = measure(samples[guessIndex]);

    // A route position strays from the true route by the rounding of the
    // lap, the blend and the segment lengths: a few units in the last place
    // of the largest distance, coordinate or lap, and every waypoint lies
    // within half a lap of the first sample. The sums of the segment lengths
    // drift by at most half a unit in the last place of the lap each. The
    // margin is tens of times the worst of the first for both ends of a
    // comparison, and several times the worst drift.
    const double margin = 3e-5 * (1.0 + Manhattan(firstPosition) + 3.0 * length + Manhattan(position) +
                                  std::fabs(from) + std::fabs(to)) +
                          1e-6 * double(circuit.count() + 1) * length;
    // No sample further from the car than this can be the nearest.
    double reach = 1e300;
    auto bound = [&](const Mark& m) {
        if (!std::isfinite(m.gap)) return false;
        reach = std::min(reach, m.gap * (1 + 1e-5) + margin);
        return true;
    };
    if (!bound(guessed)) return circuit.NearestSample(position, from, to, step);
    for (const Mark& m : marks_)
        if (!bound(m)) return circuit.NearestSample(position, from, to, step);

    // In order, so that of equal gaps the first is kept, as the plain walk keeps it.
    WaypointCircuit::Sample best;
    auto consider = [&](const Mark& m) {
        if (m.sqrGap < best.sqrGap) best = {m.distance, m.sqrGap};
        bound(m);
    };
    for (size_t m = 0; m < marks_.size(); ++m) {
        consider(marks_[m]);
        if (m + 1 == marks_.size()) break;
        // Between two marks a sample can come within reach only as far past
        // the first as its gap is beyond the reach, and as far short of the second.
        const Mark &a = marks_[m], &b = marks_[m + 1];
        auto earliest = [&] { return double(a.distance) + a.gap - reach; };
        auto latest = [&] { return double(b.distance) - b.gap + reach; };
        if (earliest() > latest()) continue;
        // The samples ascend: start a little short of where the earliest one
        // should be and step back while still not short of it.
        const size_t first = indexOfMark(m) + 1, end = indexOfMark(m + 1);
        const double skip = std::floor((earliest() - double(a.distance)) / step) - 1;
        size_t k = first + size_t(std::clamp(skip, 0.0, double(end - first)));
        while (k > first && double(samples[k - 1]) >= earliest()) --k;
        for (; k < end; ++k) {
            const float d = samples[k];
            if (double(d) < earliest()) continue;
            if (double(d) > latest()) break;
            consider(k == guessIndex ? guessed : measure(d));
        }
    }
    return best;
}
