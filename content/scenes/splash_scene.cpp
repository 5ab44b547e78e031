// The splash card and the run-wide objects of the first scene.
#include "content/scenes/splash_scene.h"

#include "content/scenes/ad_overlay_screen.h"
#include "content/scenes/save_notice_screen.h"
#include "content/scenes/promo_content.h"
#include "content/scenes/ui_palette.h"
#include "menus/boot/splash.h"
#include "menus/screens/widgets.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/ads/main_thread_dispatcher.h"
#include "services/analytics/platform_analytics_script.h"
#include "services/analytics/tavik_analysis_manager.h"
#include "services/analytics/tavik_device_settings.h"

#include <algorithm>

namespace scenes {

namespace {

// Fills the splash bar over the 3 s before the menus load (scaled time, as
// the hand-over itself).
class SplashProgress : public engine::Behaviour {
public:
    engine::Image* bar = nullptr;
    float seconds = 3;

    // Needs `bar` to be set before the first frame, since it is used unchecked.
    void Update() override {
        elapsed_ += engine::Time::deltaTime;
        // With 3 seconds set, 1.5 s gives half a bar; the clamp keeps it full if the splash stays
        // up longer.
        bar->fillAmount = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
    }

private:
    float elapsed_ = 0;
};

// Builds what the player sees: a camera that clears to a plain dark blue, the card with its texts
// and stripes, and the progress bar. The Splash behaviour goes on an object of its own, apart from
// the canvas.
void BuildCard(engine::Scene& scene) {
    using namespace menu_widgets;
    engine::GameObject* camera = scene.CreateObject("SplashCamera");
    camera->tag = "MainCamera";
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = {0.04f, 0.07f, 0.16f, 1};
    // The current render settings may be absent, hence the check; the sky is removed so that only
    // the solid background lies behind the card.
    if (engine::RenderSettings* look = engine::RenderSettings::Current()) look->skybox = nullptr;

    engine::GameObject* canvas = scene.CreateObject("SplashCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kMenuSortingOrder;
    engine::GameObject* card = Panel(canvas, "Card", true);
    // The sprite name also picks the colour: DressTree below looks it up, so the name has to be
    // set before that call.
    card->GetComponent<engine::Image>()->sprite = "ui/splash";
    Picture(card, "StripeTop", "ui/button", {0, 120}, {1280, 14});
    Label(card, "Studio", "TAVIK GAMES", {0, 40}, {1000, 120}, 96);
    Label(card, "Presents", "presents", {0, -50}, {600, 50}, 32);
    Picture(card, "StripeBottom", "ui/button", {0, -110}, {1280, 14});
    Picture(card, "BarBack", "ui/toggle_back", {0, -260}, {520, 18});
    auto* progress = card->AddComponent<SplashProgress>();
    // Has the same place and size as BarBack, so the back shows where the bar is not yet filled.
    progress->bar = Bar(card, "Bar", {0, -260}, {520, 18});
    // Starts empty, so no full bar appears before the first Update sets the amount.
    progress->bar->fillAmount = 0;
    DressTree(*canvas);

    scene.CreateObject("Splash")->AddComponent<Splash>();
}

// Creates the objects that serve the whole run, each as a separate object in the scene and none of
// them below the splash canvas. Their order here matters for the device settings, which have to
// stay first.
void BuildRunServices(engine::Scene& scene, const GameScenesOptions& options) {
    // The device tier comes first: the adverts it may switch off start later.
    scene.CreateObject("DeviceSettings")->AddComponent<TavikDeviceSettings>();
    scene.CreateObject("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
    scene.CreateObject("PlatformAnalytics")->AddComponent<PlatformAnalyticsScript>();
    scene.CreateObject("TavikAnalytics")->AddComponent<TavikAnalysisManager>();
    // The catalogue and the store are built from the same promoted games, so both describe one
    // set. If that data failed to load they are still created, only with nothing to promote.
    scene.Add(BuildPromoCatalogue(options.promotedGames));
    scene.Add(BuildPromotionStore(options.promotedGames));
    scene.Add(BuildAdOverlay());
    scene.Add(BuildSaveNotice());
}

}  // namespace

// Adds the run-wide objects ahead of the card, so the device settings object is the first one this
// function puts in the scene.
void BuildSplashScene(engine::Scene& scene, const GameScenesOptions& options) {
    BuildRunServices(scene, options);
    BuildCard(scene);
}

}  // namespace scenes
