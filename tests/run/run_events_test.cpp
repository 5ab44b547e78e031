// What a level run reports to analytics and how the revive countdown panel
// behaves: the start, the outcome, the pause menu's exits, each with its mode
// suffix and level number, read back from the engine's event log.
#include "run/reset_ad_script.h"
#include "run_scene.h"
#include "services/analytics/platform_analytics_script.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

struct Event {
    std::string name;
    std::string levelIndex;  // "" when the event has none
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.name << "(" << e.levelIndex << ")"; }

std::vector<Event> Logged(const RunStore& store) {
    std::vector<Event> events;
    std::ifstream in(store.File("analytics_events.jsonl"));
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        Event e{j.value("name", ""), ""};
        if (j.contains("parameters") && j["parameters"].contains("level_index"))
            e.levelIndex = j["parameters"]["level_index"].get<std::string>();
        events.push_back(e);
    }
    return events;
}

TEST(RunEvents, StartOutcomeAndPauseExitsCarryTheModeAndLevel) {
    struct Case {
        GAME_MODES mode;
        bool win;
        std::vector<Event> expected;
    };
    const Case cases[] = {
        {GAME_MODES::MULTIPLAYER, false, {{"level_start_mt", "7"}, {"level_fail_mt", "7"}}},
        {GAME_MODES::LEVEL, true, {{"level_start", "7"}, {"level_complete", "7"}}},
        {GAME_MODES::FREE, false, {{"level_start", "7"}, {"level_fail", "7"}}},
        {GAME_MODES::MEGARAMP, true, {{"level_start_mg", "7"}, {"level_complete_mg", "7"}}},
    };
    for (const Case& c : cases) {
        RunScene scene({});
        engine::CreateGameObject("Analytics")->AddComponent<PlatformAnalyticsScript>();
        MConstants::CurrentGameMode = c.mode;
        MConstants::CurrentLevelNumber = 7;
        scene.AddHud();
        scene.engine->RunFrames(1);
        scene.EndRun(c.win);
        scene.engine->RunFrames(1);
        EXPECT_EQ(Logged(scene.store), c.expected);
    }
}

TEST(RunEvents, PauseMenuReportsResumeRetryAndExit) {
    RunScene scene({});
    engine::CreateGameObject("Analytics")->AddComponent<PlatformAnalyticsScript>();
    MConstants::CurrentGameMode = GAME_MODES::STUNTMODE;
    MConstants::CurrentLevelNumber = 3;
    HudScreen& hud = scene.AddHud();
    scene.engine->RunFrames(1);
    hud.pause->Click();
    hud.pauseMenu.resume->Click();
    hud.pause->Click();
    hud.pauseMenu.retry->Click();
    hud.pauseMenu.menu->Click();
    EXPECT_EQ(Logged(scene.store), (std::vector<Event>{{"level_start_st", "3"},
                                                       {"PauseResume", ""},
                                                       {"PauseRetry", ""},
                                                       {"level_exit_st", "3"}}));
}

// The panel sits on the revive offer, which freezes the game at 0.001: the
// count runs on real time, the same pace at any time scale.
TEST(ResetAdScript, CountsDownFourSecondsOfRealTimeThenHides) {
    for (float scale : {1.0f, 0.001f}) {
        SCOPED_TRACE(scale);
        RunScene scene({});
        HudScreen& hud = scene.AddHud();
        scene.engine->RunFrames(1);
        ReviveScreen& r = hud.revive;
        r.countdown->SetActive(false);
        r.root->SetActive(true);  // the offer slows the game to 0.001
        engine::Time::timeScale = scale;
        r.countdown->SetActive(true);
        std::string seen = r.countdownText->text;
        scene.engine->RunSeconds(0.5f);  // samples fall between the steps
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(r.countdown->activeSelf()) << i;
            scene.engine->RunSeconds(1.0f);
            seen += r.countdownText->text;
        }
        EXPECT_EQ(seen, "43210");  // 0 is the last text, written as the panel goes off
        EXPECT_FALSE(r.countdown->activeSelf());

        r.countdown->SetActive(true);  // shown again: a fresh count from 4
        EXPECT_EQ(r.countdownText->text, "4");
        scene.engine->RunSeconds(1.5f);
        EXPECT_EQ(r.countdownText->text, "3");
    }
}

}  // namespace
