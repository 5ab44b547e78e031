// The save notice banner.
#include "content/scenes/save_notice_screen.h"

#include "content/scenes/ui_palette.h"
#include "core/player_data_controller.h"
#include "menus/screens/widgets.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace scenes {

// Keeps the banner object across scene loads and shows the progress store's notices on it.
// LateUpdate compares the store's running count with the last one shown, turns the panel on for a
// new notice and off when its time is up. BuildSaveNotice makes the object and must set both
// `panel` and `message`, which LateUpdate uses unchecked.
void SaveNoticeScreen::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SaveNoticeScreen::LateUpdate() {
    const float now = engine::Time::realtimeSinceStartup;
    const PlayerDataController* store = PlayerDataController::Instance;
    // The count is compared, not the text, so the same message raised twice shows again. A new
    // notice also restarts the time: shown at 10 s and again at 12 s, the banner goes at 16 s.
    if (store && store->noticeCount != shownCount_) {
        shownCount_ = store->noticeCount;
        message->text = store->notice;
        hideAt_ = now + kShowSeconds;
        panel->SetActive(true);
    } else if (panel->activeSelf() && now >= hideAt_) {
        panel->SetActive(false);
    }
}

std::unique_ptr<engine::GameObject> BuildSaveNotice() {
    using namespace menu_widgets;
    auto root = std::make_unique<engine::GameObject>("SaveNotice");
    root->AddComponent<engine::RectTransform>();
    // Over the menus and the run, under a full-screen advert.
    root->AddComponent<engine::Canvas>()->sortingOrder = kAdOverlaySortingOrder - 1;
    auto* notice = root->AddComponent<SaveNoticeScreen>();

    engine::Image* box = Picture(root.get(), "Banner", "ui/popup_box", {0, -318}, {700, 56});
    box->raycastTarget = false;  // the buttons under it keep working
    notice->panel = box->gameObject();
    notice->message = Label(notice->panel, "Message", "", {0, 0}, {680, 50}, 26);
    notice->message->raycastTarget = false;
    DressTree(*root);
    // Only the panel is hidden. The script sits on the root, which stays active, so LateUpdate
    // keeps running and can show the panel again.
    notice->panel->SetActive(false);
    return root;
}

}  // namespace scenes
