// The settings' sound switch, flipped as a player flips it in the real menus
// of the whole game booted headless: the menus' music stops at once, and a
// run started afterwards makes all its sounds into silence, pause and resume
// included, while its sources still play.
#include "content/gameplay/gameplay_registry.h"
#include "content/sounds/vehicle_sound.h"
#include "menus/screens/menu_screens.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "run/hud_menu_manager.h"
#include "run/run_state.h"
#include "tests/content/scenes/game_fixture.h"
#include "tests/content/sound/listening.h"
#include "vehicle/player_vehicle_manager.h"

namespace sound_test {
namespace {

class SoundSwitch : public scenes_test::GameTest {
protected:
    void TearDown() override {
        if (systems.audio) systems.audio->CaptureTo(nullptr);
        GameTest::TearDown();
        ResetRunWideState(GAME_MODES::LEVEL, 1);
    }
    // The captured output from `from` on.
    std::vector<float> Since(size_t from) const {
        return std::vector<float>(heard.begin() + long(std::min(from, heard.size())), heard.end());
    }
    std::vector<float> heard;
};

TEST_F(SoundSwitch, SoundOffInTheSettingsSilencesTheMenusAndTheRuns) {
    gameplay::GameplayOptions play;
    play.autopilot = true;
    gameplay::AddGameplayScenesToGame(play);
    BootIntoMenus();
    systems.audio->CaptureTo(&heard);
    StepRealSeconds(0.6);
    ASSERT_GT(Rms(heard, 0, heard.size()), 0.03) << "the menus' music plays with sound on";

    Nav().openSettings();
    ASSERT_TRUE(StepUntil([this] { return PopupShown(SubMenuNames::SETTING_MENU); }));
    ASSERT_TRUE(menu.settings.sound->isOn());
    menu.settings.sound->SetIsOn(false);  // the player's tap on the switch
    EXPECT_FALSE(Record().isSoundOn);
    StepRealSeconds(0.1);  // the music glides out within a frame
    size_t from = heard.size();
    StepRealSeconds(0.6);
    ASSERT_GT(heard.size(), from + kRate / 4);
    EXPECT_EQ(Peak(Since(from)), 0) << "the menus are silent";

    // A run, started with the switch off.
    MConstants::CurrentGameMode = GAME_MODES::LEVEL;
    MConstants::CurrentLevelNumber = 1;
    engine::SceneManager::LoadScene(MConstants::Env_1);
    ASSERT_TRUE(StepUntil([] {
        return PlayerVehicleManager::instance && PlayerVehicleManager::instance->PlayerVehicle;
    }));
    from = heard.size();
    StepRealSeconds(1.5);
    auto* vehicleSound = engine::FindObjectOfType<sounds::VehicleSound>();
    ASSERT_NE(vehicleSound, nullptr);
    EXPECT_TRUE(vehicleSound->engineSource->isPlaying()) << "the engine runs, unheard";
    EXPECT_TRUE(HudMenuManager::instance->GameMusic->isPlaying());
    EXPECT_EQ(Peak(Since(from)), 0) << "the run is silent";

    // Pause and resume give the sound back only when the switch is on; the
    // pause button shows once the briefing is over.
    ASSERT_TRUE(StepUntil([] { return MConstants::isGameStarted; }, 60));
    engine::Button* pause = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name == "PauseButton") pause = b;
    ASSERT_NE(pause, nullptr);
    Tap(pause);
    StepRealSeconds(0.2);
    engine::Button* resume = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name == "Resume") resume = b;
    ASSERT_NE(resume, nullptr);
    Tap(resume);
    from = heard.size();
    StepRealSeconds(0.5);
    EXPECT_EQ(Peak(Since(from)), 0) << "still silent after the pause";
}

TEST_F(SoundSwitch, MenuButtonsTapAndTheMusicLoopsOn) {
    BootIntoMenus();
    engine::GameObject* musicObject = engine::FindByName("MenuMusic");
    ASSERT_NE(musicObject, nullptr);
    engine::AudioSource* music = musicObject->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    music->mute = true;  // to hear the taps alone
    StepRealSeconds(0.1);
    systems.audio->CaptureTo(&heard);
    StepRealSeconds(0.2);
    EXPECT_EQ(Peak(heard), 0) << "nothing but the muted music plays";
    const size_t from = heard.size();
    Tap(menu.main.settings);
    StepRealSeconds(0.2);
    EXPECT_GT(Peak(Since(from)), 0.1) << "the tap is heard";
}

}  // namespace
}  // namespace sound_test
