// Measuring what the speaker would get: loudness and pitch of stretches of
// the captured output (mono samples at 44.1 kHz).
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace sound_test {

inline constexpr int kRate = 44100;

inline double Rms(const std::vector<float>& d, size_t from, size_t n) {
    if (n == 0 || from >= d.size()) return 0;
    n = std::min(n, d.size() - from);
    double sum = 0;
    for (size_t i = from; i < from + n; ++i) sum += double(d[i]) * d[i];
    return std::sqrt(sum / double(n));
}

inline float Peak(const std::vector<float>& d) {
    float p = 0;
    for (float s : d) p = std::max(p, std::fabs(s));
    return p;
}

// Rising zero crossings a second: for one tone, its pitch; for a mix, a
// measure of how high it sounds overall.
inline double CrossingsPerSecond(const std::vector<float>& d, size_t from, size_t n) {
    n = std::min(n, d.size() - std::min(from, d.size()));
    if (n < 2) return 0;
    int count = 0;
    for (size_t i = from + 1; i < from + n; ++i)
        if (d[i - 1] < 0 && d[i] >= 0) ++count;
    return count * double(kRate) / double(n);
}

// The pitch of the stretch in hertz, from its autocorrelation: the shortest
// lag between 15 Hz and 600 Hz whose correlation comes within 10 % of the
// strongest. Read off 8192 samples from `from`.
inline double PitchOf(const std::vector<float>& d, size_t from) {
    constexpr size_t kWindow = 8192;
    const size_t minLag = kRate / 600, maxLag = kRate / 15;
    if (from + kWindow + maxLag > d.size()) return 0;
    std::vector<double> corr(maxLag + 1, 0);
    double best = 0;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0, energy = 0;
        for (size_t i = from; i < from + kWindow; ++i) {
            sum += double(d[i]) * d[i + lag];
            energy += double(d[i + lag]) * d[i + lag];
        }
        corr[lag] = energy > 0 ? sum / std::sqrt(energy) : 0;
        best = std::max(best, corr[lag]);
    }
    if (best <= 0) return 0;
    for (size_t lag = minLag + 1; lag < maxLag; ++lag)
        if (corr[lag] >= 0.9 * best && corr[lag] >= corr[lag - 1] && corr[lag] >= corr[lag + 1])
            return double(kRate) / double(lag);
    return 0;
}

}  // namespace sound_test
