// The house advert popup.
#include "services/promo/cross_promotion.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/random.h"
#include "services/promo/promo_controller.h"

// Fills the popup with a randomly drawn catalogue game when it is enabled, and keeps that game's
// id for the install button. Both buttons end by destroying the popup's object.
void CrossPromotion::OnEnable() {
    PromoController* catalogue = PromoController::instance;
    if (!catalogue || catalogue->adsList.empty()) return;  // nothing to promote: the popup stays blank
    // The draw indexes the list directly, so it must stay below the size: three games allow 0, 1
    // or 2.
    randomIndex = engine::Random::Range(0, static_cast<int>(catalogue->adsList.size()));
    const AdsList& game = catalogue->adsList[randomIndex];
    bundleID = game.BundleId;
    if (myIconImage) myIconImage->sprite = game.Icon;
    if (rectangleImage) rectangleImage->sprite = game.RectangleIcon;
    if (gameName) gameName->text = game.Name;
    if (punchLine) punchLine->text = game.PunchLine;
    if (rating) rating->text = game.Rating;
}

void CrossPromotion::OnInstallClick() {
    // The id is empty if nothing was promoted; the press then only closes the popup.
    if (PromoController::instance && !bundleID.empty()) PromoController::instance->OpenStorePage(bundleID);
    OnClose();
}

void CrossPromotion::OnClose() { engine::Destroy(gameObject()); }
