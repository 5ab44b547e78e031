// The settings popup: sound and quality switches, the three steering choices
// and the notice shown while a quality change is applied.
#include "menus/main_menu_manager.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/popup_frame.h"
#include "menus/screens/widgets.h"
#include "menus/setting_menu_manger.h"

using namespace menu_widgets;

// Builds the settings popup and connects it to SettingMenuManger, which applies and saves the
// choices. Control runs both ways: the widgets call the component when tapped, and the component
// keeps pointers to them so that it can show the stored state, mark the chosen steering method and
// show or hide the quality notice. Closing goes through the navigator instead.
SettingsPopup BuildSettingsPopup(engine::GameObject* canvas, MainMenuManager* nav) {
    SettingsPopup s;
    InfoPopup frame = PopupFrame(canvas, "Settings", "SETTINGS", "");
    s.root = frame.root;
    auto* settings = s.root->AddComponent<SettingMenuManger>();
    s.settings = settings;
    s.sound = MakeToggle(s.root, "Sound", "SOUND", {-180, 90});
    // The new value passed to the listener is ignored because ToggleSound reads the switch itself,
    // which is why toggleSound must also be set below.
    s.sound->onValueChanged.AddListener([settings](bool) { settings->ToggleSound(); });
    s.quality = MakeToggle(s.root, "Quality", "HIGH QUALITY", {180, 90});
    s.quality->onValueChanged.AddListener([settings](bool) { settings->ToggleQuality(); });
    settings->toggleSound = s.sound;
    settings->toggleQuality = s.quality;

    Label(s.root, "SteeringTitle", "CONTROLS", {0, 10}, {400, 40}, 28);
    // The numbers 0, 1 and 2 index the kChoices table in ChangeController and are stored as
    // SelectedControl, so changing their order would alter the meaning of saved settings.
    s.buttons = MakeButton(s.root, "Buttons", "BUTTONS", {-220, -80}, [settings] { settings->ChangeController(0); },
                           {200, 110});
    s.tilt = MakeButton(s.root, "Tilt", "TILT", {0, -80}, [settings] { settings->ChangeController(1); }, {200, 110});
    s.steering = MakeButton(s.root, "Steering", "STEERING", {220, -80},
                            [settings] { settings->ChangeController(2); }, {200, 110});
    // These are the buttons' own background images; the component swaps their sprites to show
    // which method is chosen.
    settings->buttons = s.buttons->gameObject()->GetComponent<engine::Image>();
    settings->Tilt = s.tilt->gameObject()->GetComponent<engine::Image>();
    settings->Steering = s.steering->gameObject()->GetComponent<engine::Image>();
    // Entry 0 is the plain picture and entry 1 the selected one. After ChangeController(1), Tilt
    // shows its entry 1 while the other two show their entry 0.
    settings->buttonsSprite = {"ui/control_buttons", "ui/control_buttons_selected"};
    settings->TiltSprite = {"ui/control_tilt", "ui/control_tilt_selected"};
    settings->SteeringSprite = {"ui/control_steering", "ui/control_steering_selected"};

    // Group adds no picture, so the notice gets its own Image; its size equals that of the popup
    // box.
    engine::GameObject* notice = Group(s.root, "QualityDialog", {0, 0}, {760, 460});
    notice->AddComponent<engine::Image>()->sprite = "ui/popup_box";
    Label(notice, "Message", "APPLYING QUALITY...", {0, 40}, {680, 80}, 32);
    engine::Text* warning = Label(notice, "HighQualityWarning",
                                  "High quality needs a powerful device and may slow the game down.", {0, -60},
                                  {680, 100}, 24);
    notice->SetActive(false);
    settings->qualityDialog = notice;
    // The whole object is kept, not the Text, because ToggleQuality switches it on or off with
    // SetActive.
    settings->highQualityWarning = warning->gameObject();

    s.close = MakeButton(s.root, "Close", "CLOSE", {0, -190}, [nav] { nav->CloseSubMenu(); });
    return s;
}
