// TweenAnimation: a tween authored on a scene object: what it animates, the
// end value, duration, delay, ease and loops. The start value is the object's
// state when the tween is first played; with isFrom set, the tween instead
// jumps to the end value when the object wakes and animates back to the
// state it had then.
// Played with DOPlayForward / DOPlayBackwards / DORestart / DOPause / DOPlay.
// It advances in the object's Update, so it only runs while its object is
// active, on the clock named by updateMode.
#pragma once

#include "platform/render/color.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_event.h"

namespace engine {

class TweenAnimation : public Behaviour {
public:
    enum class Type {
        Move,            // world position
        LocalMove,       // local position
        AnchorPos,       // a widget's anchoredPosition (x, y of endValueV3)
        Scale,           // local scale
        Rotate,          // local Euler angles (degrees)
        Color,           // the Graphic's colour on the same object
        Fade,            // the Graphic's alpha, or a CanvasGroup's alpha
    };

    Type animationType = Type::Scale;
    float duration = 1;
    float delay = 0;
    Ease easeType = Ease::OutQuad;
    int loops = 1;                       // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    UpdateMode updateMode = UpdateMode::Scaled;
    bool isRelative = false;             // the end value is added to the start value
    bool isFrom = false;                 // animates from the end value to the authored state
    bool autoPlay = true;                // plays forward on its first frame
    Vec3 endValueV3{1, 1, 1};            // Move, LocalMove, AnchorPos, Scale, Rotate
    engine::Color endValueColor = engine::Color::white();  // Color
    float endValueFloat = 1;             // Fade

    UIEvent<> onPlay;
    UIEvent<> onComplete;   // reached the end playing forward
    UIEvent<> onRewind;     // reached the start playing backwards

    void DOPlay();
    void DOPlayForward();
    void DOPlayBackwards();
    void DOPause();
    void DOTogglePause();
    void DORestart();
    void DORewind();
    void DOComplete();

    bool isPlaying() const { return tween_.isPlaying(); }
    bool isBackwards() const { return tween_.isBackwards(); }
    const Tween& tween() const { return tween_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SyncSettings();
    void Apply();
    void CaptureStart();
    Tween tween_;
    Vec3 fromV3_{}, toV3_{};
    engine::Color fromColor_{}, toColor_{};
    float fromFloat_ = 0, toFloat_ = 0;
    bool captured_ = false;
};

}  // namespace engine
