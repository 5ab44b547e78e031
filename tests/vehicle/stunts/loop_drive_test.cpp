// A car driven into a loop at speed: the loop's volume hands the path to the
// car's stunt controller, the guided run carries it round (upside down over
// the top), and it leaves the loop upright on the far side, back under its own
// control.
#include "tests/vehicle/stunts/stunt_fixture.h"

#include <functional>

#include "platform/vehicle/chase_camera.h"
#include "vehicle/stunt_car_controller.h"
#include "vehicle/stunt_loop_controller.h"

using namespace engine;
using stunt_test::StuntTest;

namespace {

// A loop of radius R standing on the floor at z0, drifting D sideways over
// the turn so that the way out passes beside the way in.
struct LoopShape {
    float R = 12, D = 4.5f, width = 3.2f, z0 = 60;
    Vec3 Centreline(float theta, float inset = 0) const {
        float r = R - inset;
        return {D * theta / (2 * Mathf::PI), R - r * std::cos(theta), z0 + r * std::sin(theta)};
    }
};

GameObject* BuildLoopTrack(const LoopShape& s) {
    GameObject* track = CreateGameObject("LoopTrack");
    track->SetActive(false);
    auto* mesh = track->AddComponent<MeshCollider>();
    const int steps = 160;
    for (int k = 0; k <= steps; ++k) {
        Vec3 c = s.Centreline(2 * Mathf::PI * k / steps);
        mesh->vertices.push_back(c + Vec3(-s.width / 2, 0, 0));
        mesh->vertices.push_back(c + Vec3(s.width / 2, 0, 0));
        if (k == 0) continue;
        int a = 2 * (k - 1), b = a + 1, c2 = a + 2, d = a + 3;
        mesh->triangles.insert(mesh->triangles.end(), {a, c2, b, b, c2, d});
    }
    track->SetActive(true);
    return track;
}

}  // namespace

class LoopDriveTest : public StuntTest {
protected:
    void SetUp() override {
        StuntTest::SetUp();
        Floor(2000);
        BuildLoopTrack(shape_);
        // The volume encloses the loop, from just before its foot to just after.
        GameObject* volume = Trigger({shape_.D / 2, shape_.R, shape_.z0},
                                     {shape_.D + 8, 2 * shape_.R + 6, 2 * shape_.R + 6}, "LoopVolume");
        loop_ = volume->AddComponent<StuntLoopController>();
        std::vector<Vec3> points;
        for (int k = 1; k <= 12; ++k) points.push_back(shape_.Centreline(2 * Mathf::PI * k / 12, 1));
        points.push_back({shape_.D, 1, shape_.z0 + 40});  // straight on along the way out
        auto pathObj = std::make_unique<GameObject>("LoopPath");
        for (Vec3 p : points) pathObj->CreateChild("Waypoint")->transform.SetPosition(p);
        loop_->pathScript = pathObj->AddComponent<WaypointPath>();
        Instantiate(std::move(pathObj));

        // A stunt car's springs: the foot of a loop pulls about 6 g.
        auto car = vehicle_test::BuildCar();
        for (WheelCollider* w : car->GetComponentsInChildren<WheelCollider>(true)) {
            w->suspensionSpring.spring = 120000;
            w->suspensionSpring.damper = 9000;
        }
        car->transform.SetPosition({0, 0.4f, 10});
        car_.controller = car->GetComponent<VehicleController>();
        car_.body = car->GetComponent<Rigidbody>();
        car_.root = Instantiate(std::move(car));
        stunt_ = car_.root->AddComponent<StuntCarController>();
        Frames(50);  // settle
    }

    struct Drive {
        bool wasGuided = false;
        bool upsideDownAtTheTop = false;
        bool handedBack = false;
        Vec3 leftAt, upAtExit, forwardAtExit;  // pose when the guided run ended
        float highest = 0;
        int frames = 0;
    };
    // Launches the car at `speed` m/s and drives until it is well past the loop.
    Drive Run(float speed, const std::function<void()>& eachFrame = {}) {
        Drive d;
        car_.body->SetVelocity({0, 0, speed});
        car_.controller->gasInput = 1;
        car_.controller->boostInput = 1;
        while (d.frames++ < 1500) {
            Frames(1, 1.0f / 60);
            Transform& t = car_.root->transform;
            bool guided = stunt_ && stunt_->StartMoving;
            if (d.wasGuided && !guided && !d.handedBack) {
                d.handedBack = true;
                d.leftAt = t.position();
                d.upAtExit = t.up();
                d.forwardAtExit = t.forward();
            }
            d.wasGuided |= guided;
            if (eachFrame) eachFrame();
            d.highest = std::max(d.highest, t.position().y);
            if (t.position().y > 2 * shape_.R - 3 && t.up().y < -0.5f) d.upsideDownAtTheTop = true;
            if (t.position().z > shape_.z0 + shape_.R + 15 && d.highest > 1) break;
        }
        return d;
    }

    LoopShape shape_;
    StuntLoopController* loop_ = nullptr;
    StuntCarController* stunt_ = nullptr;
    vehicle_test::CarParts car_;
};

TEST_F(LoopDriveTest, FastCarIsCarriedRoundAndLeavesUpright) {
    Drive d = Run(28);
    ASSERT_LT(d.frames, 1500) << "the car never came out of the loop";
    EXPECT_TRUE(d.wasGuided);
    EXPECT_TRUE(d.upsideDownAtTheTop);
    EXPECT_GT(d.highest, 2 * shape_.R - 3);
    ASSERT_TRUE(d.handedBack);
    // Left the volume on the far side, upright, on the way out beside the way in.
    EXPECT_GT(d.leftAt.z, shape_.z0 + shape_.R);
    EXPECT_LT(d.leftAt.y, 1.5f);
    EXPECT_GT(d.leftAt.x, shape_.D - 1.5f);
    EXPECT_GT(d.upAtExit.y, 0.9f);
    EXPECT_GT(d.forwardAtExit.z, 0.9f);
    // And still on its wheels, driving on, well after.
    Transform& t = car_.root->transform;
    EXPECT_GT(t.up().y, 0.9f);
    EXPECT_LT(t.position().y, 1.5f);
    // Back under its own control.
    EXPECT_FALSE(stunt_->StartMoving);
    EXPECT_EQ(car_.body->constraints, None);
    EXPECT_EQ(car_.controller->secondarySteerInput, 0);
    EXPECT_GT(car_.controller->speed, 30);
}

TEST_F(LoopDriveTest, WithoutTheGuidedRunTheCarMissesTheWayOut) {
    Destroy(stunt_);
    stunt_ = nullptr;
    Frames(1);
    Run(28);
    Transform& t = car_.root->transform;
    bool outUpright = t.position().z > shape_.z0 + shape_.R && t.position().x > shape_.D - 1.5f &&
                      t.up().y > 0.9f && t.position().y < 1.5f;
    EXPECT_FALSE(outUpright) << "the loop alone carried the car: the test loop proves nothing";
}

// While the loop carries the car, the chase camera rides in the car's frame:
// behind it along the road and above its roof, which round a loop is towards
// the middle, so the lens never leaves the inside of the loop. Let go, the
// car is followed from behind and above again.
TEST_F(LoopDriveTest, ChaseCameraStaysInsideTheLoopWhileTheCarIsCarriedRound) {
    auto* chase = CreateGameObject("ChaseCamera")->AddComponent<ChaseCamera>();
    Frames(1);
    chase->SetPlayerCar(car_.root);
    int ridden = 0, outside = 0;
    float worst = 0;
    Run(28, [&] {
        if (!stunt_->StartMoving) return;
        EXPECT_TRUE(chase->rideAlong);
        ++ridden;
        // Distance from the loop's axis (level, along x, at the loop's middle).
        Vec3 lens = chase->cameraObject->transform.position();
        float fromAxis = std::hypot(lens.y - shape_.R, lens.z - shape_.z0);
        worst = std::max(worst, fromAxis);
        // Up the loop, the lens keeps a metre and more off the road (none of it outside).
        if (car_.root->transform.position().y > 3 && fromAxis > shape_.R - 1) ++outside;
    });
    EXPECT_GT(ridden, 50);
    EXPECT_EQ(outside, 0) << "the lens went out to " << worst << " m from the loop's axis";
    EXPECT_FALSE(chase->rideAlong);
    // Behind the car and above it, as before the loop.
    Frames(1);
    Vec3 lens = chase->cameraObject->transform.position(), car = car_.root->transform.position();
    EXPECT_LT(lens.z, car.z - 3);
    EXPECT_GT(lens.y, car.y + 1);
}

TEST_F(LoopDriveTest, ACarSwitchedOffOrReplacedMidLoopGivesTheCameraBack) {
    auto* chase = CreateGameObject("ChaseCamera")->AddComponent<ChaseCamera>();
    Frames(1);
    chase->SetPlayerCar(car_.root);
    bool switchedOff = false;
    Run(28, [&] {
        if (switchedOff || !stunt_->StartMoving || car_.root->transform.up().y > -0.5f) return;
        ASSERT_TRUE(chase->rideAlong);
        car_.root->SetActive(false);  // the vehicle switch takes this car away upside down
        switchedOff = true;
    });
    ASSERT_TRUE(switchedOff);
    EXPECT_FALSE(chase->rideAlong);
    chase->rideAlong = true;
    chase->SetPlayerCar(car_.root);  // a new car starts on the ground
    EXPECT_FALSE(chase->rideAlong);
}
