// The opponents' spawn: which templates may be drawn beside the player's
// vehicle, where the copies stand, their circuits and their speed and
// aggression steps, and their release at go.
#include "opponent_fixture.h"

#include "run/levels_manager.h"
#include "run/opponents/enemy_creator.h"
#include "run/run_links.h"
#include "tests/support/log_capture.h"
#include "vehicle/player_vehicle_manager.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
using opponent_test::OpponentTemplate;

namespace {

// Builds a small race grid in which the creator spawns opponents, so each test can start from a
// finished spawn. The constructor sets up physics, the random seed, a floor, the player's vehicle
// choice, two circuits and two start markers, then the creator, and runs one frame; afterwards the
// tests read `aiCars`. Index i ties together a car, its start and its circuit.
struct SpawnScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    EnemyCreator* creator = nullptr;
    std::vector<WaypointCircuit*> circuits;
    std::vector<Transform*> starts;

    // `templates` opponent templates "T0".."Tn-1"; the player drives vehicle index `p`.
    SpawnScene(int templates, int p, uint32_t seed, int carsToSpawn = 2) {
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        Random::InitState(seed);
        opponent_test::Floor();
        auto manager = std::make_unique<GameObject>("PlayerVehicleManager");
        manager->AddComponent<PlayerVehicleManager>()->selectedCarIndex = p;
        Instantiate(std::move(manager));
        for (int i = 0; i < 2; ++i) {
            circuits.push_back(opponent_test::OvalCircuit("Circuit" + std::to_string(i), -2.0f + 4 * i, -10, 130, 55));
            starts.push_back(opponent_test::Marker("Start" + std::to_string(i), {-4.0f + 8 * i, 0, -10}, 5.0f * i));
        }
        // The object is built detached and its fields are filled before Instantiate and the frame
        // below, so the spawn finds its templates, starts and circuits in place.
        auto object = std::make_unique<GameObject>("EnemyCreator");
        creator = object->AddComponent<EnemyCreator>();
        creator->AiSpawnPoint = starts;
        creator->wavePoints = circuits;
        creator->carsToSpawn = carsToSpawn;
        creator->StartWithBoost = true;
        for (int t = 0; t < templates; ++t) creator->aiCarTemplates.push_back(OpponentTemplate("T" + std::to_string(t)));
        Instantiate(std::move(object));
        engine->RunFrames(1);
    }
    // The engine goes first, while the links are still set. Left to member destruction it would
    // outlive this body, and so the Clear. Clearing the static links keeps one scene's release
    // call from reaching the next.
    ~SpawnScene() {
        engine.reset();
        RunLinks::Clear();
    }
    // Relies on copies keeping their template's name: "T3" loses its first letter and reads as 3.
    int TemplateOf(size_t i) const { return std::stoi(creator->aiCars[i]->gameObject()->name.substr(1)); }
};

// The rows used below fit the player's index less one, held at 0: 3 leaves out template 2, while 1
// and 0 both leave out template 0.
struct ExclusionCase {
    int playerVehicleIndex;
    int excludedTemplate;
};

class EnemyCreatorExclusion : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(EnemyCreatorExclusion, NeverDrawsTheExcludedTemplateOrOneTwice) {
    const ExclusionCase c = GetParam();
    std::set<int> seen;
    // One scene shows only two of the three allowed templates, so the draw is repeated over 40
    // fixed seeds, which also keeps a failure repeatable.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SpawnScene scene(4, c.playerVehicleIndex, seed);
        ASSERT_EQ(scene.creator->aiCars.size(), 2u);
        const int a = scene.TemplateOf(0), b = scene.TemplateOf(1);
        EXPECT_NE(a, c.excludedTemplate);
        EXPECT_NE(b, c.excludedTemplate);
        EXPECT_NE(a, b);
        seen.insert(a);
        seen.insert(b);
    }
    // Every other template does come up.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(c.excludedTemplate), 0u);
}

INSTANTIATE_TEST_SUITE_P(PlayerVehicles, EnemyCreatorExclusion,
                         ::testing::Values(ExclusionCase{0, 0}, ExclusionCase{1, 0}, ExclusionCase{3, 2}));

TEST(EnemyCreator, EachOpponentIsAStepFasterAndBolderThanTheOneBefore) {
    SpawnScene scene(4, 0, 5);
    ASSERT_EQ(scene.creator->aiCars.size(), 2u);
    struct Step {
        float caution, accel, steer, topSpeed;
        bool startWithBoost;
    };
    // From first to second, caution rises by 0.1, acceleration by 1.5 and top speed by 15, while
    // steering stays put. The creator's boost flag is on, yet only the second car gets it.
    const Step expected[] = {{0.05f, 0.04f, 0.05f, 100, false}, {0.15f, 1.54f, 0.05f, 115, true}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CarAIControl* driver = scene.creator->aiCars[i];
        EXPECT_FLOAT_EQ(driver->m_CautiousSpeedFactor, expected[i].caution);
        EXPECT_FLOAT_EQ(driver->m_AccelSensitivity, expected[i].accel);
        EXPECT_FLOAT_EQ(driver->m_SteerSensitivity, expected[i].steer);
        EXPECT_FLOAT_EQ(driver->m_CarController->maxSpeed, expected[i].topSpeed);
        EXPECT_EQ(driver->StartWithBoost, expected[i].startWithBoost);
        // Standing at its start position, a metre up, facing the start's way, on its own circuit.
        Transform& car = driver->transform();
        EXPECT_NEAR(car.position().x, scene.starts[i]->position().x, 1e-3f);
        EXPECT_NEAR(car.position().z, scene.starts[i]->position().z, 1e-3f);
        // The starts are turned 0 and 5 degrees, so a one-degree margin also catches cars given
        // each other's heading.
        EXPECT_LT(Quat::Angle(car.rotation(), scene.starts[i]->rotation()), 1.0f);
        EXPECT_EQ(driver->gameObject()->GetComponent<WaypointProgressTracker>()->circuit, scene.circuits[i]);
        EXPECT_FALSE(driver->enabled());
    }
    // The start marker lies at height 0, so the whole metre is the spawn's lift; the margin leaves
    // room for the first frame's fall.
    EXPECT_NEAR(scene.creator->aiCars[0]->transform().position().y, 1.0f, 0.05f);
}

TEST(EnemyCreator, OpponentsStandUntilGoReleasesThemThroughTheRunLink) {
    SpawnScene scene(4, 0, 9);
    ASSERT_EQ(scene.creator->aiCars.size(), 2u);
    std::vector<Vec3> before;
    for (CarAIControl* d : scene.creator->aiCars) before.push_back(d->transform().position());
    scene.engine->RunSeconds(3);
    // The distance includes height, so the one-metre limit must also cover the drop onto the
    // wheels.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_LT(Vec3::Distance(scene.creator->aiCars[i]->transform().position(), before[i]), 1.0f);

    // Stops the test here if the link is unset, before it is called.
    ASSERT_TRUE(RunLinks::startAi);
    RunLinks::startAi();
    RunLinks::startAi();  // the countdown's second pass through go
    scene.engine->RunSeconds(4);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(scene.creator->aiCars[i]->enabled());
        // The straight runs from z = -10 to 130, so early progress shows in z alone.
        EXPECT_GT(scene.creator->aiCars[i]->transform().position().z, before[i].z + 10);
    }
}

TEST(EnemyCreator, TooFewTemplatesSpawnsWhatThereIsInsteadOfDrawingForever) {
    // Must exist before the scene, whose constructor already runs the spawn that logs.
    test_support::LogCapture log;
    SpawnScene scene(2, 0, 3);  // template 0 sits out: one candidate for two opponents
    ASSERT_EQ(scene.creator->aiCars.size(), 1u);
    EXPECT_EQ(scene.TemplateOf(0), 1);
    EXPECT_EQ(log.CountContaining("opponent templates"), 1);
}

TEST(EnemyCreator, PublishesItselfToTheLevelManager) {
    Engine engine;
    auto levels = std::make_unique<GameObject>("LevelsManager");
    LevelsManager* manager = levels->AddComponent<LevelsManager>();
    Instantiate(std::move(levels));
    EnemyCreator* creator = CreateGameObject("EnemyCreator")->AddComponent<EnemyCreator>();
    // With no cars wanted, the creator needs no templates, starts or circuits. It is set before
    // the first frame runs.
    creator->carsToSpawn = 0;
    engine.RunFrames(1);
    EXPECT_EQ(manager->enemyCreator, creator);
    Destroy(creator->gameObject());
    // The frame lets the destruction take effect; after it neither the manager nor the release
    // link may still lead to the gone creator.
    engine.RunFrames(1);
    EXPECT_EQ(manager->enemyCreator, nullptr);
    EXPECT_FALSE(RunLinks::startAi);
}

}  // namespace
