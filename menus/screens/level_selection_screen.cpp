// The level selection screen: a horizontal scroll list of level buttons, each
// with its number, highlight, locks and three stars.
#include "menus/level_selection_menu_manager.h"
#include "menus/level_ui_controller.h"
#include "menus/main_menu_manager.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/widgets.h"
#include "platform/ui/rect_transform.h"

using namespace menu_widgets;

namespace {

// Lays the levels out in one horizontal row at a fixed pitch and gives each a slot with its own
// LevelUIController. A slot stacks four buttons, one per look of the level, and a tap on whichever
// is showing goes to the menu's onLevelClick with that slot's controller. The screen builder
// collects the controllers in level order and passes them to the menu with the scroll view.
constexpr float kButtonPitch = 220;
constexpr int kStars = 3;

LevelUIController* BuildLevelButton(engine::GameObject* content, LevelSelectionMenuManager* menu, int id) {
    // Ids start at 1, and -640 is half the view's width of 1280. Level 1 is centred at -530 and
    // level 2 at -310; slots 200 wide at a pitch of 220 leave 20 between neighbours.
    engine::GameObject* slot =
        Group(content, "Level" + std::to_string(id), {(id - 1) * kButtonPitch - 640 + kButtonPitch / 2, 0}, {200, 260});
    auto* level = slot->AddComponent<LevelUIController>();
    level->levelID = id;
    auto tap = [menu, level] { menu->onLevelClick(level); };
    // The four buttons share one place and size, so which of them is active decides what the
    // player sees and taps.
    level->levelButton = MakeButton(slot, "LevelButton", "", {0, 20}, tap, {180, 180})->gameObject();
    engine::Button* current = MakeButton(slot, "LevelButtonCurrent", "", {0, 20}, tap, {180, 180});
    current->gameObject()->GetComponent<engine::Image>()->sprite = "ui/level_current";
    level->levelButtonCurrent = current->gameObject();
    engine::Button* lock = MakeButton(slot, "LockImage", "", {0, 20}, tap, {180, 180});
    lock->gameObject()->GetComponent<engine::Image>()->sprite = "ui/level_lock";
    level->lockImage = lock->gameObject();
    engine::Button* freeLock = MakeButton(slot, "FreeLockedImage", "FREE", {0, 20}, tap, {180, 180});
    freeLock->gameObject()->GetComponent<engine::Image>()->sprite = "ui/level_video_lock";
    level->freeLockedImage = freeLock->gameObject();
    level->levelNoText = Label(slot, "LevelNo", std::to_string(id), {0, 20}, {180, 80}, 48);
    // The number lies over the buttons, and without this it would catch the taps meant for them.
    level->levelNoText->raycastTarget = false;
    // Offsets run from -60 through 0 to 60, and every star starts with the empty picture.
    for (int i = 0; i < kStars; ++i)
        level->starsList.push_back(Picture(slot, "Star" + std::to_string(i + 1), "ui/star_empty",
                                           {(i - 1) * 60.0f, -100}, {50, 50}));
    // The order matters to whoever indexes the list: entry 0 is the earned star and entry 1 the
    // empty one.
    level->starsSpriteList = {"ui/star_earned", "ui/star_empty"};
    return level;
}

}  // namespace

LevelSelectionScreen BuildLevelSelection(engine::GameObject* canvas, MainMenuManager* nav, int levels) {
    LevelSelectionScreen s;
    s.root = Panel(canvas, "LevelSelection");
    auto* menu = s.root->AddComponent<LevelSelectionMenuManager>();
    menu->menuManger = nav;
    s.menu = menu;
    Label(s.root, "Title", "SELECT LEVEL", {0, 300}, {600, 70}, 48);
    s.gold = Label(s.root, "Gold", "0", {520, 320}, {200, 50});
    nav->PlayerGoldText.push_back(s.gold);
    s.back = MakeButton(s.root, "Back", "BACK", {-560, 320}, [nav] { nav->handleBackMenu(); }, {140, 70});

    engine::GameObject* view = Group(s.root, "ScrollView", {0, -20}, {1280, 320});
    s.scroll = view->AddComponent<engine::ScrollRect>();
    s.scroll->horizontal = true;
    s.scroll->vertical = false;
    // The width grows with the level count: ten levels make 2200 units, while five make 1100 and
    // fit in the view without scrolling.
    engine::GameObject* content = Group(view, "Content", {0, 0}, {levels * kButtonPitch, 300});
    s.scroll->content = content->GetComponent<engine::RectTransform>();
    for (int id = 1; id <= levels; ++id) s.levels.push_back(BuildLevelButton(content, menu, id));
    menu->ScrollViewContant = s.scroll;
    // Assigned after the loop, once the list holds every level.
    menu->levelsList = s.levels;
    return s;
}
