// The autopilot's table of its course: the metres between neighbouring points
// (wrapping on a lap course), the bends seen a few metres on rather than
// between neighbours, a new course read afresh, and the nearest point of a
// stretch found as a walk over every point finds it.
#include "content/autopilot/drive_line_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using content::DriveLineTable;
using content::DrivePoint;
using engine::Vec3;

namespace {

// 30 m straight up z, points half a metre apart, then a wide bend (radius
// 100 m) to the right over 40 m, its points 0.4 to 0.6 m apart.
std::vector<DrivePoint> StraightThenWideBend() {
    std::vector<DrivePoint> route;
    for (int i = 0; i <= 60; ++i) route.push_back({Vec3(0, 0, 0.5f * float(i)), Vec3(0, 0, 1)});
    float along = 0;
    for (int i = 1; along < 40; ++i) {
        along += i % 2 ? 0.4f : 0.6f;
        const float a = along / 100;
        route.push_back({Vec3(100 - 100 * std::cos(a), 0, 30 + 100 * std::sin(a)), Vec3(std::sin(a), 0, std::cos(a))});
    }
    return route;
}

// A circle of radius 15 m, 90 points.
std::vector<DrivePoint> Circle() {
    std::vector<DrivePoint> route;
    for (int i = 0; i < 90; ++i) {
        const float a = float(i) * 2 * 3.14159265f / 90;
        route.push_back({Vec3(15 * std::sin(a), 0, 15 * std::cos(a)), Vec3(std::cos(a), 0, -std::sin(a))});
    }
    return route;
}

// Out 40 m along z and back 3 m to the side, points a metre apart: a
// stretch holds both legs, and from between them their points tie.
std::vector<DrivePoint> Hairpin(Vec3 shift) {
    std::vector<DrivePoint> route;
    for (int i = 0; i <= 40; ++i) route.push_back({Vec3(0, 0, float(i)) + shift, Vec3(0, 0, 1)});
    for (int i = 40; i >= 0; --i) route.push_back({Vec3(3, 0, float(i)) + shift, Vec3(0, 0, -1)});
    return route;
}

// The first of the nearest points from `from` to before `end`, point by point.
size_t Walked(const std::vector<DrivePoint>& route, bool closed, Vec3 at, size_t from, size_t end) {
    size_t best = from;
    float bestDistance = 1e30f;
    for (size_t i = from; i < end; ++i) {
        const float d = (route[closed ? i % route.size() : i].position - at).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

TEST(DriveLineTable, FindsTheNearestPointAsAWalkOverEveryPointDoes) {
    struct Case {
        const char* name;
        std::vector<DrivePoint> route;
        bool closed;
    };
    const Case cases[] = {
        {"open", StraightThenWideBend(), false},
        {"lap", Circle(), true},
        {"hairpin", Hairpin({}), false},
        {"hairpin far from the origin", Hairpin({-6000, 300, 8000}), true},
    };
    for (const Case& c : cases) {
        DriveLineTable table;
        table.Follow(c.route, c.closed);
        const size_t n = c.route.size();
        int compared = 0;
        for (size_t from = 0; from < (c.closed ? 2 * n : n); from += 3)
            for (size_t window : {1, 2, 9, 17, 40, 63}) {
                const size_t end = c.closed ? from + window : std::min(n, from + window);
                if (end <= from) continue;
                const Vec3 on = c.route[(from + window / 3) % n].position;
                for (Vec3 off : {Vec3(0, 0, 0), Vec3(1.5f, 0, 0), Vec3(-0.7f, 0.3f, 2), Vec3(12, 0, -5), Vec3(0, 90, 0)}) {
                    const Vec3 at = on + off;
                    ASSERT_EQ(table.Nearest(c.route, at, from, end), Walked(c.route, c.closed, at, from, end))
                        << c.name << " from " << from << " window " << window << " off " << off.x << "," << off.z;
                    ++compared;
                }
            }
        EXPECT_GT(compared, 200) << c.name;
    }
    // Not a number: the first point, as the walk leaves it.
    const std::vector<DrivePoint> open = StraightThenWideBend();
    DriveLineTable table;
    table.Follow(open, false);
    EXPECT_EQ(table.Nearest(open, Vec3(std::nanf(""), 0, 0), 5, 45), 5u);
}

TEST(DriveLineTable, HoldsTheMetresFromThePointBeforeWrappingOnALapCourse) {
    struct Case {
        const char* name;
        std::vector<DrivePoint> route;
        bool closed;
    };
    const Case cases[] = {{"open", StraightThenWideBend(), false}, {"lap", Circle(), true}};
    for (const Case& c : cases) {
        DriveLineTable table;
        table.Follow(c.route, c.closed);
        const size_t n = c.route.size();
        for (size_t i = 1; i < n; ++i)
            ASSERT_EQ(table.fromPrevious(i), Vec3::Distance(c.route[i].position, c.route[i - 1].position))
                << c.name << " point " << i;
        EXPECT_EQ(table.fromPrevious(0), c.closed ? Vec3::Distance(c.route[0].position, c.route[n - 1].position) : 0)
            << c.name;
    }
}

TEST(DriveLineTable, SeesAWideBendAFewMetresOnAndWrapsRoundALap) {
    const std::vector<DrivePoint> open = StraightThenWideBend();
    DriveLineTable table;
    table.Follow(open, false);
    // Neighbours in the bend differ by less than the bot notices; 5 m apart they do not.
    for (size_t i = 0; i + 12 < 61; ++i) EXPECT_FALSE(table.bends(i)) << i;
    for (size_t i = 62; i + 12 < open.size(); ++i) EXPECT_TRUE(table.bends(i)) << i;
    EXPECT_FALSE(table.bends(open.size() - 1));  // nothing further to compare with
    for (size_t i = 0; i < open.size(); ++i) ASSERT_EQ(table.bends(i), content::DriveLineBendsAt(open, false, i)) << i;

    const std::vector<DrivePoint> lap = Circle();
    table.Follow(lap, true);
    for (size_t i = 0; i < lap.size(); ++i) {
        EXPECT_TRUE(table.bends(i)) << i;
        ASSERT_EQ(content::DriveLineBendsAt(lap, true, i + lap.size()), content::DriveLineBendsAt(lap, true, i)) << i;
    }
}

TEST(DriveLineTable, ReadsAnotherCourseAfresh) {
    const std::vector<DrivePoint> first = StraightThenWideBend(), second = Circle();
    DriveLineTable table;
    table.Follow(first, false);
    EXPECT_TRUE(table.holds(first, false));
    EXPECT_FALSE(table.holds(first, true));
    table.Follow(second, true);
    ASSERT_TRUE(table.holds(second, true));
    EXPECT_EQ(table.fromPrevious(0), Vec3::Distance(second[0].position, second.back().position));
    EXPECT_TRUE(table.bends(0));
}
