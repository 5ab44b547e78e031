// The scene's course state: where the direction arrow points and where a
// vehicle reset puts the player. The vehicle start-up sets the reset point to
// the spawn marker; every passed checkpoint moves it to its target.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

namespace engine {
class AudioSource;
}

class CheckPointController : public engine::Behaviour {
public:
    static inline CheckPointController* instance = nullptr;

    engine::GameObject* targetCheckPoint = nullptr;  // what the direction arrow points at
    engine::AudioSource* pickAudioSource = nullptr;  // sound of a passed checkpoint
    engine::GameObject* resetPoint = nullptr;        // where a vehicle reset puts the player

    void Awake() override;
    void OnDestroy() override;

    void PlayPickSound();
    // Bindable to an authored event; nothing in the run calls it.
    void setResetPoint(engine::GameObject* point);
};
