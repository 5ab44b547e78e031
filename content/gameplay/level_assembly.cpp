// Markers to level-run behaviours.
#include "content/gameplay/level_assembly.h"

#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"

#include <algorithm>
#include "run/check_point.h"
#include "run/finish_line_controller.h"
#include "run/finish_point_mechanism.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/mt_reset_point.h"
#include "run/opponents/enemy_creator.h"
#include "run/stars_check_point.h"
#include "vehicle/health_kit.h"

namespace gameplay {

namespace {

void AssembleCheckpoints(const content::BuiltTrack& track) {
    const auto& markers = track.checkpoints;
    for (size_t i = 0; i < markers.size(); ++i) {
        auto* cp = markers[i].object->AddComponent<CheckPoint>();
        cp->isStartPoint = markers[i].isStartPoint;
        cp->isFinishPoint = markers[i].isFinishPoint;
        cp->target = markers[i].target;
        cp->nextPoint = i + 1 < markers.size() ? markers[i + 1].object : track.winEffect;
    }
}

void AssembleStars(const content::BuiltTrack& track) {
    for (engine::GameObject* star : track.stars) {
        auto* s = star->AddComponent<StarsCheckPoint>();
        s->starModel = star->FindChild("Model");
        s->effectPosition = star->FindChild("Effect");
    }
}

// A lap race: the checker gate validates a crossing, the counting gate turns
// it into a lap; the line controller only holds the validation, so it has no
// volume of its own (the track has no fail barrier at the line).
void AssembleLapGates(const content::LevelLayout& layout, const content::BuiltTrack& track) {
    if (!track.lapChecker || !track.lapCounter) return;
    track.lapChecker->AddComponent<FinishPointMechanism>()->isfinishLineCorectChecker = true;
    track.lapCounter->AddComponent<FinishPointMechanism>();
    track.root->CreateChild("FinishLineController")->AddComponent<FinishLineController>();
    if (LevelsManager::instance) LevelsManager::instance->currentLevelsNumbersOfLaps = layout.laps;
}

// Opponents that get stuck are put back at the last checkpoint they passed.
// The markers sit beside the checkpoints, which switch themselves off when
// the player passes them.
void AssembleOpponentResets(const content::BuiltTrack& track) {
    for (const content::CheckpointMarker& m : track.checkpoints) {
        if (!m.target) continue;
        engine::GameObject* reset = track.root->CreateChild(m.object->name + "_ResetPoint");
        reset->transform.SetPositionAndRotation(m.object->transform.position(), m.object->transform.rotation());
        auto* box = reset->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        if (auto* gate = m.object->GetComponent<engine::BoxCollider>()) {
            box->size = gate->size;
            box->center = gate->center;
        }
        reset->AddComponent<MtResetPoint>()->resetTarget = &m.target->transform;
    }
}

void AssembleOpponents(const content::BuiltTrack& track, const AssemblyContext& context) {
    if (track.startPositions.empty() || track.circuits.empty() || context.opponents.empty()) return;
    auto* spawner = track.root->CreateChild("EnemyCreator")->AddComponent<EnemyCreator>();
    for (engine::GameObject* start : track.startPositions) spawner->AiSpawnPoint.push_back(&start->transform);
    spawner->wavePoints = track.circuits;
    spawner->aiCarTemplates = context.opponents;
    spawner->carsToSpawn = int(std::min(track.startPositions.size(), track.circuits.size()));
}

void AssembleHealthKits(const content::BuiltTrack& track) {
    for (engine::GameObject* kit : track.healthKits) {
        auto* h = kit->AddComponent<HealthKit>();
        h->Inner = kit->FindChild("Inner");
        h->capCollider = kit->GetComponent<engine::CapsuleCollider>();
    }
}

}  // namespace

void PrepareLevel(Level& level, const content::LevelLayout& layout) {
    level.isTimedMission = layout.isTimedMission;
    level.isSurvivalMission = layout.isSurvivalMission;
    level.time = layout.time;
    if (layout.hasStoryCamera) {
        level.storyCamera = level.gameObject()->CreateChild("StoryCamera");
        level.storyCamera->SetActive(false);
    }
}

void AssembleLevel(Level& level, const content::LevelLayout& layout, const content::BuiltTrack& track,
                   const AssemblyContext& context) {
    level.LastKnownPosition = track.spawnMarker;
    level.dancingPoint = track.dancingPoint;
    if (track.storyCamera) {
        if (level.storyCamera && level.storyCamera != track.storyCamera) engine::Destroy(level.storyCamera);
        level.storyCamera = track.storyCamera;
    }
    AssembleCheckpoints(track);
    AssembleStars(track);
    AssembleLapGates(layout, track);
    AssembleHealthKits(track);
    if (layout.mode == GAME_MODES::MULTIPLAYER) {
        AssembleOpponentResets(track);
        AssembleOpponents(track, context);
    }
}

}  // namespace gameplay
