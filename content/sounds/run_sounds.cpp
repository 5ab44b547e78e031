// The level run's event sounds.
#include "content/sounds/run_sounds.h"

#include "content/sounds/sound_set.h"
#include "core/game_modes.h"
#include "core/m_constants.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/ready_to_go.h"
#include "run/stars_check_point.h"

namespace sounds {

namespace {
// The countdown's pictures "3", "2", "1" are steps 1 to 3 of ReadyToGO's
// count as it counts up; "GO!" is step 4.
constexpr int kGoStep = 4;
}  // namespace

void RunSounds::Awake() {
    if (!cues) {
        cues = gameObject()->CreateChild("Cues")->AddComponent<engine::AudioSource>();
        cues->playOnAwake = false;
    }
    if (!resultsMusic) {
        resultsMusic = gameObject()->CreateChild("ResultsMusic")->AddComponent<engine::AudioSource>();
        resultsMusic->playOnAwake = false;
        resultsMusic->loop = true;
        resultsMusic->volume = 0.4f;
        resultsMusic->clip = GameSounds().menuMusic;
    }
    if (!pickups) {
        pickups = gameObject()->CreateChild("Pickups")->AddComponent<engine::AudioSource>();
        pickups->playOnAwake = false;
        pickups->followTimeScale = true;
    }
}

void RunSounds::Start() {
    // The level is built by now (the level manager builds it at its creation).
    for (engine::GameObject* pad : engine::FindGameObjectsWithTag("Booster"))
        if (!pad->GetComponent<BoosterSound>()) pad->AddComponent<BoosterSound>()->sounds = this;
    lastStars_ = StarsCheckPoint::starsCounter;
}

void RunSounds::Update() {
    const SoundSet& set = GameSounds();
    const int count = ReadyToGO::count;
    if (count != lastCount_) {
        if (count >= 1 && count < kGoStep) {
            cues->PlayOneShot(set.countdownBeep, 0.8f);
            ++beeps;
        } else if (count == kGoStep && !started_) {
            cues->PlayOneShot(set.go, 0.9f);
            ++gos;
            started_ = true;
        }
        lastCount_ = count;
    }
    if (MConstants::isGameStarted && !started_ && ReadyToGO::count > kGoStep) {
        cues->PlayOneShot(set.go, 0.9f);
        ++gos;
        started_ = true;
    }

    if (StarsCheckPoint::starsCounter > lastStars_) {
        pickups->PlayOneShot(set.star, 0.8f);
        ++stars;
    }
    lastStars_ = StarsCheckPoint::starsCounter;

    // A win sounds at the finish; a loss when its results show (a revive
    // offer first silences the game, and may yet turn the loss around).
    if (MConstants::isGameOver && MConstants::isPlayerWin && !wonHeard_) {
        cues->PlayOneShot(set.winSting, 1.0f);
        ++wins;
        wonHeard_ = true;
        fanfareEnds_ = engine::Time::unscaledTime + (set.winSting ? set.winSting->length() : 0);
    }
    // The run's tune stops at the finish; once the fanfare has rung out the
    // results' tune carries the celebration up to the results screen.
    const bool celebrating = wonHeard_ && MConstants::isGameOver && MConstants::isPlayerWin &&
                             engine::Time::unscaledTime >= fanfareEnds_;
    const bool failShown = failScreen && failScreen->activeInHierarchy();
    if (failShown && !lossHeard_) {
        cues->PlayOneShot(set.loseSting, 1.0f);
        ++losses;
    }
    lossHeard_ = failShown;
    const bool resultsShown = failShown || (winScreen && winScreen->activeInHierarchy()) || celebrating;
    if (resultsShown && !resultsMusic->isPlaying()) resultsMusic->Play();
    if (!resultsShown && resultsMusic->isPlaying()) resultsMusic->Stop();  // a revive or a retry
}

void RunSounds::OnBooster() {
    pickups->PlayOneShot(GameSounds().booster, 0.8f);
    ++boosts;
}

void BoosterSound::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* root = other.gameObject()->root();
    auto* vehicle = root ? root->GetComponent<engine::VehicleController>() : nullptr;
    if (!sounds || !vehicle || vehicle->aiController || engine::Time::time < quietUntil_) return;
    quietUntil_ = engine::Time::time + quietSeconds;
    sounds->OnBooster();
}

}  // namespace sounds
