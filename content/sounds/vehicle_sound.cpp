// The player's vehicle's sounds.
#include "content/sounds/vehicle_sound.h"

#include "content/sounds/sound_set.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "core/m_constants.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/nos_press.h"
#include "vehicle/player_vehicle_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sounds {

// Matches by prefix: rfind(name, 0) == 0 holds when the object's name starts with the design's
// name, so a suffix added to the object still matches. Numbers are tried upwards from 1 and the
// first hit wins, so a design name that begins another, later one would claim both.
int VehicleNumberOf(const engine::GameObject& vehicle) {
    for (int v = 1; v <= content::kVehicleCount; ++v)
        if (vehicle.name.rfind(content::VehicleDesignOf(v).name, 0) == 0) return v;
    return 0;
}

// Creates just the sources nobody has assigned yet. Follow() and the per-frame methods use all
// three without a null check, so they must exist before the first Update(). The engine loop gets
// no clip here, because Follow() picks it by vehicle.
void VehicleSound::Awake() {
    auto loopOn = [this](const char* name) {
        engine::GameObject* o = gameObject()->CreateChild(name);
        auto* s = o->AddComponent<engine::AudioSource>();
        s->loop = true;
        s->playOnAwake = false;
        s->followTimeScale = true;
        // Silent until Engine() or Tyres() sets a level, so starting a loop makes no sudden noise.
        s->volume = 0;
        return s;
    };
    if (!engineSource) engineSource = loopOn("Engine");
    if (!skidSource) {
        skidSource = loopOn("Tyres");
        skidSource->clip = GameSounds().skid;
    }
    if (!effects) {
        effects = gameObject()->CreateChild("VehicleEffects")->AddComponent<engine::AudioSource>();
        effects->playOnAwake = false;
        effects->followTimeScale = true;
    }
}

// A vehicle object that is switched off counts as none, which makes Update() stop both loops.
engine::VehicleController* VehicleSound::Watched() const {
    PlayerVehicleManager* manager = PlayerVehicleManager::instance;
    if (!manager || !manager->PlayerVehicle || !manager->PlayerVehicle->activeInHierarchy()) return nullptr;
    return manager->PlayerVehicle->GetComponent<engine::VehicleController>();
}

// Runs when the watched vehicle changes, including to none. Both loops are then left playing, and
// silence between skids comes from volume alone.
void VehicleSound::Follow(engine::VehicleController* vehicle) {
    vehicle_ = vehicle;
    airSeconds_ = 0;
    wasBoosting_ = false;
    if (!vehicle) {
        heardVehicle = 0;
        engineSource->Stop();
        skidSource->Stop();
        return;
    }
    // Start from the new vehicle's own speed and the current reset count. Swapping from a car at
    // 120 to one standing still would otherwise look like a 120 km/h drop and sound a crash.
    lastSpeed_ = vehicle->speed;
    lastResets_ = PlayerVehicleManager::instance ? PlayerVehicleManager::instance->resetCount : 0;
    heardVehicle = VehicleNumberOf(*vehicle->gameObject());
    engineSource->clip = GameSounds().EngineOf(heardVehicle).loop;
    engineSource->Play();
    skidSource->Play();
}

void VehicleSound::Update() {
    engine::VehicleController* vehicle = Watched();
    // After this, vehicle_ is what Watched() returned this frame, so an earlier vehicle's pointer
    // is compared but not dereferenced.
    if (vehicle != vehicle_) Follow(vehicle);
    if (!vehicle_) return;
    // Scaled time: the sounds' smoothing slows with a slow-motion shot as the driving does.
    const float dt = engine::Time::deltaTime;
    Engine(*vehicle_, dt);
    Tyres(*vehicle_, dt);
    Events(*vehicle_);
}

void VehicleSound::Engine(const engine::VehicleController& v, float dt) {
    const EngineVoice& voice = GameSounds().EngineOf(heardVehicle);
    const float wanted = v.canControl ? std::clamp(v.gasInput, 0.0f, 1.0f) : 0.0f;
    // Closes a tenth of the gap per frame at 60 fps. The cap at 1 stops a frame longer than a
    // sixth of a second from overshooting.
    throttle += (wanted - throttle) * std::min(1.0f, dt * 6);
    const float speedShare = std::clamp(v.speed / std::max(60.0f, v.maxSpeed), 0.0f, 1.0f);
    const bool boosting = v.boostInput > 1 && NosPress::isNos;
    const bool inAir = v.groundedWheelCount() == 0;
    float rev = 0.75f * speedShare + 0.25f * throttle;
    if (boosting) rev += 0.12f;
    if (inAir) rev += 0.2f * throttle;  // free wheels spin up
    // The ceiling is above 1 on purpose of the sum: nitro and free wheels may push pitch past
    // topPitch, while load below stops at 1 and keeps volume within fullVolume.
    rev = std::clamp(rev, 0.0f, 1.15f);
    engineSource->pitch = voice.idlePitch + (voice.topPitch - voice.idlePitch) * rev;
    const float load = std::clamp(0.6f * speedShare + 0.4f * throttle + (boosting ? 0.15f : 0.0f), 0.0f, 1.0f);
    engineSource->volume = voice.idleVolume + (voice.fullVolume - voice.idleVolume) * load;
}

void VehicleSound::Tyres(const engine::VehicleController& v, float dt) {
    float slide = 0;
    if (v.speed > 8) {
        for (engine::WheelCollider* w : v.wheels()) {
            engine::WheelHit hit;
            if (!w || !w->GetGroundHit(hit)) continue;
            // Both shares run from 0 at the onset to 1 at full scream: sideways slip from 0.3 to
            // 0.8 by default, locking from -0.5 to -0.9 forward slip.
            const float sideways = (std::fabs(hit.sidewaysSlip) - skidSlip) / 0.5f;
            const float locked = (-hit.forwardSlip - 0.5f) / 0.4f;
            slide = std::max({slide, sideways, locked});
        }
    }
    slide = std::clamp(slide, 0.0f, 1.0f);
    const float target = 0.45f * slide;
    // Quick to start, a little slower to fade, so short slides still read.
    const float rate = target > skidSource->volume ? 12.0f : 5.0f;
    skidSource->volume += (target - skidSource->volume) * std::min(1.0f, dt * rate);
    skidSource->pitch = 0.85f + 0.3f * std::clamp(v.speed / 150.0f, 0.0f, 1.0f);
}

// Compares this frame with the last, so lastResets_, lastSpeed_ and wasBoosting_ must be updated
// after their old values are read, on every frame.
void VehicleSound::Events(const engine::VehicleController& v) {
    const SoundSet& set = GameSounds();
    const float dt = engine::Time::deltaTime;
    const int resets = PlayerVehicleManager::instance ? PlayerVehicleManager::instance->resetCount : 0;
    const bool reset = resets != lastResets_;
    lastResets_ = resets;

    if (v.groundedWheelCount() == 0) {
        airSeconds_ += dt;
    } else {
        if (airSeconds_ >= landingAirSeconds && !reset) {
            effects->PlayOneShot(set.landing, std::clamp(0.45f + 0.25f * airSeconds_, 0.45f, 1.0f));
            ++landings;
        }
        airSeconds_ = 0;
    }
    // Also covers a reset that leaves the vehicle airborne: the flight is timed afresh from there.
    if (reset) airSeconds_ = 0;

    crashQuiet_ = std::max(0.0f, crashQuiet_ - dt);
    // With the default threshold a drop of 30 plays at the 0.5 floor, 60 at 0.75 and 80 or more at
    // full volume.
    if (!reset && crashQuiet_ <= 0 && lastSpeed_ - v.speed >= crashSpeedDrop) {
        effects->PlayOneShot(set.crash, std::clamp((lastSpeed_ - v.speed) / 80.0f, 0.5f, 1.0f));
        ++crashes;
        crashQuiet_ = 0.8f;
    }
    lastSpeed_ = v.speed;

    const bool boosting = v.boostInput > 1 && NosPress::isNos && v.gasInput > 0;
    if (boosting && !wasBoosting_) {
        effects->PlayOneShot(set.nitro, 0.7f);
        ++nitroBursts;
    }
    wasBoosting_ = boosting;
}

}  // namespace sounds
