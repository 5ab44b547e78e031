// The ease curves (the classic Penner set) and their authored names.
#include "platform/tween/ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {
// Computes eased progress from normalized time and looks curves up by name. Most families are
// written once as an "in" curve, from which Out and InOut derive the other two by mirroring;
// bounce starts from its "out" form instead. EaseValue clamps the time and settles both ends
// before choosing a curve, so the formulas only need to hold strictly between 0 and 1.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point, meeting at height 1. For t
// = 0.5 the second applies: t becomes about -0.045 and the result is about 0.766.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In/Out/InOut from one "in" curve.
template <class F>
float Out(F in, float t) { return 1 - in(1 - t); }
// Two half-size copies, the second mirrored, that meet at 0.5 because in(1) is 1. With InQuad, t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
template <class F>
float InOut(F in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// The power alone would give about 0.001 at 0, hence the separate case.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// The max keeps rounding from handing sqrt a negative number, which would give NaN.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Dips to about -0.1 near t = 0.42 before rising, so callers must accept values outside 0..1.
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A sine with a period of 0.3 under a growing power of two. At t = 1 the angle is -pi/2, so
    // the formula meets the end value of 1.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Returned exactly, so no curve's rounding leaves an animation slightly short of its ends.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return Out(InSine, t);
    case Ease::InOutSine: return InOut(InSine, t);
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out(InQuad, t);
    case Ease::InOutQuad: return InOut(InQuad, t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(InCubic, t);
    case Ease::InOutCubic: return InOut(InCubic, t);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(InQuart, t);
    case Ease::InOutQuart: return InOut(InQuart, t);
    case Ease::InQuint: return InQuint(t);
    case Ease::OutQuint: return Out(InQuint, t);
    case Ease::InOutQuint: return InOut(InQuint, t);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out(InExpo, t);
    case Ease::InOutExpo: return InOut(InExpo, t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(InCirc, t);
    case Ease::InOutCirc: return InOut(InCirc, t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(InBack, t);
    case Ease::InOutBack: return InOut(InBack, t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Out(InElastic, t);
    case Ease::InOutElastic: return InOut(InElastic, t);
    case Ease::InBounce: return InBounce(t);
    // Already the base curve; mirroring InBounce would only flip it twice.
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(InBounce, t);
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // Names must be lower case without separators, because the lookup key is reduced to that form
    // before an exact comparison.
    static const struct { const char* name; Ease ease; } kNames[] = {
        {"linear", Ease::Linear},
        {"insine", Ease::InSine}, {"outsine", Ease::OutSine}, {"inoutsine", Ease::InOutSine},
        {"inquad", Ease::InQuad}, {"outquad", Ease::OutQuad}, {"inoutquad", Ease::InOutQuad},
        {"incubic", Ease::InCubic}, {"outcubic", Ease::OutCubic}, {"inoutcubic", Ease::InOutCubic},
        {"inquart", Ease::InQuart}, {"outquart", Ease::OutQuart}, {"inoutquart", Ease::InOutQuart},
        {"inquint", Ease::InQuint}, {"outquint", Ease::OutQuint}, {"inoutquint", Ease::InOutQuint},
        {"inexpo", Ease::InExpo}, {"outexpo", Ease::OutExpo}, {"inoutexpo", Ease::InOutExpo},
        {"incirc", Ease::InCirc}, {"outcirc", Ease::OutCirc}, {"inoutcirc", Ease::InOutCirc},
        {"inback", Ease::InBack}, {"outback", Ease::OutBack}, {"inoutback", Ease::InOutBack},
        {"inelastic", Ease::InElastic}, {"outelastic", Ease::OutElastic}, {"inoutelastic", Ease::InOutElastic},
        {"inbounce", Ease::InBounce}, {"outbounce", Ease::OutBounce}, {"inoutbounce", Ease::InOutBounce},
    };
    std::string key;
    for (char c : name)
        if (c != ' ' && c != '_' && c != '-') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "Ease_In-Out Expo" becomes "easeinoutexpo", then "inoutexpo". A bare "ease" is kept and
    // matches nothing.
    if (key.rfind("ease", 0) == 0 && key != "ease") key = key.substr(4);
    for (auto& n : kNames)
        if (key == n.name) return n.ease;
    return std::nullopt;
}

}  // namespace engine
