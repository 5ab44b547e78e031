// One-off tweens made from code, such as the pop-in of a widget: each adds a
// TweenRunner component to its target, which animates it and removes itself
// at the end. The tween dies with its object and only runs while the object is
// active. The handle reads as null once the tween has finished or was killed.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_event.h"

namespace engine {

class GameObject;

class TweenRunner : public Behaviour {
public:
    enum class Property { LocalScale, LocalPosition, Position, LocalEulerAngles };
    Property property = Property::LocalScale;
    Vec3 from{}, to{};
    UpdateMode updateMode = UpdateMode::Scaled;
    Tween tween;
    UIEvent<> onComplete;

    void Kill();   // stops where it is and removes itself
    void Update() override;
    void Apply();
};

using TweenHandle = Weak<TweenRunner>;

namespace Tweens {
// Scales the object from `fromScale` to its current local scale.
TweenHandle ScaleFrom(GameObject& target, Vec3 fromScale, float duration, Ease ease,
                      UpdateMode mode = UpdateMode::Scaled);
TweenHandle ScaleTo(GameObject& target, Vec3 toScale, float duration, Ease ease,
                    UpdateMode mode = UpdateMode::Scaled);
TweenHandle LocalMoveTo(GameObject& target, Vec3 toPosition, float duration, Ease ease,
                        UpdateMode mode = UpdateMode::Scaled);
TweenHandle MoveTo(GameObject& target, Vec3 toPosition, float duration, Ease ease,
                   UpdateMode mode = UpdateMode::Scaled);
TweenHandle RotateTo(GameObject& target, Vec3 toEulerAngles, float duration, Ease ease,
                     UpdateMode mode = UpdateMode::Scaled);
// Stops every runner on the object where it is.
void Kill(GameObject& target);
}  // namespace Tweens

}  // namespace engine
