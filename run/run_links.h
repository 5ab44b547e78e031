// What the level run calls in the race and stunt behaviours that are built
// separately (the opponents' spawner, the explosion controller, the stunt
// camera's jump event). Those behaviours set these links when they are
// created and clear them when they go; an empty link means "not in this
// scene", and the caller skips the call as it would for a missing object.
#pragma once

#include "platform/runtime/event.h"
#include "platform/runtime/math.h"

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct RunLinks {
    // EnemyCreator.StartAi() of LevelsManager.instance.enemyCreator.
    static inline std::function<void()> startAi;
    // The scene's explosion controller: blows the player's vehicle up.
    static inline std::function<void()> explode;
    // Cameramovement.OnJumpEvent, raised when the stunt camera sees a jump.
    static inline engine::Event* jumpEvent = nullptr;
    // CarAIControl.SetResetData(resetTarget, progressDistance, progressNum,
    // lastPosition) of the opponent whose root object is given; false when
    // that object has no opponent driver.
    static inline std::function<bool(engine::GameObject& opponent, engine::Transform* resetTarget,
                                     float progressDistance, int progressNum, engine::Vec3 lastPosition)>
        setOpponentResetData;

    static void Clear() {
        startAi = nullptr;
        explode = nullptr;
        jumpEvent = nullptr;
        setOpponentResetData = nullptr;
    }
};
