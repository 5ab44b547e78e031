// From a won level to the next one, as the player hears it: the finish, the
// celebration, the results screen, NEXT, the next level's loading and its
// briefing. Music plays all the way: no stretch of the mix falls silent.
#include "content/sounds/sound_set.h"
#include "run/game_over_menu_manager.h"
#include "run/hud_menu_manager.h"
#include "tests/content/sound/sound_run.h"

#include <string>

namespace sound_test {
namespace {

constexpr size_t kQuarter = kRate / 4;
// The menus' tune alone, in its softest bar, is well above this; a stretch
// with nothing playing is all zeros.
constexpr double kSilence = 0.005;

// The quietest quarter second of the capture from `from` on, and where it starts.
std::pair<double, double> Quietest(const std::vector<float>& heard, size_t from) {
    double least = 1e9, at = 0;
    for (size_t i = from; i + kQuarter <= heard.size(); i += kQuarter) {
        const double r = Rms(heard, i, kQuarter);
        if (r < least) least = r, at = double(i) / kRate;
    }
    return {least, at};
}

TEST(MusicBetweenLevels, NoSilentStretchFromAFinishToTheNextLevelsBriefing) {
    SoundRun run(GAME_MODES::LEVEL, 1);
    int loads = 0;
    engine::SceneManager::sceneLoaded = [&](engine::Scene&) { ++loads; };
    run.StartNow();
    ASSERT_TRUE(run.RunUntil([] { return MConstants::isGameOver; }, 300)) << "the autopilot never reached the finish";
    ASSERT_TRUE(MConstants::isPlayerWin);
    const size_t finish = run.Mark();
    // The celebration, then the results screen.
    ASSERT_TRUE(run.RunUntil([&] { return run.scene.hud.results.manager->WinUI->activeInHierarchy(); }, 15));
    EXPECT_TRUE(run.runSounds->resultsMusic->isPlaying());
    auto quiet = Quietest(run.heard, finish);
    EXPECT_GT(quiet.first, kSilence) << "silent from the finish to the results, at " << quiet.second << " s";
    run.RunFor(1);

    const size_t next = run.Mark();
    run.scene.hud.results.manager->NextLevel();
    ASSERT_TRUE(run.RunUntil([&] { return loads > 0; }, 5)) << "NEXT loaded nothing";
    EXPECT_EQ(MConstants::CurrentLevelNumber, 2);
    // The next level's briefing, with its own tune under it.
    run.RunFor(3);
    EXPECT_FALSE(MConstants::isGameOver);
    ASSERT_NE(HudMenuManager::instance, nullptr);
    ASSERT_NE(HudMenuManager::instance->GameMusic, nullptr);
    EXPECT_TRUE(HudMenuManager::instance->GameMusic->isPlaying());
    quiet = Quietest(run.heard, next);
    EXPECT_GT(quiet.first, kSilence) << "silent across the level change, at " << quiet.second << " s";
    engine::SceneManager::sceneLoaded = nullptr;
}

}  // namespace
}  // namespace sound_test
