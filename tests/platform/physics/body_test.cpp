// Rigid bodies: falling and resting, force modes, constraints, kinematic
// moves, transform edits, explosion pushes and sleeping.
#include "tests/platform/physics/physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

// Builds small scenes with the fixture's Floor and DynamicBox, advances them with Step and
// compares positions and velocities with values worked out by hand. A step lasts 0.02 s, so 50
// steps make one second. Forces, moves and transform edits are requested between steps, and their
// effect on the motion is checked after the next one. Many boxes hang at a height of 10 without
// gravity, so that only the effect under test moves them. In this first scene the box comes to
// rest with its centre half its height above the floor.
TEST_F(PhysicsTest, BoxFallsAndRestsOnTheFloor) {
    Floor();
    Rigidbody* box = DynamicBox({0, 3, 0}, 2);
    Step(5);
    EXPECT_LT(box->transform().position().y, 3.0f);  // the transform follows the body
    EXPECT_LT(box->velocity().y, -0.5f);
    Step(150);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box->velocity().Magnitude(), 0.0f, 0.05f);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedDv;  // after one 0.02 s step for an argument of 10
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off and the box starts at rest, so its whole velocity after the step comes from the
// one AddForce call.
TEST_P(ForceModeTest, OneStepChangesVelocityAsTheModeSays) {
    ForceCase c = GetParam();
    Rigidbody* box = DynamicBox({0, 10, 0}, c.mass);
    box->useGravity = false;
    Step();  // the body exists now
    box->AddForce({10, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(box->velocity().x, c.expectedDv, 1e-3f);
    EXPECT_NEAR(box->velocity().y, 0.0f, 1e-5f);
}

// For an argument of 10 and a mass of 2, the expected changes are 0.1 for Force, 0.2 for
// Acceleration, 5 for Impulse and 10 for VelocityChange. The second Force row, with a mass of 8,
// gives 0.025 and pins down the division by mass.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 2, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 2, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 2, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 2, 10.0f},
                                           ForceCase{ForceMode::Force, 8, 10.0f / 8 * 0.02f}));

TEST_F(PhysicsTest, RelativeForcePushesAlongTheBodysOwnAxes) {
    Rigidbody* box = DynamicBox({0, 10, 0});
    box->useGravity = false;
    box->transform().SetRotation(Quat::Euler(0, 90, 0));  // forward is world +x
    Step();
    // VelocityChange leaves mass and step length out, so the 5 along the body's own z should
    // appear unchanged as world x.
    box->AddRelativeForce({0, 0, 5}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(box->velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(box->velocity().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, FrozenRotationAxisIgnoresTorqueButOthersTurn) {
    Rigidbody* box = DynamicBox({0, 10, 0});
    box->useGravity = false;
    box->constraints = FreezeRotationY;
    Step();
    // Torque on both axes at once: x must turn while y stays still, so the freeze is shown to hold
    // for its own axis only.
    box->AddTorque({3, 3, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(box->angularVelocity().y, 0.0f, 1e-5f);
    EXPECT_GT(box->angularVelocity().x, 1.0f);
    // Lifting the constraint and turning about y shows that the freeze, not the torque call, had
    // kept that axis still.
    box->constraints = None;
    box->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_GT(box->angularVelocity().y, 1.0f);
}

TEST_F(PhysicsTest, DragSlowsABodyAndZeroDragDoesNot) {
    Rigidbody* slow = DynamicBox({0, 10, 0});
    Rigidbody* free = DynamicBox({5, 10, 0});
    slow->useGravity = free->useGravity = false;
    slow->drag = 1.0f;
    slow->SetVelocity({10, 0, 0});
    free->SetVelocity({10, 0, 0});
    Step(50);  // one second
    EXPECT_NEAR(free->velocity().x, 10.0f, 1e-3f);
    // Each step multiplies the velocity by 1 - 1.0 * 0.02 = 0.98, so 50 steps leave about 3.64 of
    // the 10.
    EXPECT_NEAR(slow->velocity().x, 10.0f * std::pow(0.98f, 50), 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndMovePosition) {
    Floor();
    Rigidbody* k = DynamicBox({0, 2, 0});
    k->isKinematic = true;
    Step(10);
    EXPECT_NEAR(k->transform().position().y, 2.0f, 1e-5f);  // no gravity on kinematic bodies
    k->MovePosition({3, 2, 0});
    EXPECT_NEAR(k->position().x, 3.0f, 1e-5f);  // the pending move is what the body reports
    Step();
    EXPECT_NEAR(k->transform().position().x, 3.0f, 1e-5f);
    // A dynamic box dropped on the kinematic one rests on it.
    Rigidbody* top = DynamicBox({3, 4, 0});
    Step(120);
    // The lower box's centre is at 2, plus half a box for each of the two: 2 + 0.5 + 0.5 = 3.
    EXPECT_NEAR(top->transform().position().y, 3.0f, 0.05f);
}

TEST_F(PhysicsTest, WritingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
    Rigidbody* box = DynamicBox({0, 10, 0});
    box->useGravity = false;
    box->SetVelocity({1, 0, 0});
    Step(5);
    box->transform().SetPosition({50, 10, 0});
    Step();
    // The teleport lands at 50, then the step moves the box on by 1 * 0.02, which shows that the
    // velocity was kept.
    EXPECT_NEAR(box->transform().position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(box->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MoveRotationTurnsADynamicBodyAtTheNextStep) {
    Rigidbody* box = DynamicBox({0, 10, 0});
    box->useGravity = false;
    Step();
    box->MoveRotation(Quat::Euler(0, 45, 0));
    Step();
    EXPECT_NEAR(box->transform().eulerAngles().y, 45.0f, 0.01f);
}

TEST_F(PhysicsTest, ExplosionPushesBodiesInsideTheRadiusOnly) {
    Rigidbody* nearBox = DynamicBox({3, 10, 0});
    Rigidbody* farBox = DynamicBox({30, 10, 0});
    nearBox->useGravity = farBox->useGravity = false;
    Step();
    nearBox->AddExplosionForce(100, {0, 10, 0}, 20, 0, ForceMode::Impulse);
    farBox->AddExplosionForce(100, {0, 10, 0}, 20, 0, ForceMode::Impulse);
    Step();
    // The push falls off linearly with distance: 100 * (1 - 3 / 20) = 85. The distance is taken to
    // the body's centre at 3; its near face at 2.5 would give 87.5.
    EXPECT_NEAR(nearBox->velocity().x, 100.0f * (1 - 3.0f / 20), 0.01f);
    EXPECT_EQ(farBox->velocity().Magnitude(), 0.0f);
}

TEST_F(PhysicsTest, UpwardsModifierThrowsBodiesUp) {
    Rigidbody* box = DynamicBox({5, 0.5f, 0});
    box->useGravity = false;
    Step();
    box->AddExplosionForce(100, {0, 0.5f, 0}, 20, 5, ForceMode::Impulse);
    Step();
    // The upwards modifier of 5 equals the sideways distance of 5, so both directions are held to
    // the same bound.
    EXPECT_GT(box->velocity().y, 40.0f);
    EXPECT_GT(box->velocity().x, 40.0f);
}

TEST_F(PhysicsTest, RestingBodySleepsAndAForceWakesIt) {
    Floor();
    Rigidbody* box = DynamicBox({0, 0.5f, 0});
    // The box starts at its resting height, so these four seconds are time to settle and fall
    // asleep, not to drop.
    Step(200);
    EXPECT_TRUE(box->IsSleeping());
    box->AddForce({0, 500, 0}, ForceMode::Impulse);
    // Checked before any step: the force itself must wake the body.
    EXPECT_FALSE(box->IsSleeping());
    Step();
    EXPECT_GT(box->transform().position().y, 0.6f);
}

TEST_F(PhysicsTest, CenterOfMassIsTheWeightedCentreOfTheColliders) {
    auto obj = std::make_unique<GameObject>("Car");
    obj->AddComponent<BoxCollider>()->size = {1, 1, 1};
    auto* child = obj->CreateChild("Low");
    child->transform.SetLocalPosition({0, -1, 0});
    child->AddComponent<BoxCollider>()->size = {1, 1, 1};
    auto* rb = obj->AddComponent<Rigidbody>();
    rb->useGravity = false;
    Instantiate(std::move(obj));
    Step();
    // Two equal cubes with centres at 0 and -1 average to -0.5, so a child's collider counts
    // towards its parent's body.
    EXPECT_NEAR(rb->centerOfMass().y, -0.5f, 1e-4f);
    rb->SetCenterOfMass({0, -0.8f, 0});
    Step();
    // The value set by hand replaces the computed one. Local and world heights agree because the
    // object has stayed at the origin.
    EXPECT_NEAR(rb->worldCenterOfMass().y, -0.8f, 1e-3f);
}

TEST_F(PhysicsTest, DisablingTheRigidbodyLeavesItsCollidersAsStaticGeometry) {
    Rigidbody* box = DynamicBox({0, 5, 0});
    Step();
    box->SetEnabled(false);
    Step(30);
    EXPECT_NEAR(box->transform().position().y, 5.0f, 0.02f);
    // The ray shows that the collider is still in the world, but the hit no longer names a
    // rigidbody.
    RaycastHit hit;
    EXPECT_TRUE(world_->Raycast({0, 20, 0}, Vec3::down(), hit, 100));
    EXPECT_EQ(hit.collider->gameObject(), box->gameObject());
    EXPECT_EQ(hit.rigidbody, nullptr);
}
