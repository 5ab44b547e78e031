// The promotion button.
#include "services/promo/promo_button.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "services/promo/promo_controller.h"

#include <vector>

// Shows a randomly drawn catalogue game on a button and opens its store page on a press. Setup()
// draws the game on each enable and again after each press, and OnButtonClick() uses the id that
// the last successful draw stored.
void PromoButton::OnEnable() { Setup(); }

void PromoButton::Start() {
    // Registered here and not in OnEnable(), which can run again and would add a second listener.
    if (button) button->onClick.AddListener([this] { OnButtonClick(); });
}

void PromoButton::Setup() {
    PromoController* catalogue = PromoController::instance;
    if (!catalogue || catalogue->adsList.empty()) return;
    const auto& games = catalogue->adsList;
    if (!RectangleIcon) {
        randomIndex = engine::Random::Range(0, static_cast<int>(games.size()));
        if (myIconImage) myIconImage->sprite = games[randomIndex].Icon;
        bundleID = games[randomIndex].BundleId;
        return;
    }
    // Holds catalogue indices, so a draw must be mapped back: with wide pictures on games 1 and 4
    // the list is {1, 4}, and drawing position 1 selects game 4.
    std::vector<int> wide;
    for (int i = 0; i < static_cast<int>(games.size()); ++i)
        if (!games[i].RectangleIcon.empty()) wide.push_back(i);
    if (wide.empty()) return;  // no wide pictures: the button keeps the one it has
    randomIndex = wide[engine::Random::Range(0, static_cast<int>(wide.size()))];
    if (myIconImage) myIconImage->sprite = games[randomIndex].RectangleIcon;
    bundleID = games[randomIndex].BundleId;
}

void PromoButton::OnButtonClick() {
    if (PromoController::instance && !bundleID.empty()) PromoController::instance->OpenStorePage(bundleID);
    Invoke(&PromoButton::Setup, 2.0f);
}
