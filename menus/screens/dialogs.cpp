// Stand-alone dialogs: the "no video" dialog and the results screen's rate prompt.
#include "menus/no_video_alert_dialog_manager.h"
#include "menus/rate_ui_menu_manager.h"
#include "menus/screens/menu_screens.h"
#include "menus/screens/widgets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

using namespace menu_widgets;

// Builds two dialog trees in code and returns raw pointers to their widgets, with the behaviours'
// fields already set to them. The no-video dialog is a detached tree under a canvas of its own,
// and the unique_ptr in the returned struct is its only owner here. The rate prompt is a child of
// the parent it is given. Taps reach the behaviours through pointers captured by the buttons, so a
// handler is valid only while its tree lives.
NoVideoDialog BuildNoVideoAlertDialog() {
    NoVideoDialog d;
    d.root = std::make_unique<engine::GameObject>("NoVideoDialog");
    d.root->AddComponent<engine::Canvas>()->sortingOrder = 100;
    d.root->AddComponent<engine::RectTransform>();
    engine::GameObject* box = Panel(d.root.get(), "Box", true);
    d.dialog = box->AddComponent<NoVideoAlertDialogManager>();
    Label(box, "Title", "NO VIDEO AVAILABLE", {0, 120}, {700, 70}, 40);
    d.dialog->description = Label(box, "Description", "No video is available right now. Please try again later.",
                                  {0, 10}, {680, 120});
    // The handler captures this plain pointer by value, because a reference to the local struct
    // would dangle once the function returns.
    NoVideoAlertDialogManager* dialog = d.dialog;
    d.ok = MakeButton(box, "Ok", "OK", {0, -130}, [dialog] { dialog->okButtonClicked(); });
    return d;
}

RatePrompt BuildRatePrompt(engine::GameObject* parent) {
    RatePrompt r;
    r.root = Panel(parent, "RatePrompt");
    r.prompt = r.root->AddComponent<RateUIMenuManager>();
    RateUIMenuManager* prompt = r.prompt;
    engine::GameObject* ask = Group(r.root, "UI1", {0, 0}, {760, 460});
    Label(ask, "Question", "Are you enjoying the game?", {0, 100}, {700, 80}, 36);
    r.yes = MakeButton(ask, "Yes", "YES", {-150, -100}, [prompt] { prompt->enjoyingGame(); });
    r.no = MakeButton(ask, "No", "NOT REALLY", {150, -100}, [prompt] { prompt->closeRateUs(); });
    engine::GameObject* rate = Group(r.root, "UI2", {0, 0}, {760, 460});
    Label(rate, "Question", "Please rate us on the store!", {0, 100}, {700, 80}, 36);
    r.rate = MakeButton(rate, "Rate", "RATE", {-250, -100}, [prompt] { prompt->RateUSURL(); }, {220, 80});
    r.later = MakeButton(rate, "Later", "LATER", {0, -100}, [prompt] { prompt->closeRateUs(); }, {220, 80});
    r.never = MakeButton(rate, "Never", "NEVER", {250, -100}, [prompt] { prompt->NeverShoRateUS(); }, {220, 80});
    // Both steps fill the same centred 760 by 460 area, so only one of the two groups can be
    // readable at a time.
    prompt->UI1 = ask;
    prompt->UI2 = rate;
    return r;
}
