// The hazards of a level's layout as scene objects beside and over its road:
// a hammer on a post swinging across the road, a ball that drops onto it
// from a gantry, a stack of fuel drums on one lane. The builder makes the
// meshes and the trigger volumes that hurt; whoever assembles the level puts
// the behaviours on them (the swing, the drop, the hit).
#pragma once

#include "content/track/level_layout.h"
#include "content/track/track_builder.h"
#include "platform/runtime/game_object.h"

#include <vector>

namespace content {

struct HazardMarker {
    HazardKind kind = HazardKind::Hammer;
    engine::GameObject* object = nullptr;  // on the road's centre line, facing along it
    engine::GameObject* moving = nullptr;  // hammer: the pendulum (swings about its Z); ball: the ball
    engine::GameObject* hitbox = nullptr;  // the trigger that hurts
    std::vector<engine::GameObject*> parts;  // drums: what the blast takes away
    engine::GameObject* blast = nullptr;     // drums: the effect (switched off)
};

// Builds the layout's hazards under `parent` (the track's root).
std::vector<HazardMarker> BuildHazards(engine::GameObject& parent, const LevelLayout& layout,
                                       const TrackStyle& style);

}  // namespace content
