// RunSounds: the level run's event sounds, from a scene object that watches
// the run's state rather than living inside the run's rules:
//   countdown  a beep for each of "3", "2", "1" of the race countdown and GO
//              with "GO!"; in the other modes GO when the player gets control
//   stars      a sparkle for every star counted
//   win        a fanfare the moment the run is won (the finish point)
//   lose       the sad horns when the results screen opens on a loss
//   results    the menus' tune under the results screen, whichever way the
//              run ended (the run's own tune stops at a win or a time-out),
//              and after a win from the end of the fanfare on, so the
//              celebration before the results screen is not silent
//   boosters   a whoosh when the player's vehicle enters a booster pad
// The checkpoint chime is the course controller's own pick sound, which the
// scene's sounds give a clip (AddRunSounds).
#pragma once

#include "platform/runtime/behaviour.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
}  // namespace engine

namespace sounds {

class RunSounds : public engine::Behaviour {
public:
    engine::AudioSource* cues = nullptr;      // countdown, GO, stings: real time
    engine::AudioSource* pickups = nullptr;   // stars, boosters: follow game time
    engine::AudioSource* resultsMusic = nullptr;  // looped, from the results screen's opening
    engine::GameObject* failScreen = nullptr; // the results screen's loss panel
    engine::GameObject* winScreen = nullptr;  // and its win panel

    // Counts of what sounded, for tests and tools.
    int beeps = 0, gos = 0, stars = 0, wins = 0, losses = 0, boosts = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // A booster pad reports the player's vehicle entering it.
    void OnBooster();

private:
    int lastCount_ = 0;
    int lastStars_ = 0;
    bool started_ = false;
    bool wonHeard_ = false;
    bool lossHeard_ = false;
    float fanfareEnds_ = 0;  // real seconds (Time::unscaledTime)
};

// On a booster pad: tells the run's sounds when the player's vehicle enters.
class BoosterSound : public engine::Behaviour {
public:
    RunSounds* sounds = nullptr;
    float quietSeconds = 1;  // the vehicle's several colliders enter together: one whoosh
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float quietUntil_ = -1;  // scaled game time
};

}  // namespace sounds
