// Ease curves of the tweening kit: each maps 0..1 time to 0..1 progress
// (Back and Elastic overshoot). Names follow the usual set, and authored
// names such as "easeInOutExpo", "InOutExpo" or "linear" are accepted.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Progress at time t (clamped to 0..1); every curve gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);
// The curve of an authored name (case-insensitive, "ease" prefix optional);
// nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
