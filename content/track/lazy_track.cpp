// Builds the level's track on the first activation of its level object.
#include "content/track/lazy_track.h"

#include "platform/runtime/game_object.h"

namespace content {

void LazyTrack::OnEnable() { Build(); }

void LazyTrack::Build() {
    if (built_) return;
    built_ = true;
    BuildTrackUnder(*gameObject(), layout, style, track_);
    if (onBuilt) onBuilt(*this);
}

}  // namespace content
