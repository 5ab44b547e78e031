// NosPress: button hook-up on the first frame, then the gauge every frame.
#include "vehicle/nos_press.h"

#include "platform/runtime/time.h"
#include "vehicle/nitro_kick.h"
#include "vehicle/player_vehicle_manager.h"

using namespace engine;

namespace {
// The kick of the player's vehicle, when there is one.
NitroKick* PlayerKick() {
    PlayerVehicleManager* manager = PlayerVehicleManager::instance;
    if (!manager || !manager->PlayerVehicle) return nullptr;
    return manager->PlayerVehicle->GetComponentInChildren<NitroKick>(true);
}
}  // namespace

void NosPress::Start() {
    instance = this;
    pressings = false;
    timer = pauseStart;
    if (!button) button = gameObject()->GetComponent<Button>();
    if (button) {
        downListener_ = button->onDown.AddListener([this] { PressNos(); });
        upListener_ = button->onUp.AddListener([this] { ReleaseNos(); });
    }
}

void NosPress::OnDestroy() {
    if (button && button->alive()) {
        button->onDown.RemoveListener(downListener_);
        button->onUp.RemoveListener(upListener_);
    }
    if (instance == this) instance = nullptr;
}

void NosPress::PressNos() {
    pressings = true;
    if (NitroKick* kick = PlayerKick()) kick->check = false;
}

void NosPress::ReleaseNos() {
    pressings = false;
    if (NitroKick* kick = PlayerKick()) kick->check = true;
}

void NosPress::AddFill(float amount) {
    // Kept in 0..1: past 1 the "not yet full" test would never end the refill.
    Image->fillAmount = Mathf::Clamp01(Image->fillAmount + amount);
    if (Image2) Image2->fillAmount = Image->fillAmount;
}

void NosPress::Update() {
    if (!Image) return;
    isNos = Image->fillAmount >= emptyLevel;
    if (Image->fillAmount <= emptyLevel) {
        // Let the button go as if the finger had been taken off it.
        if (button && button->isPressed()) button->OnPointerUp(button->pointerPosition(), false, false);
        pressings = false;
    }
    if (pressings) {
        AddFill(-drainPerSecond * Time::deltaTime);
        timer = pauseStart;
    } else {
        timer -= pausePerFrame;
        if (Image->fillAmount != 1 && timer <= 0) AddFill(refillPerSecond * Time::deltaTime);
    }
}
