// FinishConfetti: watch for the win, then fire around the vehicle and in
// front of the celebration's camera.
#include "effects/finish_confetti.h"

#include "core/m_constants.h"
#include "platform/runtime/time.h"
#include "vehicle/dance_fx.h"
#include "vehicle/player_vehicle_manager.h"

using namespace engine;

void FinishConfetti::Burst(Vec3 at, Vec3 up, float speed, float radius) {
    if (!confetti) return;
    confetti->startSpeed = speed;
    confetti->shapeRadius = radius;
    Vec3 side = Vec3::Cross(up, Vec3::forward());
    if (side.Magnitude() < 1e-3f) side = Vec3::right();
    confetti->transform().SetPositionAndRotation(at, Quat::LookRotation(up, side.Normalized()));
    confetti->Emit(burst);
    ++bursts;
}

void FinishConfetti::Update() {
    PlayerVehicleManager* vehicles = PlayerVehicleManager::instance;
    // Only a run seen under way can be won here: the flags may still hold
    // the last run's end on the scene's first frame.
    if (!MConstants::isGameOver) armed_ = true;
    const bool won = armed_ && MConstants::isPlayerWin && MConstants::isGameOver;
    if (!won) {
        won_ = showered_ = false;
        return;
    }
    GameObject* car = vehicles ? vehicles->PlayerVehicle : nullptr;
    if (!won_) {
        won_ = true;
        sinceWin_ = 0;
        if (car && car->activeInHierarchy()) Burst(car->transform.position() + Vec3::up() * 1.5f, Vec3::up(), shotSpeed, 1.2f);
        return;
    }
    const float before = sinceWin_;
    sinceWin_ += Time::deltaTime;
    if (before < secondBurstDelay && sinceWin_ >= secondBurstDelay && car && car->activeInHierarchy())
        Burst(car->transform.position() + car->transform.forward() * 3 + Vec3::up() * 1.5f, Vec3::up(), shotSpeed, 1.2f);
    GameObject* camera = vehicles && vehicles->DanceFx ? vehicles->DanceFx->fxCamera : nullptr;
    if (!showered_ && camera && camera->activeInHierarchy()) {
        showered_ = true;
        const Transform& eye = camera->transform;
        // A wide, slow shower that drifts down through the shot.
        Burst(eye.position() + eye.forward() * 6 + Vec3::up() * 4, Vec3::down(), 0.5f, 5);
    }
}
