// The autopilot's per-point table of its course.
#include "content/autopilot/drive_line_table.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using engine::Vec3;

bool DriveLineBendsAt(const std::vector<DrivePoint>& route, bool closed, size_t i) {
    const size_t n = route.size();
    auto point = [&](size_t k) -> const DrivePoint& { return route[closed ? k % n : std::min(k, n - 1)]; };
    Vec3 a = point(i).forward, b = a;
    float travelled = 0;
    for (size_t j = i + 1; travelled < 5; ++j) {
        if (!closed && j >= n) break;
        travelled += Vec3::Distance(point(j).position, point(j - 1).position);
        b = point(j).forward;
    }
    a.y = b.y = 0;
    if (a.SqrMagnitude() <= 0 || b.SqrMagnitude() <= 0) return false;
    return Vec3::Dot(a.Normalized(), b.Normalized()) < 0.9995f;
}

void DriveLineTable::Follow(const std::vector<DrivePoint>& route, bool closed) {
    if (holds(route, closed)) return;
    route_ = &route;
    data_ = route.data();
    closed_ = closed;
    const size_t n = route.size();
    fromPrevious_.assign(n, 0.0f);
    bends_.assign(n, 0);
    along_.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) fromPrevious_[i] = Vec3::Distance(route[i].position, route[i - 1].position);
        else if (closed) fromPrevious_[i] = Vec3::Distance(route[0].position, route[n - 1].position);
        bends_[i] = DriveLineBendsAt(route, closed, i);
        if (i > 0) along_[i] = along_[i - 1] + fromPrevious_[i];
    }
    lap_ = n > 0 && closed ? along_[n - 1] + fromPrevious_[0] : 0;
}

size_t DriveLineTable::Nearest(const std::vector<DrivePoint>& route, Vec3 at, size_t from, size_t end) const {
    const size_t n = route.size();
    auto point = [&](size_t i) -> const DrivePoint& { return route[closed_ ? i % n : i]; };
    auto sqrGap = [&](size_t i) { return (point(i).position - at).SqrMagnitude(); };
    size_t best = from;
    float bestDistance = 1e30f;
    auto consider = [&](size_t i, float d) {
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    };
    // Probes every few points; the points between two probes are measured
    // only where the line could bring them nearer than the nearest probe: a
    // point lies no nearer than a probe's distance less the metres of line
    // between them.
    constexpr size_t kProbeEvery = 8;
    struct Probe {
        size_t i;
        float sqrGap;
        double gap;
    };
    std::array<Probe, 64> probes;
    size_t count = 0;
    for (size_t i = from; i < end && count + 1 < probes.size(); i += kProbeEvery) {
        const float d = sqrGap(i);
        probes[count++] = {i, d, std::sqrt(double(d))};
    }
    if (probes[count - 1].i != end - 1 && count < probes.size()) {
        const float d = sqrGap(end - 1);
        probes[count++] = {end - 1, d, std::sqrt(double(d))};
    }
    bool finite = true;
    for (size_t p = 0; p < count; ++p) finite = finite && std::isfinite(probes[p].gap);
    if (probes[count - 1].i != end - 1 || !finite || !std::isfinite(lap_) || !std::isfinite(along_.back())) {
        // Too long a stretch to probe, or nothing to bound: every point.
        for (size_t i = from; i < end; ++i) consider(i, sqrGap(i));
        return best;
    }
    // The rounding of the distances and of the line's lengths is a few
    // units in the last place of the coordinates and of the metres spanned:
    // the margin is far above it.
    const Vec3 start = point(from).position;
    const double margin = 1e-5 * (1.0 + std::fabs(at.x) + std::fabs(at.y) + std::fabs(at.z) + std::fabs(start.x) +
                                  std::fabs(start.y) + std::fabs(start.z) + Along(from, end - 1));
    double reach = 1e300;
    for (size_t p = 0; p < count; ++p) reach = std::min(reach, probes[p].gap * (1 + 1e-5) + margin);
    // In order, so that of equal distances the first is kept.
    for (size_t p = 0; p < count; ++p) {
        consider(probes[p].i, probes[p].sqrGap);
        if (p + 1 == count) break;
        const Probe &a = probes[p], &b = probes[p + 1];
        if ((a.gap + b.gap - Along(a.i, b.i)) / 2 > reach) continue;
        size_t k = closed_ ? a.i % n : a.i;
        for (size_t i = a.i + 1; i < b.i; ++i) {
            k = k + 1 == n ? 0 : k + 1;
            consider(i, (route[k].position - at).SqrMagnitude());
        }
    }
    return best;
}

}  // namespace content
