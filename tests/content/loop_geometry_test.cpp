// The shape of every loop in the level files: its road leaves and rejoins the
// straights dead along them, level, with nothing to steer (its centre line is
// the straight path of the surface it lies on, bending only towards the
// loop's middle), its way out clears the way in with its rails, and its
// volume holds the whole loop from before the foot to onto the way out.
#include "content/levels/level_catalog.h"
#include "content/track/track_builder.h"
#include "content/track/track_path.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace content;
using engine::Vec3;

namespace {

struct LoopCase {
    std::string name;
    LevelLayout layout;
    int piece = 0;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

std::vector<LoopCase> LoopCases() {
    std::vector<LoopCase> out;
    for (GAME_MODES mode : {GAME_MODES::LEVEL, GAME_MODES::MULTIPLAYER, GAME_MODES::CHALLENGE_MODE, GAME_MODES::MEGARAMP})
        for (const LevelLayout& l : LoadLadder(mode).levels)
            for (size_t i = 0; i < l.pieces.size(); ++i)
                if (l.pieces[i].type == PieceType::Loop)
                    out.push_back({std::string(ModeName(mode)) + "_" + std::to_string(l.number) + "_piece" +
                                       std::to_string(i),
                                   l, int(i)});
    return out;
}

class LoopGeometryTest : public ::testing::TestWithParam<LoopCase> {
protected:
    const TrackPiece& loop() const { return GetParam().layout.pieces[size_t(GetParam().piece)]; }
    LoopFrame At(float t) const { return LoopFrameAt(GetParam().layout, loop(), t); }
};

TEST(LoopGeometryLevels, TheLaddersHoldLoops) { EXPECT_GE(LoopCases().size(), 11u); }

TEST_P(LoopGeometryTest, FootLiesAlongTheRoadOnTheWayInAndOut) {
    for (float t : {0.0f, 1.0f}) {
        LoopFrame f = At(t);
        EXPECT_NEAR(f.forward.x, 0, 1e-4f) << "at t " << t;
        EXPECT_NEAR(f.forward.y, 0, 1e-4f) << "at t " << t;
        EXPECT_NEAR(f.up.y, 1, 1e-4f) << "at t " << t;
        EXPECT_NEAR(f.position.y, 0, 1e-4f) << "at t " << t;
    }
    // The way out starts beside the way in, to the right, and not behind it.
    LoopFrame out = At(1);
    EXPECT_GT(out.position.x, PieceWidth(GetParam().layout, loop()));
    EXPECT_GE(out.position.z, 0);
}

// A car that does not steer goes where the road's centre line goes: along
// the line the only bend is towards the surface (the road's up), never
// sideways across it.
TEST_P(LoopGeometryTest, CentreLineBendsOnlyTowardsTheLoopsMiddle) {
    const int n = 720;
    const float length = 2 * engine::Mathf::PI * loop().radius;
    const float ds = length / n;
    float worstSideways = 0, worstBend = 0;
    for (int k = 1; k < n; ++k) {
        LoopFrame prev = At(float(k - 1) / n), here = At(float(k) / n), next = At(float(k + 1) / n);
        Vec3 bend = (next.position + prev.position - here.position * 2) / (ds * ds);  // curvature vector
        Vec3 right = Vec3::Cross(here.up, here.forward).Normalized();
        worstSideways = std::max(worstSideways, std::fabs(Vec3::Dot(bend, right)));
        worstBend = std::max(worstBend, bend.Magnitude());
    }
    EXPECT_GT(worstBend, 0.5f / loop().radius) << "the loop does not bend at all";
    // Under 1% of the bend: the sampling error, not the shape.
    EXPECT_LT(worstSideways, 0.01f * worstBend);
}

// The way down passes the run-up's right rail (half the road plus the
// rail's 0.6 m) with room, and the way out's rails pass the run-up's.
TEST_P(LoopGeometryTest, WayOutClearsTheWayInAndItsRails) {
    const float w = PieceWidth(GetParam().layout, loop());
    const float runUpRail = w * 0.5f + 0.6f;
    for (int k = 200; k <= 400; ++k) {  // the way down
        LoopFrame f = At(float(k) / 400);
        if (f.position.z > 0 || f.position.y > 2) continue;  // above or beyond the run-up's end
        Vec3 right = Vec3::Cross(f.up, f.forward).Normalized();
        float leftEdge = (f.position - right * (w * 0.5f)).x;
        EXPECT_GT(leftEdge, runUpRail + 0.5f) << "at t " << k / 400.0f;
    }
    const float exitWidth = size_t(GetParam().piece) + 1 < GetParam().layout.pieces.size()
                                ? PieceWidth(GetParam().layout, GetParam().layout.pieces[size_t(GetParam().piece) + 1])
                                : w;
    EXPECT_GT(At(1).position.x - exitWidth * 0.5f - 0.6f, runUpRail + 0.5f);
}

TEST_P(LoopGeometryTest, VolumeHoldsTheLoopFromBeforeItsFootToOntoTheWayOut) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    BuiltTrack built;
    auto root = BuildTrack(GetParam().layout, {}, built);
    engine::GameObject* volume = nullptr;
    for (engine::GameObject* v : built.loopVolumes)
        if (v->name == "LoopVolume" + std::to_string(GetParam().piece)) volume = v;
    ASSERT_NE(volume, nullptr);
    auto* box = volume->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // In the volume's frame, which is the road's frame at the loop's foot.
    auto inside = [&](Vec3 local) {
        Vec3 d = local - box->center;
        return std::fabs(d.x) <= box->size.x * 0.5f && std::fabs(d.y) <= box->size.y * 0.5f &&
               std::fabs(d.z) <= box->size.z * 0.5f;
    };
    const float w = PieceWidth(GetParam().layout, loop());
    for (int k = 0; k <= 200; ++k) {
        LoopFrame f = At(float(k) / 200);
        Vec3 right = Vec3::Cross(f.up, f.forward).Normalized();
        for (float side : {-0.5f, 0.5f})
            for (float lift : {0.0f, 2.0f})  // the road and a car on it
                EXPECT_TRUE(inside(f.position + right * (side * w) + f.up * lift)) << "t " << k / 200.0f;
    }
    // Entered before the foot, left only once on the way out.
    EXPECT_TRUE(inside({0, 0.5f, -2}));
    EXPECT_TRUE(inside(At(1).position + Vec3{0, 0.5f, 2}));
    EXPECT_FALSE(inside(At(1).position + Vec3{0, 0.5f, 3 + 2 * loop().radius}));
}

INSTANTIATE_TEST_SUITE_P(Levels, LoopGeometryTest, ::testing::ValuesIn(LoopCases()),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

}  // namespace
