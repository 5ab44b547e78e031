// The save notice: a short line at the foot of the screen when progress could
// not be saved ("progress not saved") or the saved progress could not be
// read. Shows the progress store's latest notice for a few real seconds
// (pause and slow motion must not keep it up), never catches a touch, and
// lives for the whole run, from the first scene on.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"

#include <memory>

namespace scenes {

class SaveNoticeScreen : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 4;  // real time

    engine::GameObject* panel = nullptr;  // the banner
    engine::Text* message = nullptr;

    void Awake() override;
    // Late, so a save made by a button this frame is told in the same frame.
    void LateUpdate() override;

private:
    int shownCount_ = 0;     // the store's noticeCount last shown
    float hideAt_ = 0;       // realtimeSinceStartup when the banner goes
};

std::unique_ptr<engine::GameObject> BuildSaveNotice();

}  // namespace scenes
