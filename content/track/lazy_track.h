// LazyTrack: sits on a level object and builds the level's track the first
// time the object is switched on, so a gameplay scene that holds every level
// of every ladder loads without building a hundred tracks. `onBuilt` lets the
// scene's assembly attach the level-run behaviours to the new markers.
#pragma once

#include "content/track/level_layout.h"
#include "content/track/track_builder.h"
#include "platform/runtime/behaviour.h"

#include <functional>

namespace content {

class LazyTrack : public engine::Behaviour {
public:
    LevelLayout layout;
    TrackStyle style;
    std::function<void(LazyTrack&)> onBuilt;

    bool isBuilt() const { return built_; }
    const BuiltTrack& track() const { return track_; }

    void OnEnable() override;
    // Builds now if not yet built (the tools call it directly).
    void Build();

private:
    BuiltTrack track_;
    bool built_ = false;
};

}  // namespace content
