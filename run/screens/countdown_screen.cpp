// Start sequence widgets.
#include "run/screens/countdown_screen.h"

#include "run/ready_to_go.h"
#include "run/screens/widgets.h"

#include <string>

std::unique_ptr<engine::GameObject> BuildCountdownScreen(CountdownScreen& out) {
    auto root = std::make_unique<engine::GameObject>("ReadyToGO");
    root->AddComponent<engine::RectTransform>()->Stretch();
    out.root = root.get();
    ReadyToGO* ready = out.ready = root->AddComponent<ReadyToGO>();
    out.flash = screens::Picture(*root, "BlackImage")->gameObject();
    out.flash->GetComponent<engine::Image>()->color = engine::Color::black();
    out.flash->SetActive(false);
    ready->blackImage = out.flash;
    for (const char* step : {"3", "2", "1", "GO!"}) {
        engine::GameObject* picture = screens::Picture(*root, std::string("Count_") + step, "countdown")->gameObject();
        screens::Label(*picture, "Text", step, 120);
        picture->SetActive(false);
        out.pictures.push_back(picture);
        ready->TextArray.push_back(picture);
    }
    out.missionInfo = screens::Panel(*root, "MissionInfo", false);
    out.missionText = screens::Label(*out.missionInfo, "Mission", "", 36);
    out.startButton = screens::ButtonWithCaption(*out.missionInfo, "Start", "START", [ready] { ready->StartGame(); });
    ready->MissionInfo = out.missionInfo;
    return root;
}
