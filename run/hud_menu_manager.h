// The in-run overlay and the one place where a run ends. Every course trigger,
// the clock and the win sequence end the run through GameOver() or
// GameComplete(); a lost run may be offered a revive first, otherwise (and
// after a win's celebration) the results screen opens.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

namespace engine {
class AudioSource;
class Image;
class Toggle;
}  // namespace engine

class HudMenuManager : public engine::Behaviour {
public:
    static inline HudMenuManager* instance = nullptr;

    engine::GameObject* gameOverMenu = nullptr;  // the results screen
    engine::AudioSource* GameMusic = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* BlackCurtain = nullptr;  // flash of the vehicle switch zones
    engine::GameObject* reviveMenu = nullptr;

    static constexpr float MAX_HEALTH = 100;
    // Health lost per hit, and restored by a health pick-up.
    static inline float Damage = 20;
    float currentHealth = MAX_HEALTH;
    engine::Image* PlayerHealth = nullptr;
    int layerMask = ~0;  // ground layers for the in-air assist's downward ray
    engine::Toggle* autoAssist = nullptr;  // on = driving assistance active
    // Drag speed multiplier of the vehicle camera's orbit mode.
    static inline float sensitivity = 1;
    engine::GameObject* CameraTutorial = nullptr;
    engine::GameObject* winScreenFx = nullptr;  // LEVEL's win celebration

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GameOver();
    void GameComplete();
    void GameOverByNoRevive();
    void Revive();

    void AddHealth(float health);
    void doDamage();
    void refreshHealth();
    void OnToggleAutoAssist();
    void FreezVehicle();

    void ShowWinScreenFx();
    void HideWinScreenFx();

private:
    void ShowResults();
};
