// Race HUD pop-ups.
#include "effects/ui_effects_controller.h"

#include "platform/runtime/game_object.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "run/check_point.h"
#include "run/run_links.h"

namespace {

// Shows the image's object and plays its authored tween, if it has one.
void PopIn(engine::Image* image) {
    if (!image) return;
    image->gameObject()->SetActive(true);
    if (auto* tween = image->gameObject()->GetComponent<engine::TweenAnimation>()) tween->DOPlayForward();
}

// The object stays active; only the tween goes back.
void PopOut(engine::Image* image) {
    if (!image) return;
    if (auto* tween = image->gameObject()->GetComponent<engine::TweenAnimation>()) tween->DOPlayBackwards();
}

}  // namespace

void UIEffectsController::OnEnable() {
    CheckPoint::OnCheckPointGetEvent.Add(this, &UIEffectsController::ShowCheckPointImage);
    jumpEvent_ = RunLinks::jumpEvent;
    if (jumpEvent_) jumpEvent_->Add(this, &UIEffectsController::ShowJumpImage);
}

void UIEffectsController::OnDisable() {
    CheckPoint::OnCheckPointGetEvent.Remove(this, &UIEffectsController::ShowCheckPointImage);
    if (jumpEvent_) jumpEvent_->Remove(this, &UIEffectsController::ShowJumpImage);
    jumpEvent_ = nullptr;
}

void UIEffectsController::ShowCheckPointImage() {
    PopIn(checkPointImage);
    Invoke(&UIEffectsController::HideCheckPoint, 0.5f);
}

void UIEffectsController::HideCheckPoint() { PopOut(checkPointImage); }

void UIEffectsController::ShowJumpImage() {
    PopIn(wowImage);
    Invoke(&UIEffectsController::HideJumpImage, 1.0f);
}

void UIEffectsController::HideJumpImage() { PopOut(wowImage); }
