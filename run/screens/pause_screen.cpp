// Pause menu widgets: a box in the middle of the dimmed game with the title
// over a column of buttons, resume first.
#include "run/screens/pause_screen.h"

#include "run/pause_menu_manager.h"
#include "run/screens/widgets.h"

std::unique_ptr<engine::GameObject> BuildPauseScreen(PauseScreen& out) {
    auto root = std::make_unique<engine::GameObject>("PauseMenu");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->SetActive(false);
    out.root = root.get();
    PauseMenuManager* m = out.manager = root->AddComponent<PauseMenuManager>();
    screens::Backdrop(root.get());
    screens::Box(*root, "Frame", {0, 0}, {520, 480}, screens::colours::kScreen);
    screens::Label(*root, "Title", "PAUSED", 56, {0, 170}, {440, 80});
    constexpr engine::Vec2 kButton{320, 80};
    out.resume = screens::ButtonWithCaption(*root, "Resume", "RESUME", [m] { m->Resume(); }, {0, 50}, kButton);
    out.retry = screens::ButtonWithCaption(*root, "Retry", "RETRY", [m] { m->Retry(); }, {0, -50}, kButton);
    out.menu = screens::ButtonWithCaption(*root, "Menu", "MENU", [m] { m->Continue(); }, {0, -150}, kButton,
                                          screens::colours::kSecondary);
    return root;
}
