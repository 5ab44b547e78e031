// What hurts in the real gameplay scenes built from the level files: every
// level of every ladder holds three stars and the free drive neither hazards
// nor opponents nor damage; a crash into the rail at speed and a landing on
// the roof each cost a hit of health, while a gentle knock, a slow topple and
// a big drop taken on the wheels (a mega ramp's landing) cost nothing; each kind of hazard hurts the car it catches; and a survival run
// is lost when the health bar runs out before the clock.
#include "content/levels/level_catalog.h"
#include "content/levels/level_generator.h"
#include "core/m_constants.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/damage/crash_damage.h"
#include "run/fail_trigger.h"
#include "run/game_over_menu_manager.h"
#include "run/hazards/hazard_prop.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "run/stars_check_point.h"
#include "tests/content/real_gameplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using content_test::RealGameplay;
using engine::GameObject;
using engine::Vec3;

template <class T>
int CountInScene() {
    return int(engine::FindObjectsOfType<T>().size());
}

// The health bar as the player sees it, 0..1.
float HealthBar(const RealGameplay& run) { return run.scene.hud.health ? run.scene.hud.health->fillAmount : -1; }

engine::Rigidbody* Body(GameObject* car) { return car ? car->GetComponent<engine::Rigidbody>() : nullptr; }

// Puts the car `up` metres above where it stands, turned by `roll` degrees
// about its own forward axis, at rest.
void Lift(GameObject* car, float up, float roll) {
    const engine::Quat upright = car->transform.rotation();
    car->transform.SetPosition(car->transform.position() + Vec3{0, up, 0});
    car->transform.SetRotation(upright * engine::Quat::Euler(0, 0, roll));
    Body(car)->SetVelocity({});
    Body(car)->SetAngularVelocity({});
}

// Sends the car rolling into the rail at `speed` m/s, turned 60 degrees off
// the road's line (a slide would scrub off most of the speed on the way).
void IntoTheRail(GameObject* car, float speed) {
    car->transform.SetRotation(car->transform.rotation() * engine::Quat::Euler(0, 60, 0));
    Body(car)->SetAngularVelocity({});
    Body(car)->SetVelocity(car->transform.forward() * speed);
}

TEST(LadderStars, EveryLevelOfEveryLadderHoldsThreeStars) {
    for (GAME_MODES ladder : content::kLadders) {
        const content::LadderLoad load = content::LoadLadder(ladder);
        EXPECT_TRUE(load.errors.empty()) << content::ModeName(ladder);
        ASSERT_EQ(load.levels.size(), size_t(content::kLevelsPerLadder));
        for (const content::LevelLayout& l : load.levels)
            EXPECT_EQ(l.stars.size(), 3u) << l.file;
    }
}

// The first and the last level of each ladder as the player drives them:
// three star pick-ups on the course, and hazards only on the later levels.
struct LadderEnd {
    GAME_MODES mode;
    int level;
    bool hazards;
};

class LadderEndTest : public ::testing::TestWithParam<LadderEnd> {};

TEST_P(LadderEndTest, TheCourseShowsThreeStarsAndItsHazards) {
    RealGameplay run(GetParam().mode, GetParam().level);
    ASSERT_TRUE(run.UntilGo());
    EXPECT_EQ(CountInScene<StarsCheckPoint>(), 3);
    EXPECT_EQ(CountInScene<HazardProp>() > 0, GetParam().hazards);
    EXPECT_EQ(CountInScene<CrashDamageRules>(), 1) << "crashes hurt on every ladder";
}

INSTANTIATE_TEST_SUITE_P(Ladders, LadderEndTest,
                         ::testing::Values(LadderEnd{GAME_MODES::LEVEL, 1, false}, LadderEnd{GAME_MODES::LEVEL, 25, true},
                                           LadderEnd{GAME_MODES::MULTIPLAYER, 2, false},
                                           LadderEnd{GAME_MODES::MULTIPLAYER, 25, true},
                                           LadderEnd{GAME_MODES::CHALLENGE_MODE, 1, false},
                                           LadderEnd{GAME_MODES::CHALLENGE_MODE, 25, true},
                                           LadderEnd{GAME_MODES::MEGARAMP, 1, false},
                                           LadderEnd{GAME_MODES::MEGARAMP, 25, true}),
                         [](const auto& i) {
                             return std::string(content::ModeName(i.param.mode)) + "_" + std::to_string(i.param.level);
                         });

// The free drive is a place to play: no opponents, no hazards, and a crash
// into the rail leaves the health bar full.
TEST(FreeDrive, HasNoOpponentsNoHazardsAndNoDamage) {
    RealGameplay run(GAME_MODES::FREE, 1);
    ASSERT_TRUE(run.UntilGo());
    EXPECT_EQ(CountInScene<CarAIControl>(), 0);
    EXPECT_EQ(CountInScene<EnemyCreator>(), 0);
    EXPECT_EQ(CountInScene<HazardProp>(), 0);
    GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    IntoTheRail(car, 30);
    run.Seconds(2);
    Lift(car, 3, 180);
    run.Seconds(2);
    EXPECT_FLOAT_EQ(HealthBar(run), 1);
}

// A knock of the car on the first level, and what it costs.
struct Knock {
    const char* name;
    float railSpeed;  // m/s into the rail; 0: a drop instead
    float drop;       // metres above the road it falls from
    float dropRoll;   // degrees about the car's forward axis for the drop
    float healthAfter;
};

class KnockTest : public ::testing::TestWithParam<Knock> {};

TEST_P(KnockTest, HardKnocksCostAHitOfHealth) {
    const Knock& k = GetParam();
    RealGameplay run(GAME_MODES::LEVEL, 1);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(HealthBar(run), 1);
    if (k.railSpeed > 0) IntoTheRail(car, k.railSpeed);
    else Lift(car, k.drop, k.dropRoll);
    run.Seconds(k.drop > 10 ? 3.0f : 1.5f);
    EXPECT_FLOAT_EQ(HealthBar(run), k.healthAfter);
    EXPECT_FALSE(MConstants::isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Knocks, KnockTest,
                         ::testing::Values(Knock{"CrashIntoTheRail", 25, 0, 0, 0.8f},
                                           Knock{"BumpTheRail", 4, 0, 0, 1},
                                           Knock{"LandOnTheRoof", 0, 4, 180, 0.8f},
                                           Knock{"TopplePastTheSide", 0, 0.3f, 120, 1},
                                           Knock{"BigDropOntoTheWheels", 0, 25, 0, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

// The name of the hazard a hurting part belongs to ("Hazard2_ball").
std::string HazardName(const HazardProp& part) {
    for (const engine::Transform* t = &part.transform(); t; t = t->parent())
        if (t->gameObject()->name.rfind("Hazard", 0) == 0 && t->gameObject()->name != "Hazards")
            return t->gameObject()->name;
    return "";
}

// Each kind of hazard in the first late level of the main ladder that has one.
class HazardTest : public ::testing::TestWithParam<content::HazardKind> {};

TEST_P(HazardTest, AHazardHurtsTheCarItCatches) {
    int number = 0;
    const content::LadderLoad load = content::LoadLadder(GAME_MODES::LEVEL);
    for (const content::LevelLayout& l : load.levels)
        for (const content::HazardPlace& h : l.hazards)
            if (!number && h.kind == GetParam()) number = l.number;
    ASSERT_GT(number, 0) << "no level has a " << content::HazardKindName(GetParam());
    SCOPED_TRACE("level " + std::to_string(number));
    RealGameplay run(GAME_MODES::LEVEL, number);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    HazardProp* hazard = nullptr;
    for (HazardProp* h : engine::FindObjectsOfType<HazardProp>())
        if (!hazard && HazardName(*h).find(content::HazardKindName(GetParam())) != std::string::npos) hazard = h;
    ASSERT_NE(hazard, nullptr);
    EXPECT_FLOAT_EQ(HealthBar(run), 1);

    // Driven into where the hazard's hurting part is now.
    car->transform.SetPosition(hazard->transform().position() - car->transform.forward() * 1.0f);
    Body(car)->SetVelocity(car->transform.forward() * 8);
    Body(car)->SetAngularVelocity({});
    run.Frames(3);
    EXPECT_EQ(hazard->hits, 1);
    EXPECT_FLOAT_EQ(HealthBar(run), 0.8f);
    if (hazard->oneShot) {
        for (GameObject* part : hazard->parts) EXPECT_FALSE(part->activeInHierarchy()) << "the drums went up";
        ASSERT_NE(hazard->blast, nullptr);
        EXPECT_TRUE(hazard->blast->activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HazardTest,
                         ::testing::Values(content::HazardKind::Hammer, content::HazardKind::Ball,
                                           content::HazardKind::Barrel),
                         [](const auto& i) { return std::string(content::HazardKindName(i.param)); });

// A survival run whose car keeps crashing into the rail: the fifth hit empties the health
// bar and the run ends as a crash, with time left on the clock.
TEST(SurvivalRun, IsLostWhenHealthRunsOutBeforeTheClock) {
    int number = 0;
    for (int n = 1; n <= content::kLevelsPerLadder && !number; ++n)
        if (content::IsSurvivalLevel(n)) number = n;
    RealGameplay run(GAME_MODES::LEVEL, number);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    const engine::Vec3 start = car->transform.position();
    const engine::Quat heading = car->transform.rotation();
    for (int hit = 0; hit < 5 && !MConstants::isGameOver; ++hit) {
        car->transform.SetPosition(start);
        car->transform.SetRotation(heading);
        Lift(car, 0, 0);
        IntoTheRail(car, 25);
        run.Seconds(3);
        if (hit < 4) EXPECT_NEAR(HealthBar(run), 1 - 0.2f * float(hit + 1), 1e-4f);
    }
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_FALSE(MConstants::isTimeOver);
    ASSERT_TRUE(run.RunUntil([&] { return RealGameplay::Shown(run.scene.hud.results.manager->FailUI); }, 5));
    EXPECT_EQ(run.scene.hud.results.reasonToFail->text, "You Crashed!");
}

}  // namespace

// Off the side of the track and down into the fail zone below it: on a
// survival run, whose task is to stay on the track, that costs a hit of
// health; on an ordinary level the fall only offers the reset.
struct Fall {
    const char* name;
    bool survival;
    float healthAfter;
};

class FallTest : public ::testing::TestWithParam<Fall> {};

TEST_P(FallTest, AFallOffTheTrackHurtsOnlyASurvivalRun) {
    int number = 1;
    if (GetParam().survival)
        for (int n = content::kLevelsPerLadder; n >= 1; --n)
            if (content::IsSurvivalLevel(n)) number = n;
    RealGameplay run(GAME_MODES::LEVEL, number);
    ASSERT_TRUE(run.UntilGo());
    GameObject* car = run.car();
    ASSERT_NE(car, nullptr);
    auto* fall = car->GetComponent<FailTrigger>();
    ASSERT_NE(fall, nullptr);
    car->transform.SetPosition(car->transform.position() + car->transform.right() * 40 + Vec3{0, 2, 0});
    Body(car)->SetVelocity({});
    Body(car)->SetAngularVelocity({});
    ASSERT_TRUE(run.RunUntil([&] { return fall->falling(); }, 10)) << "the car never reached the fail zone";
    run.Seconds(0.5f);
    EXPECT_FLOAT_EQ(HealthBar(run), GetParam().healthAfter);
}

INSTANTIATE_TEST_SUITE_P(Falls, FallTest,
                         ::testing::Values(Fall{"OnASurvivalRun", true, 0.8f}, Fall{"OnAnOrdinaryLevel", false, 1}),
                         [](const auto& i) { return std::string(i.param.name); });
