// The settings popup: what opening it applies, the steering choices, the
// quality change on real time, sound, and the save file read back.
#include "menu_fixture.h"

#include "menus/setting_menu_manger.h"
#include "platform/render/quality_settings.h"
#include "platform/runtime/time.h"

using namespace menus_test;
using S = SubMenuNames;

namespace {

// The tests open the settings popup, work its buttons and toggles, and follow each choice to three
// places: the engine's global settings, the analytics report and the save file. Entering the menu
// scene is the way back, where stored choices are applied to the engine again. Several tests first
// set the engine or the record to the opposite value, so that a pass can't come from a value that
// was already right. OpenSettings waits for the popup to settle, so taps meet a popup that is
// fully open.
class Settings : public MenuTest {
protected:
    void OpenSettings() {
        Nav().openSettings();
        Settle();
        ASSERT_EQ(VisiblePopups(), std::vector<S>{S::SETTING_MENU});
    }
    // The order is buttons, tilt, steering, and the expected lists in the tests follow it.
    std::vector<std::string> Pictures() {
        SettingMenuManger& s = *menu.settings.settings;
        return {s.buttons->sprite, s.Tilt->sprite, s.Steering->sprite};
    }
};

TEST_F(Settings, OpeningReappliesReportsAndSavesTheStoredSteering) {
    EnterMenus();
    Record().SelectedControl = 1;  // in memory only, as a run could leave it
    // Clearing the list lets the test demand exactly one report from opening the popup.
    analytics.events.clear();
    OpenSettings();
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"ui/control_buttons", "ui/control_tilt_selected",
                                                    "ui/control_steering"}));
    EXPECT_TRUE(engine::VehicleSettings::useAccelerometerForSteering);
    EXPECT_FALSE(engine::VehicleSettings::useSteeringWheelForSteering);
    EXPECT_EQ(analytics.events, (std::vector<Event>{{"ChangeController", {{"ControllerType", "Tilt"}}}}));
    EXPECT_EQ(SavedRecord().SelectedControl, 1);
    EXPECT_TRUE(menu.settings.sound->isOn());
    EXPECT_FALSE(menu.settings.quality->isOn());
    EXPECT_FALSE(Showing(menu.settings.settings->qualityDialog));
}

TEST_F(Settings, SteeringButtonsApplyReportAndSave) {
    struct Case {
        // A pointer to member names the button without needing a popup yet; the .* in the loop
        // applies it to the one on screen.
        engine::Button* SettingsPopup::*button;
        int index;
        const char* type;
        bool tilt, wheel;
        std::vector<std::string> pictures;
    };
    // Buttons comes last, after steering has set its flag, so choosing it has to switch that flag
    // off again.
    const Case cases[] = {
        {&SettingsPopup::tilt, 1, "Tilt", true, false,
         {"ui/control_buttons", "ui/control_tilt_selected", "ui/control_steering"}},
        {&SettingsPopup::steering, 2, "Steering", false, true,
         {"ui/control_buttons", "ui/control_tilt", "ui/control_steering_selected"}},
        {&SettingsPopup::buttons, 0, "Buttons", false, false,
         {"ui/control_buttons_selected", "ui/control_tilt", "ui/control_steering"}},
    };
    EnterMenus();
    OpenSettings();
    for (const Case& c : cases) {
        Tap(menu.settings.*c.button);
        EXPECT_EQ(Pictures(), c.pictures) << c.type;
        EXPECT_EQ(engine::VehicleSettings::useAccelerometerForSteering, c.tilt) << c.type;
        EXPECT_EQ(engine::VehicleSettings::useSteeringWheelForSteering, c.wheel) << c.type;
        EXPECT_EQ(analytics.events.back(), (Event{"ChangeController", {{"ControllerType", c.type}}}));
        EXPECT_EQ(SavedRecord().SelectedControl, c.index) << c.type;
    }
}

TEST_F(Settings, QualityChangeShowsTheNoticeForOneRealSecond) {
    struct Case {
        bool high;
        int level;
    };
    for (Case c : {Case{true, 4}, Case{false, 2}}) {
        FreshStart();
        EnterMenus();
        // The stored choice and the quality level both start on the opposite side, so setting the
        // toggle is a real change and the new level can come only from it.
        Record().isHighQuality = !c.high;
        engine::QualitySettings::SetQualityLevel(c.high ? 2 : 4);
        OpenSettings();
        engine::Time::timeScale = 0;  // the wait counts real time, so a frozen game does not hold it
        menu.settings.quality->SetIsOn(c.high);
        engine::GameObject* notice = menu.settings.settings->qualityDialog;
        EXPECT_TRUE(Showing(notice));
        EXPECT_EQ(Showing(menu.settings.settings->highQualityWarning), c.high);
        engine->RunSeconds(0.9f);
        EXPECT_TRUE(Showing(notice));
        // At 0.9 s the notice is still up and the old level is still in force; the change comes
        // with the end of the wait, checked at 1.1 s.
        EXPECT_NE(engine::QualitySettings::GetQualityLevel(), c.level);
        engine->RunSeconds(0.2f);
        EXPECT_FALSE(Showing(notice));
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(SavedRecord().isHighQuality, c.high);
        // The time scale is global, so it is put back before the next round.
        engine::Time::timeScale = 1;
    }
}

TEST_F(Settings, QualityChoiceIsKeptWhenThePopupClosesDuringTheNotice) {
    EnterMenus();
    OpenSettings();
    // Closing follows at once, inside the notice's second. The choice must then be applied and
    // saved by the closing, as the wait can't be relied on to finish.
    menu.settings.quality->SetIsOn(true);
    Tap(menu.settings.close);
    Settle();
    EXPECT_TRUE(VisiblePopups().empty());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_TRUE(SavedRecord().isHighQuality);
}

TEST_F(Settings, SoundOffIsSavedAndKeptOnTheNextEntry) {
    EnterMenus();
    OpenSettings();
    menu.settings.sound->SetIsOn(false);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    EXPECT_FALSE(SavedRecord().isSoundOn);

    // Turned up by hand, so the silence after the scene loads can come only from the stored
    // setting.
    engine::AudioListener::volume = 1;
    engine::SceneManager::LoadScene("UIScene");
    engine->RunFrames(2);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    OpenSettings();
    EXPECT_FALSE(menu.settings.sound->isOn());
    menu.settings.sound->SetIsOn(true);
    EXPECT_EQ(engine::AudioListener::volume, 1);
    EXPECT_TRUE(SavedRecord().isSoundOn);
}

TEST_F(Settings, StoredQualityIsAppliedOnEntry) {
    EnterMenus();
    // Nothing is saved here, so entering the scene has to apply the choice from the record in
    // memory.
    Record().isHighQuality = true;
    engine::SceneManager::LoadScene("UIScene");
    engine->RunFrames(2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
}

}  // namespace
