// Authored actions on activation, after a delay, and self-deactivation.
#include "effects/enable_disable_event.h"
#include "effects/enable_event_with_delay.h"
#include "effects/self_deactivator.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Engine;
using engine::GameObject;

namespace {

// The log of authored actions a test's lists call, in order.
struct ActionLog {
    std::vector<std::string> calls;
    MyEvent Event(engine::Object* target, const std::string& name) {
        MyEvent e;
        e.AddListener(target, [this, name] { calls.push_back(name); });
        return e;
    }
};

TEST(EnableDisableEvent, RunsItsListsOnEveryShowAndHide) {
    ActionLog log;  // outlives the engine, whose shutdown hides the objects
    Engine engine;
    auto object = std::make_unique<GameObject>("panel");
    auto* events = object->AddComponent<EnableDisableEvent>();
    events->OnEnableEvent = log.Event(object.get(), "shown");
    events->OnDisableEvent = log.Event(object.get(), "hidden");
    GameObject* panel = engine::Instantiate(std::move(object));
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"shown", "hidden", "shown"}));
}

TEST(EnableDisableEvent, UnsetListsAndGoneTargetsAreSkipped) {
    ActionLog log;  // outlives the engine, whose shutdown hides the objects
    Engine engine;
    GameObject* target = engine::CreateGameObject("target");
    auto object = std::make_unique<GameObject>("panel");
    auto* events = object->AddComponent<EnableDisableEvent>();
    events->OnDisableEvent = log.Event(target, "hidden");
    GameObject* panel = engine::Instantiate(std::move(object));
    engine::Destroy(target);
    engine.RunFrames(1);
    panel->SetActive(false);  // the only entry's target is gone
    EXPECT_TRUE(log.calls.empty());
}

TEST(EnableEventWithDelay, RunsAfterTheDelayInScaledTime) {
    ActionLog log;  // outlives the engine, whose shutdown hides the objects
    Engine engine;
    auto object = std::make_unique<GameObject>("banner");
    auto* delayed = object->AddComponent<EnableEventWithDelay>();
    delayed->EnableDelay = 1.0f;
    delayed->OnEnableEvent = log.Event(object.get(), "late");
    engine::Time::timeScale = 0.5f;
    engine::Instantiate(std::move(object));
    engine.RunSeconds(1.9f);  // 0.95 s of game time
    EXPECT_TRUE(log.calls.empty());
    engine.RunSeconds(0.2f);
    EXPECT_EQ(log.calls, std::vector<std::string>{"late"});
}

TEST(EnableEventWithDelay, HidingBeforeTheDelayCancelsIt) {
    ActionLog log;  // outlives the engine, whose shutdown hides the objects
    Engine engine;
    auto object = std::make_unique<GameObject>("banner");
    auto* delayed = object->AddComponent<EnableEventWithDelay>();
    delayed->EnableDelay = 0.5f;
    delayed->OnEnableEvent = log.Event(object.get(), "late");
    GameObject* banner = engine::Instantiate(std::move(object));
    engine.RunSeconds(0.3f);
    banner->SetActive(false);
    engine.RunSeconds(1.0f);
    EXPECT_TRUE(log.calls.empty());
    banner->SetActive(true);  // a fresh activation waits the whole delay again
    engine.RunSeconds(0.4f);
    EXPECT_TRUE(log.calls.empty());
    engine.RunSeconds(0.2f);
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST(SelfDeactivator, HidesItsObjectAfterTheTime) {
    Engine engine;
    auto object = std::make_unique<GameObject>("toast");
    object->AddComponent<SelfDeactivator>()->deactiveTime = 2.0f;
    GameObject* toast = engine::Instantiate(std::move(object));
    engine.RunSeconds(1.9f);
    EXPECT_TRUE(toast->activeSelf());
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(toast->activeSelf());
    toast->SetActive(true);  // shown again: hides again 2 s later
    engine.RunSeconds(2.1f);
    EXPECT_FALSE(toast->activeSelf());
}

}  // namespace
