// The skid-mark builder's ring and strip mesh, and the wheels that feed it.
#include "tests/vehicle/stunts/stunt_fixture.h"

#include "platform/vehicle/skid_marks.h"
#include "vehicle/custom_skid_marks.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace engine;
using stunt_test::StuntTest;

class SkidMarksTest : public StuntTest {
protected:
    Skidmarks* Builder() { return CreateGameObject("Skidmarks")->AddComponent<Skidmarks>(); }
};

TEST_F(SkidMarksTest, SectionsAreLiftedAndJoinedIntoAStripOfTheKitsWidth) {
    Skidmarks* marks = Builder();
    int a = marks->AddSkidMark({0, 0, 0}, Vec3::up(), 0.9f, -1);
    int b = marks->AddSkidMark({0, 0, 1}, Vec3::up(), 2.0f, a);
    int c = marks->AddSkidMark({0, 0, 2}, Vec3::up(), 0.5f, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(marks->section(b).pos, Vec3(0, 0.02f, 1));
    EXPECT_EQ(marks->section(b).intensity, 1.0f);  // above 1 counts as 1
    EXPECT_EQ(marks->section(b).lastIndex, a);
    EXPECT_NEAR(Vec3::Distance(marks->section(b).posl, marks->section(b).posr), 0.275f, 1e-5f);
    // The strip's first section takes its edges from the second.
    EXPECT_NEAR(Vec3::Distance(marks->section(a).posl, marks->section(a).posr), 0.275f, 1e-5f);
    Frames(1);
    const Mesh& mesh = marks->mesh();
    EXPECT_EQ(marks->quadCount(), 2);
    EXPECT_EQ(mesh.vertexCount(), 8);
    EXPECT_EQ(mesh.triangleCount(), 4);
    EXPECT_TRUE(mesh.Validate());
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        Vec3 p0 = mesh.vertices[mesh.triangles[t * 3]], p1 = mesh.vertices[mesh.triangles[t * 3 + 1]],
             p2 = mesh.vertices[mesh.triangles[t * 3 + 2]];
        EXPECT_GT(Vec3::Cross(p1 - p0, p2 - p0).y, 0) << "triangle " << t << " faces away from the road";
    }
}

TEST_F(SkidMarksTest, AFullRingOverwritesTheOldestSections) {
    Skidmarks* marks = Builder();
    int last = -1;
    for (int i = 0; i < Skidmarks::MAX_MARKS; ++i) last = marks->AddSkidMark({0, 0, float(i) * 0.1f}, Vec3::up(), 1, last);
    EXPECT_EQ(last, Skidmarks::MAX_MARKS - 1);
    int wrapped = marks->AddSkidMark({0, 0, 200}, Vec3::up(), 1, last);
    EXPECT_EQ(wrapped, 0);
    EXPECT_EQ(marks->section(0).pos.z, 200);
    Frames(1);
    // The oldest section's quad is gone; the new one joins the ring's newest.
    EXPECT_EQ(marks->quadCount(), Skidmarks::MAX_MARKS - 1);
}

// The mesh is edited in place as the ring turns over; after every frame it must
// hold exactly the quads that a fresh build from the ring's sections gives:
// one per section still joined to a live previous section, none twice.
TEST_F(SkidMarksTest, TheMeshEditedInPlaceMatchesAFreshBuildAsTheRingTurnsOver) {
    Skidmarks* marks = Builder();
    using Quad = std::array<float, 12>;
    auto corners = [](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        return Quad{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z};
    };
    auto fresh = [&] {
        std::vector<Quad> out;
        for (int i = 0; i < Skidmarks::MAX_MARKS; ++i) {
            const auto& cur = marks->section(i);
            if (!cur.used || cur.lastIndex == -1) continue;
            const auto& last = marks->section(cur.lastIndex);
            if (last.serial > cur.serial) continue;
            out.push_back(corners(last.posl, last.posr, cur.posl, cur.posr));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    auto inMesh = [&] {
        const Mesh& m = marks->mesh();
        std::vector<Quad> out;
        for (int q = 0; q * 4 < m.vertexCount(); ++q)
            out.push_back(corners(m.vertices[q * 4], m.vertices[q * 4 + 1], m.vertices[q * 4 + 2], m.vertices[q * 4 + 3]));
        std::sort(out.begin(), out.end());
        return out;
    };
    // Four wheels, each breaking its strip now and then (a jump), over three turns of the ring.
    int last[4] = {-1, -1, -1, -1};
    for (int step = 0; step < Skidmarks::MAX_MARKS * 3; ++step) {
        for (int w = 0; w < 4; ++w) {
            bool airborne = (step + w * 7) % 53 < 3;
            Vec3 at{float(w) * 2, 0, float(step) * 0.3f};
            last[w] = airborne ? -1 : marks->AddSkidMark(at, Vec3::up(), 0.5f + 0.1f * w, last[w]);
        }
        if (step % 97 == 0 || step > Skidmarks::MAX_MARKS * 3 - 3) {
            Frames(1);
            ASSERT_TRUE(marks->mesh().Validate());
            ASSERT_EQ(marks->mesh().triangleCount(), marks->quadCount() * 2);
            ASSERT_EQ(inMesh(), fresh()) << "after step " << step;
        }
    }
    // The bounds hold every quad still drawn.
    Frames(1);
    const Bounds& b = marks->mesh().bounds();
    for (const Vec3& v : marks->mesh().vertices) {
        EXPECT_GE(v.z, b.min.z);
        EXPECT_LE(v.z, b.max.z);
    }
}

TEST_F(SkidMarksTest, MeshIsRebuiltOnlyAfterFramesThatAddedSections) {
    Skidmarks* marks = Builder();
    marks->AddSkidMark({0, 0, 0}, Vec3::up(), 1, marks->AddSkidMark({0, 0, -1}, Vec3::up(), 1, -1));
    Frames(1);
    uint64_t built = marks->mesh().version();
    Frames(3);
    EXPECT_EQ(marks->mesh().version(), built);
    marks->AddSkidMark({0, 0, 3}, Vec3::up(), 1, -1);
    Frames(1);
    EXPECT_GT(marks->mesh().version(), built);
}

class WheelTrackTest : public SkidMarksTest {
protected:
    // Steps until the tyre is on the ground and gripping.
    bool RunUntilGrip(CustomSkidMarks& track, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (track.lastSkidmark == -1 && track.wheelCollider->isGrounded()) return true;
        }
        return false;
    }
    void SetUp() override {
        SkidMarksTest::SetUp();
        Floor();
    }
    CustomSkidMarks* Car(vehicle_test::CarParts& parts) {
        auto car = vehicle_test::BuildCar();
        auto* track = car->FindChild("Wheels/Wheel_RL")->AddComponent<CustomSkidMarks>();
        car->transform.SetPosition({0, 0.4f, 0});
        parts.controller = car->GetComponent<VehicleController>();
        parts.body = car->GetComponent<Rigidbody>();
        parts.root = Instantiate(std::move(car));
        return track;
    }
};

TEST_F(WheelTrackTest, AGrippingTyreLeavesNoTrackAndASlidingOneMarksAsHardAsItSlides) {
    Skidmarks* marks = Builder();
    vehicle_test::CarParts car;
    CustomSkidMarks* track = Car(car);
    Frames(50);  // settled on the floor, standing still
    Frames(10);
    EXPECT_EQ(marks->addedCount(), 0) << "a tyre standing still marks the road";
    EXPECT_EQ(track->lastSkidmark, -1);

    // Knocked sideways: the tyre scrubs across the floor.
    car.body->SetVelocity({7, 0, 0});
    Frames(2);
    ASSERT_GT(marks->addedCount(), 0) << "a sliding tyre leaves no mark";
    ASSERT_NE(track->lastSkidmark, -1);
    const auto& s = marks->section(track->lastSkidmark);
    EXPECT_GT(track->wheelSlipAmountSideways, 0.8f);
    EXPECT_GT(s.intensity, 0.8f) << "a full slide leaves only a faint mark";
    WheelHit hit;
    ASSERT_TRUE(track->wheelCollider->GetGroundHit(hit));
    EXPECT_NEAR(s.pos.y, hit.point.y + 0.04f + 0.02f, 0.05f);
    // Consecutive slipping steps join into one strip.
    int previous = track->lastSkidmark;
    Frames(1);
    if (track->lastSkidmark != -1) EXPECT_EQ(marks->section(track->lastSkidmark).lastIndex, previous);

    // Once the slide dies away the tyre grips and the strip ends.
    ASSERT_TRUE(RunUntilGrip(*track, 200)) << "the tyre never gripped again";
    long long gripped = marks->addedCount();
    Frames(20);
    EXPECT_EQ(marks->addedCount(), gripped);
}

TEST_F(WheelTrackTest, AStripEndsInTheAirAndANewOneStartsAfterLanding) {
    Skidmarks* marks = Builder();
    vehicle_test::CarParts car;
    CustomSkidMarks* track = Car(car);
    Frames(50);
    car.body->SetVelocity({7, 0, 0});
    Frames(2);
    ASSERT_NE(track->lastSkidmark, -1) << "the slide left no mark";

    car.body->SetPosition({0, 3, 5});  // up in the air, still sliding
    // The wheel reads the contact of the step before the jump once more.
    Frames(2);
    EXPECT_EQ(track->lastSkidmark, -1);
    long long inAir = marks->addedCount();
    Frames(10);
    EXPECT_EQ(marks->addedCount(), inAir);
    car.body->SetVelocity({7, car.body->velocity().y, 0});  // lands sliding
    int frames = 0;
    while (track->lastSkidmark == -1 && frames++ < 200) Frames(1);
    ASSERT_NE(track->lastSkidmark, -1) << "never landed sliding";
    EXPECT_EQ(marks->section(track->lastSkidmark).lastIndex, -1);  // a fresh strip
}

TEST_F(WheelTrackTest, WithoutABuilderWheelsLeaveNoTrack) {
    vehicle_test::CarParts car;
    CustomSkidMarks* track = Car(car);
    Frames(60);
    EXPECT_EQ(track->skidmarks, nullptr);
    EXPECT_EQ(track->lastSkidmark, -1);
    EXPECT_EQ(track->wheelSlipAmountForward, 0);
}
