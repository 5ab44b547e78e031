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

// With a tween the object stays active and only the tween goes back (its
// start pose is the hidden one). Without one, nothing would ever take the
// badge off the screen again, so the object goes off.
void PopOut(engine::Image* image) {
    if (!image) return;
    if (auto* tween = image->gameObject()->GetComponent<engine::TweenAnimation>())
        tween->DOPlayBackwards();
    else
        image->gameObject()->SetActive(false);
}

}  // namespace

void UIEffectsController::OnEnable() {
    CheckPoint::OnCheckPointGetEvent.Add(this, &UIEffectsController::ShowCheckPointImage);
    FollowJumpEvent();
}

void UIEffectsController::OnDisable() {
    CheckPoint::OnCheckPointGetEvent.Remove(this, &UIEffectsController::ShowCheckPointImage);
    if (jumpEvent_) jumpEvent_->Remove(this, &UIEffectsController::ShowJumpImage);
    jumpEvent_ = nullptr;
}

// The jump event belongs to the stunt camera rig on the player's vehicle,
// which the vehicle manager spawns on its first frame, after the HUD was
// switched on; so the subscription is checked every frame and moves to the
// event as soon as it is linked (or relinked).
void UIEffectsController::Update() { FollowJumpEvent(); }

void UIEffectsController::FollowJumpEvent() {
    if (RunLinks::jumpEvent == jumpEvent_) return;
    if (jumpEvent_) jumpEvent_->Remove(this, &UIEffectsController::ShowJumpImage);
    jumpEvent_ = RunLinks::jumpEvent;
    if (jumpEvent_) jumpEvent_->Add(this, &UIEffectsController::ShowJumpImage);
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
