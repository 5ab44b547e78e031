// Start sequence widgets: the count in a big orange tile at the middle of the
// screen over the grid, a fading flash over the whole screen at every step,
// the mission briefing as a box in the middle over a dimmed game.
#include "run/screens/countdown_screen.h"

#include "run/countdown_flash.h"
#include "run/ready_to_go.h"
#include "run/screens/widgets.h"

#include <string>

std::unique_ptr<engine::GameObject> BuildCountdownScreen(CountdownScreen& out) {
    namespace colours = screens::colours;
    auto root = std::make_unique<engine::GameObject>("ReadyToGO");
    root->AddComponent<engine::RectTransform>()->Stretch();
    out.root = root.get();
    ReadyToGO* ready = out.ready = root->AddComponent<ReadyToGO>();
    // A light flash that fades at once: the grid behind the count stays in view.
    engine::Image* flash = screens::Picture(*root, "BlackImage", "", {0, 0}, {0, 0}, engine::Color::white());
    flash->raycastTarget = false;
    out.flash = flash->gameObject();
    screens::RectOf(out.flash)->Stretch();
    out.flash->AddComponent<CountdownFlash>()->image = flash;
    out.flash->SetActive(false);
    ready->blackImage = out.flash;
    for (const char* step : {"3", "2", "1", "GO!"}) {
        const bool go = std::string(step) == "GO!";
        engine::GameObject* picture =
            screens::Picture(*root, std::string("Count_") + step, "countdown", {0, 60}, {go ? 400.0f : 240, 240},
                             go ? colours::kGold : colours::kButton)
                ->gameObject();
        picture->GetComponent<engine::Image>()->raycastTarget = false;
        screens::Label(*picture, "Text", step, 120, {0, 0}, {go ? 400.0f : 240, 240});
        picture->SetActive(false);
        out.pictures.push_back(picture);
        ready->TextArray.push_back(picture);
    }
    out.missionInfo = screens::Panel(*root, "MissionInfo", false);
    screens::Backdrop(out.missionInfo);
    screens::Box(*out.missionInfo, "Frame", {0, 20}, {760, 380}, colours::kScreen);
    out.missionText = screens::Label(*out.missionInfo, "Mission", "", 36, {0, 80}, {680, 200});
    out.startButton = screens::ButtonWithCaption(*out.missionInfo, "Start", "START", [ready] { ready->StartGame(); },
                                                 {0, -100}, {280, 90});
    ready->MissionInfo = out.missionInfo;
    ready->missionText = out.missionText;
    return root;
}
