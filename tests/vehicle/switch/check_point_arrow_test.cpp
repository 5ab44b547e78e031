// The checkpoint arrow and the course indicator: the arrow turns upright
// toward the course's target checkpoint, hides for good once close, and
// switches itself off outside a course run; the indicator removes itself
// while the record's CurrentMode is 1.
#include "core/m_constants.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "run/check_point_controller.h"
#include "tests/run/run_store.h"
#include "vehicle/switch/check_point_arrow.h"
#include "vehicle/switch/indicator_controller.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ArrowScene {
    Engine engine;
    CheckPointController* course = nullptr;
    GameObject* checkPoint = nullptr;
    Helper* arrow = nullptr;
    MeshRenderer* mesh = nullptr;

    explicit ArrowScene(GAME_MODES mode, bool withCourse = true) {
        MConstants::CurrentGameMode = mode;
        MConstants::isGameOver = false;
        if (withCourse) course = CreateGameObject("CheckPointController")->AddComponent<CheckPointController>();
        checkPoint = CreateGameObject("CheckPointTarget");
        checkPoint->transform.SetPosition({0, 0, 50});
        if (course) course->targetCheckPoint = checkPoint;
        auto object = std::make_unique<GameObject>("Arrow");
        object->transform.SetPosition({0, 2, 0});
        arrow = object->AddComponent<Helper>();
        arrow->DistanceToHide = 10;
        mesh = object->CreateChild("ArrowMesh")->AddComponent<MeshRenderer>();
        Instantiate(std::move(object));
    }
    ~ArrowScene() {
        MConstants::CurrentGameMode = GAME_MODES::LEVEL;
        MConstants::isGameOver = false;
    }
    float Yaw() const { return arrow->transform().eulerAngles().y; }
};

TEST(Helper, TurnsTowardTheCourseTargetAndHidesForGoodOnceClose) {
    ArrowScene s(GAME_MODES::LEVEL);
    s.engine.RunFrames(2);
    EXPECT_EQ(s.arrow->Target, s.checkPoint);
    EXPECT_NEAR(Mathf::DeltaAngle(s.Yaw(), 0), 0, 0.1f);
    EXPECT_TRUE(s.mesh->enabled());

    // The next checkpoint lies off to the right: the arrow follows it.
    GameObject* next = CreateGameObject("NextTarget");
    next->transform.SetPosition({60, 10, 0});
    s.course->targetCheckPoint = next;
    s.arrow->transform().SetPosition({0, 10, 0});
    s.engine.RunFrames(2);
    EXPECT_EQ(s.arrow->Target, next);
    EXPECT_NEAR(Mathf::DeltaAngle(s.Yaw(), 90), 0, 0.1f);
    // Upright after every frame's levelling, whatever the height of the target.
    s.engine.RunFrames(1);
    s.arrow->transform().SetRotation(Quat::Euler(30, s.Yaw(), 20));
    s.engine.RunFrames(1);
    EXPECT_NEAR(Vec3::Angle(s.arrow->transform().up(), Vec3::up()), 0, 0.1f);

    // Within DistanceToHide: hidden.
    s.arrow->transform().SetPosition({52, 10, 0});
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.mesh->enabled());

    // Away again: it keeps aiming, but stays hidden for the rest of the run.
    s.arrow->transform().SetPosition({60, 10, -40});
    s.engine.RunFrames(2);
    EXPECT_NEAR(Mathf::DeltaAngle(s.Yaw(), 0), 0, 0.1f);
    EXPECT_FALSE(s.mesh->enabled());
}

TEST(Helper, SwitchesItselfOffInFreeDriveAndOnceTheRunIsOver) {
    {
        ArrowScene s(GAME_MODES::FREE);
        s.engine.RunFrames(1);
        EXPECT_FALSE(s.arrow->gameObject()->activeSelf());
    }
    {
        ArrowScene s(GAME_MODES::MULTIPLAYER);
        s.engine.RunFrames(2);
        EXPECT_TRUE(s.arrow->gameObject()->activeSelf());
        MConstants::isGameOver = true;
        s.engine.RunFrames(1);
        EXPECT_FALSE(s.arrow->gameObject()->activeSelf());
    }
    {
        // Without a course in the scene the arrow does nothing at all.
        ArrowScene s(GAME_MODES::FREE, false);
        s.arrow->transform().SetRotation(Quat::Euler(30, 10, 0));
        s.engine.RunFrames(2);
        EXPECT_TRUE(s.arrow->gameObject()->activeSelf());
        EXPECT_EQ(s.arrow->Target, nullptr);
        EXPECT_NEAR(s.arrow->transform().eulerAngles().x, 30, 0.1f);
    }
}

TEST(IndicatorController, RemovesItselfWhileTheRecordsModeIsOne) {
    struct Case {
        bool store;
        int currentMode;
        bool stays;
    };
    for (const Case c : {Case{true, 1, false}, Case{true, 2, true}, Case{false, 1, true}}) {
        SCOPED_TRACE(c.currentMode);
        RunStore store;
        Engine engine;
        if (c.store) {
            store.Create();
            RunStore::Record().CurrentMode = c.currentMode;
        }
        GameObject* indicator = CreateGameObject("Indicator");
        indicator->AddComponent<IndicatorController>();
        engine.RunFrames(1);
        EXPECT_EQ(indicator->activeSelf(), c.stays);
    }
}

}  // namespace
