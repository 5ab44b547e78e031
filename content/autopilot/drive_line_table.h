// What the autopilot reads of every drive line point many times a frame: the
// metres from the point before it and whether the road bends there. Both
// depend on the drive line alone, so they are worked out once per course
// rather than again for every point of every look ahead; the numbers are the
// very ones the bot would work out on the spot.
#pragma once

#include "content/track/track_builder.h"

#include <cstddef>
#include <vector>

namespace content {

// The road turns at point `i` of `route` (a bend, not a ramp): headings a few
// metres apart differ, since the points lie too close together for a wide
// bend to show between neighbours. On a closed route `i` wraps.
bool DriveLineBendsAt(const std::vector<DrivePoint>& route, bool closed, size_t i);

class DriveLineTable {
public:
    // Reads `route` unless this table already holds it.
    void Follow(const std::vector<DrivePoint>& route, bool closed);
    bool holds(const std::vector<DrivePoint>& route, bool closed) const {
        return route_ == &route && data_ == route.data() && fromPrevious_.size() == route.size() &&
               closed_ == closed;
    }
    // Metres from point i - 1 to point i; at 0 (on a closed route), from the last point.
    float fromPrevious(size_t i) const { return fromPrevious_[i]; }
    bool bends(size_t i) const { return bends_[i] != 0; }

private:
    const std::vector<DrivePoint>* route_ = nullptr;
    const DrivePoint* data_ = nullptr;
    bool closed_ = false;
    std::vector<float> fromPrevious_;
    std::vector<char> bends_;
};

}  // namespace content
