// The results screen of the game's own gameplay scene after the last level of
// a ladder: the bonus for finishing it is paid once, however often NEXT is
// tapped under the mode-complete banner.
#include "game_fixture.h"

#include "content/gameplay/gameplay_registry.h"
#include "core/mode_progress.h"
#include "core/progress_codec.h"
#include "run/game_over_menu_manager.h"
#include "run/hud_menu_manager.h"
#include "platform/ui/text.h"

using namespace scenes_test;

namespace {

// Skips the menus' own route into a level: the helper sets the record and the static run state
// itself, loads the environment scene and ends the run through the HUD.
class ResultsBonusTest : public GameTest {
protected:
    // Handed to the scene setup by address in SetUp; its HUD pointers are usable only once a
    // gameplay scene has been built.
    gameplay::GameplayScene run;

    void SetUp() override {
        GameTest::SetUp();
        gameplay::GameplayOptions gameplayOptions;
        gameplayOptions.out = &run;
        gameplay::AddGameplayScenesToGame(gameplayOptions);
    }

    // Decodes the file on disk rather than the live record, so a bonus paid only in memory would
    // show up as a difference.
    PlayerDataSerializeable SavedRecord() {
        PlayerDataSerializeable saved;
        std::string error;
        EXPECT_TRUE(DecodeProgress(TempFolder::ReadBytes(dir.File("GameState.Gd")), saved, error)) << error;
        return saved;
    }

    // From the menus into `mode`'s level `level` (the highest unlocked one),
    // won, up to the results screen's buttons.
    void WinTheLastLevel(GAME_MODES mode, int level) {
        BootIntoMenus();
        // Points into the live record, so writing 25 through it makes level 25 both the highest
        // unlocked and the selected one.
        ModeProgress progress = ProgressOf(Record(), mode);
        ASSERT_TRUE(progress);
        *progress.lastUnlocked = level;
        *progress.selected = level;
        // Must agree with the scene picked below: LEVEL pairs 1 with Env_1, any other mode, such
        // as STUNTMODE, pairs 2 with Env_2.
        Record().CurrentEnvironment = mode == GAME_MODES::LEVEL ? 1 : 2;
        MConstants::CurrentGameMode = mode;
        MConstants::CurrentLevelNumber = level;
        const std::string scene = mode == GAME_MODES::LEVEL ? MConstants::Env_1 : MConstants::Env_2;
        engine::SceneManager::LoadScene(scene);
        ASSERT_TRUE(engine->RunUntil([&] { return SceneName() == scene; }, 60));
        engine->RunFrames(2);
        ASSERT_NE(run.hud.hud, nullptr) << "the run was not built";
        // Set before GameOver so that the run ends as a win.
        MConstants::isPlayerWin = true;
        run.hud.hud->GameOver();
        ASSERT_TRUE(engine->RunUntil([this] { return run.hud.results.nextLevel->gameObject()->activeInHierarchy(); },
                                     60 * 10))
            << "the results screen's buttons never showed";
    }
};

TEST_F(ResultsBonusTest, FourTapsOnNextAfterTheLastLevelPayTheBonusOnce) {
    WinTheLastLevel(GAME_MODES::STUNTMODE, 25);
    // Read after the win, so the checks measure only what the taps add: one bonus gives +1000, one
    // per tap would give +4000.
    const int gold = Record().PlayerGold, cash = Record().PlayerCash;
    for (int tap = 0; tap < 4; ++tap) {
        Tap(run.hud.results.nextLevel);
        engine->RunSeconds(0.2f);
    }
    EXPECT_TRUE(run.hud.results.manager->ModeCompleteUI->activeInHierarchy());
    EXPECT_EQ(run.hud.results.modeName->text, "STUNT MODE");
    EXPECT_EQ(Record().PlayerGold, gold + 1000);
    EXPECT_EQ(Record().PlayerCash, cash + 1000);
    const PlayerDataSerializeable saved = SavedRecord();
    EXPECT_EQ(saved.PlayerGold, gold + 1000);
    EXPECT_EQ(saved.PlayerCash, cash + 1000);
    EXPECT_EQ(MConstants::CurrentLevelNumber, 25) << "the screen stays on the last level";
}

}  // namespace
