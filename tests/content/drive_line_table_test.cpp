// The autopilot's table of its course: the metres between neighbouring points
// (wrapping on a lap course), the bends seen a few metres on rather than
// between neighbours, and a new course read afresh.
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

}  // namespace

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
