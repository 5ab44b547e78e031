// The loading panel: its hints and the native advert placeholder.
#include "menus/boot/loading.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/widgets.h"

using namespace menu_widgets;

// Builds a loading panel under any parent and wires its texts and picture into the Loading
// behaviour on the same object. The hints share one position, so only one can be readable at a
// time. Without withRaceHint the race hint's handle stays null and the behaviour's hint field is
// left alone.
LoadingPopup BuildLoadingPanel(engine::GameObject* parent, const std::string& name, bool withRaceHint) {
    LoadingPopup p;
    p.root = Panel(parent, name);
    p.loading = p.root->AddComponent<Loading>();
    Label(p.root, "Title", "LOADING...", {0, 280}, {600, 70}, 48);
    p.hints = {
        Label(p.root, "Hint1", "Use nitro before a mega ramp to fly further.", {0, -260}, {1000, 60}),
        Label(p.root, "Hint2", "Collect every star on a level to earn more gold.", {0, -260}, {1000, 60}),
    };
    p.loading->hints = p.hints;
    if (withRaceHint) {
        // Kept out of the hints list and passed as an object of its own, though it takes the same
        // spot.
        p.raceHint = Label(p.root, "RaceHint", "Finish first to win the race!", {0, -260}, {1000, 60})->gameObject();
        p.loading->hint = p.raceHint;
    }
    p.nativeAdPlaceholder = Picture(p.root, "CustomNativeAd", "ui/house_ad", {0, 0}, {600, 500})->gameObject();
    p.nativeAdPlaceholder->SetActive(false);
    p.loading->CustomNativeAd = p.nativeAdPlaceholder;
    return p;
}
