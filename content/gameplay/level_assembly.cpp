// Markers to level-run behaviours.
#include "content/gameplay/level_assembly.h"

#include "content/effects/pickup_effects.h"
#include "content/track/hazard_props.h"
#include "content/track/lazy_track.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoints.h"
#include "run/ambience/material_controller.h"
#include "run/check_point.h"
#include "run/damage/crash_damage.h"
#include "run/hazards/falling_ball.h"
#include "run/hazards/hazard_prop.h"
#include "run/finish_line_controller.h"
#include "run/finish_point_mechanism.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/mt_reset_point.h"
#include "run/opponents/enemy_creator.h"
#include "run/opponents/opponent_tuning.h"
#include "run/stars_check_point.h"
#include "vehicle/ball_activator_trigger.h"
#include "vehicle/booster_efect.h"
#include "vehicle/camera_in_trigger.h"
#include "vehicle/camera_trigger_out.h"
#include "vehicle/explosion_controller.h"
#include "vehicle/health_kit.h"
#include "vehicle/props/rotate_arround.h"
#include "vehicle/props/rotate_go.h"
#include "vehicle/props/rotator.h"
#include "vehicle/props/sin_wave_rotation.h"
#include "vehicle/ramp_controller.h"
#include "vehicle/smooth_look_at.h"
#include "vehicle/stunt_loop_controller.h"
#include "vehicle/switch/fixed_switch_zone.h"
#include "vehicle/switch/random_switch_zone.h"

#include <algorithm>
#include <string>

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
        // The burst takes the colour the star is painted in.
        engine::Color paint{1, 0.85f, 0.15f, 1};
        if (auto* shown = s->starModel ? s->starModel->GetComponent<engine::MeshRenderer>() : nullptr)
            if (engine::MaterialPtr m = shown->sharedMaterial()) paint = m->color;
        if (s->effectPosition) content::AddStarPickEffect(*s->effectPosition, paint);
    }
}

// A lap race: the checker gate validates a crossing and takes the hurdle
// away, the counting gate turns it into a lap. The line's barrier sits between
// the two, behind the start grid: a car that meets it without having passed
// the checker has not gone round, and loses.
void AssembleLapGates(const content::LevelLayout& layout, const content::BuiltTrack& track) {
    if (!track.lapChecker || !track.lapCounter) return;
    auto* checker = track.lapChecker->AddComponent<FinishPointMechanism>();
    checker->isfinishLineCorectChecker = true;
    checker->hurdle = track.lapHurdle;
    track.lapCounter->AddComponent<FinishPointMechanism>();
    engine::GameObject* barrier = track.lapBarrier ? track.lapBarrier : track.root->CreateChild("FinishLineController");
    barrier->AddComponent<FinishLineController>()->cylinder = track.lapCylinder;
    if (LevelsManager::instance) LevelsManager::instance->currentLevelsNumbersOfLaps = layout.laps;
}

// The fuel drums by the line go up when the barrier catches a cut lap.
void AssembleExplosion(const content::BuiltTrack& track) {
    const content::ExplosionMarker& m = track.explosion;
    if (!m.object) return;
    auto* boom = m.object->AddComponent<ExplosionController>();
    boom->partsToExplode = m.drums;
    boom->partsToDeactive = m.fuses;
    boom->particle = m.blast;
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

void AssembleOpponents(const content::BuiltTrack& track, const AssemblyContext& context, int race) {
    if (track.startPositions.empty() || track.circuits.empty() || context.opponents.empty()) return;
    auto* spawner = track.root->CreateChild("EnemyCreator")->AddComponent<EnemyCreator>();
    for (engine::GameObject* start : track.startPositions) spawner->AiSpawnPoint.push_back(&start->transform);
    spawner->wavePoints = track.circuits;
    spawner->aiCarTemplates = context.opponents;
    spawner->carsToSpawn = int(std::min(track.startPositions.size(), track.circuits.size()));
    // A race to a finish line (a lap race has its gates instead): past the
    // line the opponents are done.
    for (const content::CheckpointMarker& m : track.checkpoints)
        if (m.isFinishPoint && m.object) spawner->finishLine = &m.object->transform;
    ApplyOpponentTuning(*spawner, OpponentTuningForRace(race));
}

void AssembleHealthKits(const content::BuiltTrack& track) {
    for (engine::GameObject* kit : track.healthKits) {
        auto* h = kit->AddComponent<HealthKit>();
        h->Inner = kit->FindChild("Inner");
        h->capCollider = kit->GetComponent<engine::CapsuleCollider>();
    }
}

// Each loop's volume hands its path to the car's stunt controller, which
// carries the car round; the 360° volumes around it are matched by tag.
void AssembleLoops(const content::BuiltTrack& track) {
    for (engine::GameObject* volume : track.loopVolumes)
        volume->AddComponent<StuntLoopController>()->pathScript = volume->GetComponent<engine::WaypointPath>();
}

// A jump's camera pair: the shot starts before the take-off, at a random
// placement point, and ends after the landing.
void AssembleCameraVolumes(const content::BuiltTrack& track) {
    for (engine::GameObject* in : track.cameraIn) in->AddComponent<CameraInTrigger>()->CamId = -1;
    for (engine::GameObject* out : track.cameraOut) out->AddComponent<CameraTriggerOut>();
}

void AssembleRampCameras(const content::BuiltTrack& track) {
    for (const content::RampCameraMarker& m : track.rampCameras) {
        auto* ramp = m.trigger->AddComponent<RampController>();
        ramp->camera = m.camera;
        ramp->smooth = m.camera->AddComponent<SmoothLookAt>();
        ramp->smooth->SetEnabled(false);
        m.trigger->AddComponent<RampTrigger>()->ramp = ramp;
    }
}

// The pads stretch while they are on, as if pulled forward by the boost.
void AssembleBoosters(const content::BuiltTrack& track) {
    for (engine::GameObject* pad : track.boosters) {
        auto* look = pad->AddComponent<BoosterEfect>();
        look->maxZscale = 1.4f;
        look->speed = 20;
    }
}

void AssembleSwitchZones(const content::BuiltTrack& track) {
    for (const content::SwitchZoneMarker& m : track.switchZones)
        m.zone->AddComponent<Vehicleswitcher>()->Target = &m.target->transform;
}

// A fixed zone's vehicle waits at its parking spot, held by its brakes as
// nobody controls it, until the zone hands it to the player. It stands at the
// scene's root like every vehicle, as the course volumes know a vehicle by the
// root of the collider that enters; being in the scene from the start, it is
// among the vehicles the driving controls collect when the player's spawns.
void AssembleFixedSwitchZones(const content::BuiltTrack& track, const AssemblyContext& context) {
    for (const content::FixedSwitchMarker& m : track.fixedSwitchZones) {
        const size_t v = size_t(m.vehicle - 1);
        if (m.vehicle < 1 || v >= context.vehicles.size() || !context.vehicles[v]) {
            engine::Log::Warning("Fixed switch zone \"" + m.zone->name + "\": no vehicle " +
                                 std::to_string(m.vehicle) + " to park; the zone stays off");
            m.zone->SetActive(false);
            continue;
        }
        const engine::Transform& spot = m.parking->transform;
        engine::GameObject* car = engine::Instantiate(context.vehicles[v], spot.position() + engine::Vec3(0, 1, 0),
                                                      spot.rotation());
        auto* controller = car->GetComponent<engine::VehicleController>();
        if (controller) controller->canControl = false;
        m.zone->AddComponent<VehicleSwitcher>()->currentCarController = controller;
    }
}

// Any vehicle driving through, the player's or an opponent's, lets the balls go.
void AssembleBallDrops(const content::BuiltTrack& track) {
    for (const content::BallDropMarker& m : track.ballDrops) {
        auto* release = m.trigger->AddComponent<BallActivatorTrigger>();
        for (engine::GameObject* ball : m.balls)
            if (auto* body = ball->GetComponent<engine::Rigidbody>()) release->ballsContainers.push_back(body);
    }
}

// The glow over the rails of pulsing pieces swings from amber to red and back.
void AssemblePulsingRails(const content::BuiltTrack& track) {
    for (engine::GameObject* rail : track.pulsingRails) {
        auto* rend = rail->GetComponent<engine::MeshRenderer>();
        if (!rend || rend->sharedMaterials.size() < 2 || !rend->sharedMaterials[1]) continue;
        auto* pulse = rail->AddComponent<MaterialController>();
        pulse->material1 = std::make_shared<engine::Material>(*rend->sharedMaterials[1]);
        pulse->material1->color = {1.0f, 0.7f, 0.1f, 1};
        pulse->material2 = std::make_shared<engine::Material>(*rend->sharedMaterials[1]);
        pulse->material2->color = {0.9f, 0.1f, 0.05f, 1};
        pulse->duration = 1;
        pulse->rend = rend;
    }
}

void AssembleProps(const content::BuiltTrack& track) {
    for (size_t i = 0; i < track.props.size(); ++i) {
        const content::PropMarker& m = track.props[i];
        // Neighbouring props move at slightly different rates, so a row of them is not in step.
        const float vary = 1 + 0.15f * float(i % 3);
        switch (m.kind) {
            case content::PropKind::Swing: {
                auto* swing = m.moving->AddComponent<Rotator>();
                swing->_Angle = 40;
                swing->_Period = 0.5f * vary;
                break;
            }
            case content::PropKind::Spin: m.moving->AddComponent<RotateGO>()->speed = 60 * vary; break;
            case content::PropKind::Orbit: {
                auto* orbit = m.moving->AddComponent<RotateArround>();
                orbit->target = m.pivot;
                orbit->speedMod = 45 * vary;
                break;
            }
            case content::PropKind::Sway: {
                auto* sway = m.moving->AddComponent<SinWaveRotation>();
                sway->enableVector = {0, 1, 0};
                sway->IsRandomStart = true;
                sway->speed = 2 * vary;
                break;
            }
        }
    }
}

// The hazards: the hammer swings across the road, the ball drops onto its
// lane, the drums wait. Neighbours keep different rhythms, and the phases
// follow the hazard's place, so every run of a level meets the same timing.
void AssembleHazards(Level& level, const content::LevelLayout& layout, const content::BuiltTrack& track) {
    if (layout.hazards.empty()) return;
    auto* lazy = level.gameObject()->GetComponent<content::LazyTrack>();
    const content::TrackStyle style = lazy ? lazy->style : content::TrackStyle{};
    const std::vector<content::HazardMarker> hazards = content::BuildHazards(*track.root, layout, style);
    for (size_t i = 0; i < hazards.size(); ++i) {
        const content::HazardMarker& m = hazards[i];
        auto* hurt = m.hitbox->AddComponent<HazardProp>();
        const float vary = 1 + 0.12f * float(i % 3);
        switch (m.kind) {
            case content::HazardKind::Hammer: {
                auto* swing = m.moving->AddComponent<Rotator>();
                swing->_Angle = 55;
                swing->_Period = 0.45f * vary;
                swing->_Time = 0.7f * float(i);
                break;
            }
            case content::HazardKind::Ball: {
                auto* drop = m.moving->AddComponent<FallingBall>();
                drop->phase = 1.3f * float(i);
                hurt->knock = 2;
                hurt->lift = 0;
                hurt->speedKept = 0.6f;
                break;
            }
            case content::HazardKind::Barrel:
                hurt->oneShot = true;
                hurt->parts = m.parts;
                hurt->blast = m.blast;
                hurt->knock = 1.5f;
                hurt->lift = 4;
                hurt->speedKept = 0.7f;
                break;
        }
    }
}

}  // namespace

void PrepareLevel(Level& level, const content::LevelLayout& layout) {
    level.isTimedMission = layout.isTimedMission;
    level.isSurvivalMission = layout.isSurvivalMission;
    level.time = layout.time;
    if (layout.hasStoryCamera) {
        level.missionText = layout.missionText;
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
    AssembleLoops(track);
    AssembleCameraVolumes(track);
    AssembleRampCameras(track);
    AssembleBoosters(track);
    AssembleSwitchZones(track);
    AssembleFixedSwitchZones(track, context);
    AssembleBallDrops(track);
    AssemblePulsingRails(track);
    AssembleExplosion(track);
    AssembleProps(track);
    AssembleHazards(level, layout, track);
    if (layout.hardImpacts) track.root->CreateChild("CrashDamage")->AddComponent<CrashDamageRules>();
    if (layout.mode == GAME_MODES::MULTIPLAYER) {
        AssembleOpponentResets(track);
        AssembleOpponents(track, context, layout.number);
    }
}

}  // namespace gameplay
