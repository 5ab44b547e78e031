// The autopilot's per-point table of its course.
#include "content/autopilot/drive_line_table.h"

#include <algorithm>

namespace content {

using engine::Vec3;

// Works out, for each drive line point, the distance from its predecessor and whether the road
// bends there, and stores both for quick lookup. DriveLineBendsAt compares the heading at a point
// with the heading at least 5 units further on, or at the end of an open route. Follow fills the
// table in one pass and returns early when it already holds the route.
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
    // 0.9995 is the cosine of about 1.8 degrees; height was dropped first, so a pure climb does
    // not count.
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
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) fromPrevious_[i] = Vec3::Distance(route[i].position, route[i - 1].position);
        else if (closed) fromPrevious_[i] = Vec3::Distance(route[0].position, route[n - 1].position);
        bends_[i] = DriveLineBendsAt(route, closed, i);
    }
}

}  // namespace content
