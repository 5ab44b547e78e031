// The full-screen advert's cover, countdown and close button.
#include "content/scenes/ad_overlay_screen.h"

#include "content/scenes/ui_palette.h"
#include "menus/screens/widgets.h"
#include "platform/ads/ad_network.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <string>

namespace scenes {

// Keeps a cover over the game for as long as the ad network reports a shown advert. The builder
// makes the object tree and hands its panel, texts and button to the script. The script holds no
// advert state of its own: LateUpdate asks the network again every frame, and Close only passes
// the request on. The object is marked to survive scene loads.
void AdOverlayScreen::Awake() { engine::DontDestroyOnLoad(gameObject()); }

// Leaves the panel alone: the next LateUpdate reads the network again and decides whether the
// cover stays. Without a network this does nothing.
void AdOverlayScreen::Close() {
    if (engine::ads::AdNetwork* network = engine::ads::AdNetwork::Current()) network->CloseShownAd();
}

void AdOverlayScreen::LateUpdate() {
    engine::ads::AdNetwork* network = engine::ads::AdNetwork::Current();
    auto shown = network ? network->shownAd() : std::nullopt;
    // Switched only on a change. The script sits on the root, so hiding the panel does not
    // deactivate its own object.
    if (panel->activeSelf() != shown.has_value()) panel->SetActive(shown.has_value());
    if (!shown) return;
    const bool rewarded = shown->format == engine::ads::AdFormat::Rewarded;
    kind->text = rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
    // Rounded up, so 4.2 shows 5 and 0.3 still shows 1; the closing text waits until no time is
    // left.
    const int seconds = static_cast<int>(std::ceil(shown->secondsLeft));
    if (seconds > 0)
        countdown->text = (rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s";
    else
        countdown->text = rewarded ? "Reward earned" : "";
}

std::unique_ptr<engine::GameObject> BuildAdOverlay() {
    using namespace menu_widgets;
    auto root = std::make_unique<engine::GameObject>("AdOverlay");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = kAdOverlaySortingOrder;
    auto* overlay = root->AddComponent<AdOverlayScreen>();

    // A stretched picture that catches every touch, so nothing under the advert reacts.
    overlay->panel = Panel(root.get(), "Cover");
    overlay->panel->GetComponent<engine::Image>()->sprite = "ui/ad_overlay";
    Picture(overlay->panel, "Frame", "ui/popup_box", {0, 20}, {900, 420});
    overlay->kind = Label(overlay->panel, "Kind", "ADVERTISEMENT", {0, 150}, {800, 70}, 44);
    Label(overlay->panel, "Sponsor", "Your advert could be here", {0, 60}, {800, 50}, 28);
    overlay->countdown = Label(overlay->panel, "Countdown", "", {0, -40}, {800, 80}, 56);
    overlay->close = MakeButton(overlay->panel, "Close", "CLOSE", {540, 290}, [overlay] { overlay->Close(); },
                                {180, 80});
    DressTree(*root);
    return root;
}

}  // namespace scenes
