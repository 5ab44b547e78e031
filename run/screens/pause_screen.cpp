// Pause menu widgets.
#include "run/screens/pause_screen.h"

#include "run/pause_menu_manager.h"
#include "run/screens/widgets.h"

std::unique_ptr<engine::GameObject> BuildPauseScreen(PauseScreen& out) {
    auto root = std::make_unique<engine::GameObject>("PauseMenu");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->SetActive(false);
    out.root = root.get();
    PauseMenuManager* m = out.manager = root->AddComponent<PauseMenuManager>();
    screens::Label(*root, "Title", "PAUSED", 56);
    out.resume = screens::ButtonWithCaption(*root, "Resume", "RESUME", [m] { m->Resume(); });
    out.retry = screens::ButtonWithCaption(*root, "Retry", "RETRY", [m] { m->Retry(); });
    out.menu = screens::ButtonWithCaption(*root, "Menu", "MENU", [m] { m->Continue(); });
    return root;
}
