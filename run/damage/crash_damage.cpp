// Crash damage: contacts of the player's chassis judged by closing speed and
// by which way up the car is.
#include "run/damage/crash_damage.h"

#include "core/m_constants.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "run/hud_menu_manager.h"
#include "run/level.h"
#include "run/timer.h"
#include "vehicle/player_vehicle_manager.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;

namespace {
// Up-ness of the car (its up against the world's) below which it is on its
// roof, and above which it is back on its wheels.
constexpr float kOnRoof = -0.7f, kUpright = 0.3f;
// A contact normal this close to straight up is the ground, not a wall.
constexpr float kGround = 0.6f;
}  // namespace

bool CrashDamage::Live() const {
    if (!MConstants::isGameStarted || MConstants::isGameOver || !HudMenuManager::instance) return false;
    // Only the car the player drives: a parked one knocked over is nobody's loss.
    return PlayerVehicleManager::instance && PlayerVehicleManager::instance->PlayerVehicle == gameObject();
}

void CrashDamage::Hit() {
    if (engine::Time::time - lastHit_ < graceSeconds) return;
    lastHit_ = engine::Time::time;
    ++hits;
    HudMenuManager::instance->doDamage();
}

void CrashDamage::FixedUpdate() {
    // Contacts are reported after the step has resolved them; the speed that
    // hit is the one the car had going into the step.
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) before_ = body->velocity();
    // Back on its wheels for a moment: a car still rolling over is one crash.
    if (Vec3::Dot(transform().up(), Vec3::up()) > kUpright) uprightFor_ += engine::Time::deltaTime;
    else uprightFor_ = 0;
    if (uprightFor_ >= rearmSeconds) roofArmed_ = true;
}

void CrashDamage::RoofCheck(const engine::Collision& collision) {
    if (!roofArmed_ || Vec3::Dot(transform().up(), Vec3::up()) > kOnRoof) return;
    // Tipping over at walking pace is no landing: the self-righting sets it back.
    if (ClosingSpeed(collision) < roofSpeed) return;
    for (const engine::ContactPoint& c : collision.contacts)
        if (c.normal.y > kGround) {
            roofArmed_ = false;
            Hit();
            return;
        }
}

float CrashDamage::ClosingSpeed(const engine::Collision& collision) const {
    Vec3 relative = before_;
    if (collision.rigidbody) relative -= collision.rigidbody->velocity();
    if (collision.contacts.empty()) return relative.Magnitude();
    float closing = 0;
    for (const engine::ContactPoint& c : collision.contacts)
        closing = std::max(closing, std::fabs(Vec3::Dot(relative, c.normal)));
    return closing;
}

void CrashDamage::OnCollisionEnter(engine::Collision& collision) {
    if (!Live() || (collision.collider && collision.collider->isTrigger)) return;
    if (ClosingSpeed(collision) > hardImpactSpeed) Hit();
    RoofCheck(collision);
}

void CrashDamage::OnCollisionStay(engine::Collision& collision) {
    if (Live()) RoofCheck(collision);
}

void CrashDamage::OnTriggerEnter(engine::Collider& other) {
    if (!Live() || !other.gameObject()->CompareTag("FailTrigger")) return;
    // The mission flags count in the main ladder only, as the clock's do.
    const Level* level = Timer::CurrentLevel();
    if (MConstants::CurrentGameMode != GAME_MODES::LEVEL || !level || !level->isTimedMission ||
        !level->isSurvivalMission)
        return;
    Hit();
}

void CrashDamageRules::FixedUpdate() {
    if (!PlayerVehicleManager::instance) return;
    engine::GameObject* car = PlayerVehicleManager::instance->PlayerVehicle;
    if (car && !car->GetComponent<CrashDamage>()) car->AddComponent<CrashDamage>();
}
