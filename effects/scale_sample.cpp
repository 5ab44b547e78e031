// Pop-in scale effect.
#include "effects/scale_sample.h"

#include "platform/runtime/game_object.h"
#include "platform/tween/tweens.h"

void ScaleSample::OnEnable() {
    engine::Vec3 scale = transform().localScale();
    // Only x and y start from zero; z keeps its own scale, so depth does not animate.
    engine::Tweens::ScaleFrom(*gameObject(), engine::Vec3(0, 0, scale.z), 1.0f, engine::Ease::InOutExpo);
}
