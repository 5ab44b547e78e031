// The environment selection screen: one button per environment with its
// price and lock overlay.
#include "menus/enviornment_selection_menu.h"
#include "menus/environment_lock_controller.h"
#include "menus/main_menu_manager.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/widgets.h"

#include <cctype>
#include <string>
#include <vector>

using namespace menu_widgets;

namespace {

// The tile's name in capitals like the other captions.
std::string TileName(const std::vector<std::string>& names, int id) {
    const size_t index = static_cast<size_t>(id - 1);
    std::string name = index < names.size() && !names[index].empty() ? names[index] : "Environment " + std::to_string(id);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

EnvironmentSelectionScreen BuildEnvironmentSelection(engine::GameObject* canvas, MainMenuManager* nav,
                                                     int environments, const std::vector<std::string>& names) {
    EnvironmentSelectionScreen s;
    s.root = Panel(canvas, "EnvironmentSelection");
    auto* menu = s.root->AddComponent<EnviornmentSelectionMenu>();
    menu->menuManger = nav;
    s.menu = menu;
    Label(s.root, "Title", "SELECT ENVIRONMENT", {0, 300}, {700, 70}, 48);
    s.gold = Label(s.root, "Gold", "0", {520, 320}, {200, 50});
    nav->PlayerGoldText.push_back(s.gold);
    s.back = MakeButton(s.root, "Back", "BACK", {-560, 320}, [nav] { nav->handleBackMenu(); }, {140, 70});

    for (int id = 1; id <= environments; ++id) {
        const float x = (id - (environments + 1) / 2.0f) * 400;
        engine::GameObject* slot = Group(s.root, "Environment" + std::to_string(id), {x, 0}, {360, 400});
        auto* lock = slot->AddComponent<EnvironmentLockController>();
        lock->EnvironmentId = id;
        // The button's sky id is the environment's number, as the unlock uses it.
        const std::string name = TileName(names, id);
        s.names.push_back(name);
        s.selectButtons.push_back(MakeButton(slot, "Select", name, {0, 0},
                                             [menu, id] { menu->SelectEnviornMent(id); }, {360, 400}));
        lock->priceText = Label(slot, "Price", "0", {0, -170}, {300, 50});
        // A locked tile still says which environment it is, and that a tap unlocks it.
        engine::Button* overlay = MakeButton(slot, "LockOverlay", name + "\nLOCKED\nTAP TO UNLOCK", {0, 0},
                                             [menu, id] { menu->SelectLockedEnviornment(id); }, {360, 400});
        overlay->gameObject()->GetComponent<engine::Image>()->sprite = "ui/environment_lock";
        lock->lockOverLay = overlay->gameObject();
        s.lockButtons.push_back(overlay);
        s.environments.push_back(lock);
    }
    return s;
}
