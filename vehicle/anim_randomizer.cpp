// AnimRandomizer: hold, then start.
#include "vehicle/anim_randomizer.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"

using namespace engine;

// Start disables the animator, then has Invoke call EnableAnimation after a random delay of up to
// maxDelay; without an animator nothing is scheduled.
void AnimRandomizer::Start() {
    Animator = gameObject()->GetComponent<engine::Animator>();
    if (!Animator) return;
    Animator->SetEnabled(false);
    Invoke(&AnimRandomizer::EnableAnimation, Random::Range(0.0f, maxDelay));
}

void AnimRandomizer::EnableAnimation() {
    if (Animator) Animator->SetEnabled(true);
}
