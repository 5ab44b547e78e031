// Boosters, health pickups, the explosion and the ball release.
#include "tests/vehicle/stunts/stunt_fixture.h"

#include "platform/render/particle_system.h"
#include "run/run_links.h"
#include "vehicle/ball_activator_trigger.h"
#include "vehicle/booster_efect.h"
#include "vehicle/explosion_controller.h"
#include "vehicle/health_kit.h"

using namespace engine;
using stunt_test::StuntTest;

// Puts each pickup or trigger in a small scene, moves cars into it by setting their body's
// position, and checks what changed after a few frames. The health kit and the explosion talk to
// the rest of the game through global function links, which a test fills with its own function,
// empties or calls directly. Those links outlive a single test, so RunLinks is cleared on the way
// out, before the base fixture takes the scene down.
class PickupsTest : public StuntTest {
protected:
    void TearDown() override {
        RunLinks::Clear();
        StuntTest::TearDown();
    }
};

// ---- booster look

TEST_F(PickupsTest, BoosterStretchesWhileOnAndRestoresWhenOff) {
    GameObject* pad = CreateGameObject("Booster");
    auto* particle = pad->AddComponent<ParticleSystem>();
    // The pad is off while the booster is added and set up, so that switching it on is what
    // applies the look, with every field already in place.
    pad->SetActive(false);
    auto* booster = pad->AddComponent<BoosterEfect>();
    booster->particle = particle;
    booster->maxZscale = 1.5f;
    booster->speed = 20;  // 1 + 20 x 0.02 = 1.4, under the cap
    pad->SetActive(true);
    EXPECT_EQ(particle->startSpeed, 40);
    EXPECT_EQ(particle->startSize, 0.3f);
    Frames(3);
    // Still 1.4 after three frames: the stretch is worked out afresh from 1 each time. Adding 0.4
    // a frame would have hit the 1.5 cap by the second.
    EXPECT_NEAR(pad->transform.localScale().z, 1.4f, 1e-5f);
    EXPECT_EQ(pad->transform.localScale().x, 1);
    booster->speed = 100;  // 3 would pass the cap
    Frames(1);
    EXPECT_NEAR(booster->zScale, 1.5f, 1e-6f);
    pad->SetActive(false);
    EXPECT_EQ(pad->transform.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(particle->startSpeed, 10);
    EXPECT_EQ(particle->startSize, 0.9f);
}

// ---- health pickup

class HealthKitTest : public PickupsTest {
protected:
    void SetUp() override {
        PickupsTest::SetUp();
        // Stands in for the HUD: counts each heal and reports it as accepted.
        VehicleRunLinks::addHealth = [this] { ++heals_; return true; };
        GameObject* kitObj = CreateGameObject("HealthKit");
        kitObj->transform.SetPosition({0, 20, 0});
        cap_ = kitObj->AddComponent<CapsuleCollider>();
        cap_->isTrigger = true;
        cap_->radius = 1;
        cap_->height = 3;
        inner_ = kitObj->CreateChild("Inner");
        kit_ = kitObj->AddComponent<HealthKit>();
        kit_->Inner = inner_;
        kit_->capCollider = cap_;
    }
    // A floating car far from the kit, tagged as the player's is.
    vehicle_test::CarParts Car(const char* bodyTag, float x) {
        vehicle_test::CarParts car = HeldCar({x, 20, -30});
        car.root->FindChild("Body")->tag = bodyTag;
        return car;
    }
    // Puts the car in the kit for two frames so the trigger can notice it, then 30 m beyond, so
    // that it is not still inside when the kit comes back.
    void Through(vehicle_test::CarParts& car) {
        car.body->SetPosition({0, 20, 0});
        Frames(2);
        car.body->SetPosition({0, 20, 30});
        Frames(2);
    }
    int heals_ = 0;
    CapsuleCollider* cap_ = nullptr;
    GameObject* inner_ = nullptr;
    HealthKit* kit_ = nullptr;
};

TEST_F(HealthKitTest, PlayerTakesItOnceAndItReturnsEightSecondsLater) {
    auto car = Car("PlayerCollider", 0);
    auto second = Car("PlayerCollider", 10);
    Frames(1);
    Through(car);
    EXPECT_EQ(heals_, 1);
    EXPECT_FALSE(inner_->activeSelf());
    EXPECT_FALSE(cap_->enabled());
    Through(second);  // within 8 s: finds it switched off
    EXPECT_EQ(heals_, 1);
    // 400 frames make 8 s. The two passes have used at most 8 since the pickup, so 390 more end at
    // 398 or less, just before the return; the 10 after that carry it past 400.
    Frames(int(8 / 0.02f) - 10);
    EXPECT_FALSE(inner_->activeSelf());
    Frames(10);
    EXPECT_TRUE(inner_->activeSelf());
    EXPECT_TRUE(cap_->enabled());
    Through(second);
    EXPECT_EQ(heals_, 2);
}

// The tag on the car's body decides who may take the kit: "AICarCollider" is ignored, while
// "Player" works as well as "PlayerCollider". With no link set the kit is still used up.
TEST_F(HealthKitTest, OtherVehiclesPassThroughAndNoHudIsHarmless) {
    auto opponent = Car("AICarCollider", 0);
    Frames(1);
    Through(opponent);
    EXPECT_EQ(heals_, 0);
    EXPECT_TRUE(inner_->activeSelf());
    VehicleRunLinks::addHealth = nullptr;
    auto car = Car("Player", 10);
    Through(car);
    EXPECT_FALSE(inner_->activeSelf());
}

// ---- explosion

TEST_F(PickupsTest, ExplosionThrowsThePartsFreeAndHidesTheRest) {
    Floor();
    GameObject* car = CreateGameObject("WreckCar");
    car->transform.SetPosition({0, 0, 0});
    auto* boom = car->AddComponent<ExplosionController>();
    // The link is set as soon as the component is added, before any frame has run and before the
    // parts are assigned.
    ASSERT_TRUE(RunLinks::explode);
    GameObject* blast = car->CreateChild("Blast");
    blast->transform.SetLocalPosition({0, 1, 0});
    blast->SetActive(false);
    boom->particle = blast;
    // One door on each side of the centre, so that the throw can be checked in both directions.
    for (float x : {-1.5f, 1.5f}) {
        auto part = std::make_unique<GameObject>("Door");
        part->transform.SetLocalPosition({x, 0.5f, 0});
        part->AddComponent<BoxCollider>()->size = {0.2f, 0.8f, 1};
        part->AddComponent<Rigidbody>()->mass = 20;
        boom->partsToExplode.push_back(car->AddChild(std::move(part)));
    }
    GameObject* glass = car->CreateChild("Glass");
    boom->partsToDeactive.push_back(glass);
    Frames(1);
    RunLinks::explode();
    Frames(1);
    // The blast is detached from the car but keeps its place in the world: local height 1 on a car
    // at height 0 stays 1.
    EXPECT_EQ(blast->parent(), nullptr);
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_NEAR(blast->transform.position().y, 1, 1e-5f);
    EXPECT_FALSE(glass->activeSelf());
    for (GameObject* part : boom->partsToExplode) {
        EXPECT_EQ(part->parent(), nullptr);
        Vec3 v = part->GetComponent<Rigidbody>()->velocity();
        EXPECT_GT(v.y, 0.1f);  // thrown upwards
        // The product is positive only when speed and position share a sign: the door at -1.5 must
        // fly towards negative x, the one at 1.5 towards positive x.
        EXPECT_GT(v.x * part->transform.position().x, 0);  // and away from the centre
    }
}

TEST_F(PickupsTest, TheExplodeLinkGoesWithItsController) {
    GameObject* car = CreateGameObject("WreckCar");
    car->AddComponent<ExplosionController>();
    Frames(1);
    ASSERT_TRUE(RunLinks::explode);
    Destroy(car);
    // The destruction is given a frame to take effect. A link left behind would call into a
    // controller that no longer exists.
    Frames(1);
    EXPECT_FALSE(RunLinks::explode);
}

// ---- ball release

class BallReleaseTest : public PickupsTest, public ::testing::WithParamInterface<bool> {};

// The parameter is aiController, so the same release is checked for the player's car and for an
// opponent's.
TEST_P(BallReleaseTest, AnyVehicleLetsTheBallsFall) {
    GameObject* volume = Trigger({0, 20, 0}, {6, 6, 6}, "BallTrigger");
    auto* release = volume->AddComponent<BallActivatorTrigger>();
    // The ball hangs 20 m to the side, well outside the 6 m volume, so it cannot set off its own
    // release. Being kinematic, it stays at 30 until let go.
    Rigidbody* ball = DynamicBox({20, 30, 0}, 5, {1, 1, 1}, "Ball");
    ball->isKinematic = true;
    release->ballsContainers.push_back(ball);
    // A prop first: nothing happens.
    Rigidbody* prop = DynamicBox({0, 20, -20}, 1);
    // Without gravity the prop stays in the volume for all 20 frames, which gives a wrong release
    // every chance to show.
    prop->useGravity = false;
    vehicle_test::CarParts car = HeldCar({0, 20, -40});
    car.controller->aiController = GetParam();
    Frames(1);
    prop->SetPosition({0, 20, 0});
    Frames(20);
    EXPECT_NEAR(ball->transform().position().y, 30, 1e-4f);
    car.body->SetPosition({0, 20, 0});
    // Half a second of free fall is about 1.2 m, enough to bring the ball from 30 to below 29.
    Frames(25);
    EXPECT_FALSE(ball->isKinematic);
    EXPECT_LT(ball->transform().position().y, 29);
}

INSTANTIATE_TEST_SUITE_P(Drivers, BallReleaseTest, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "opponent" : "player"); });
