// Track building: one object per piece with its road (and rails), then the
// course markers and volumes, then the drive line. Everything is made on a
// detached tree so colliders read their final shapes when they join.
#include "content/track/track_builder.h"

#include "content/track/track_meshes.h"
#include "content/track/track_strips.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batching.h"
#include "platform/vehicle/waypoints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace content {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

// The rail: its wall (what a car meets) and the guard rail drawn on it.
constexpr float kRailWidth = 0.6f;
constexpr float kRailWallHeight = 1.6f;
constexpr float kRailDrawnHeight = 0.95f;
// Pillars under raised track: one every so many metres, reaching this far
// below the lowest road (into whatever lies under the track).
constexpr float kSupportEvery = 22;
constexpr float kSupportReach = 110;

struct Builder {
    const LevelLayout& layout;
    const TrackStyle& style;
    BuiltTrack& out;
    TrackPath path;
    GameObject* root = nullptr;
    std::optional<float> lowestRoad;

    engine::MeshRenderer* Show(GameObject& object, engine::MeshPtr mesh, const engine::MaterialPtr& material) {
        ++out.meshCount;
        return material ? engine::AddMeshRenderer(object, std::move(mesh), material) : nullptr;
    }

    void SolidMesh(GameObject& object, const engine::MeshPtr& mesh) {
        auto* collider = object.AddComponent<engine::MeshCollider>();
        collider->vertices = mesh->vertices;
        collider->triangles.assign(mesh->triangles.begin(), mesh->triangles.end());
        ++out.colliderCount;
    }

    // A band that is only ever met, never drawn: swept straight into its collider.
    void SolidStripOn(GameObject& object, const std::vector<Vec3>& path, float width, float thickness) {
        auto* collider = object.AddComponent<engine::MeshCollider>();
        SolidStrip(path, width, thickness, collider->vertices, collider->triangles);
        ++out.colliderCount;
    }

    engine::BoxCollider* TriggerBox(GameObject& object, Vec3 size, Vec3 center = {}) {
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        box->center = center;
        ++out.colliderCount;
        return box;
    }

    // A child placed at a pose along the road.
    GameObject* Place(GameObject& parent, const std::string& name, const PathSample& s, float lift = 0) {
        GameObject* o = parent.CreateChild(name);
        o->transform.SetPosition(s.position + s.up * lift);
        o->transform.SetRotation(Quat::LookRotation(s.forward, s.up));
        return o;
    }

    PathSample At(int piece, float at, float offset = 0) { return SampleAt(path, layout, {piece, at, offset}); }

    void Pieces() {
        for (size_t i = 0; i < layout.pieces.size(); ++i) {
            const TrackPiece& piece = layout.pieces[i];
            const PieceSpan& span = path.pieces[i];
            GameObject* o = root->CreateChild(std::string("Piece") + std::to_string(i) + "_" + PieceTypeName(piece.type));
            if (piece.type == PieceType::Gap) continue;
            bool mega = piece.type == PieceType::MegaRamp ||
                        (piece.type == PieceType::Landing && piece.rise >= 12);
            const engine::MaterialPtr& roadMaterial = mega && style.megaRamp ? style.megaRamp : style.platform;
            if (piece.type == PieceType::Loop) {
                o->transform.SetPosition(span.start);
                o->transform.SetRotation(Quat::Euler(0, span.startHeading, 0));
                // Swept through the very frames the centre line uses, so the
                // road, the drive line and the loop's waypoints agree.
                const int segments = std::max(48, int(piece.radius * 5));
                std::vector<RoadSection> sections;
                for (int k = 0; k <= segments; ++k) {
                    LoopFrame f = LoopFrameAt(layout, piece, float(k) / float(segments));
                    sections.push_back({f.position, Vec3::Cross(f.up, f.forward).Normalized(), f.up});
                }
                auto mesh = MakeSweptRoad(sections, span.width, 0.3f);
                SolidMesh(*o, mesh);
                Show(*o, mesh, roadMaterial);
                continue;
            }
            // Road and rails are in world space on an object at the origin.
            std::vector<Vec3> centre, ups;
            std::vector<Vec3> left, right, leftEdge, rightEdge;
            for (auto* line : {&centre, &ups, &left, &right, &leftEdge, &rightEdge})
                line->reserve(span.lastSample + 1 - span.firstSample);
            const float railOut = span.width * 0.5f + kRailWidth * 0.5f;
            for (size_t k = span.firstSample; k <= span.lastSample; ++k) {
                const PathSample& s = path.samples[k];
                Vec3 side = Vec3::Cross(s.up, s.forward).Normalized();
                centre.push_back(s.position);
                ups.push_back(s.up);
                left.push_back(s.position - side * railOut + s.up * kRailWallHeight);
                right.push_back(s.position + side * railOut + s.up * kRailWallHeight);
                leftEdge.push_back(s.position - side * railOut);
                rightEdge.push_back(s.position + side * railOut);
            }
            auto roadMesh = MakeStrip(centre, span.width, 0.5f);
            SolidMesh(*o, roadMesh);
            Show(*o, roadMesh, roadMaterial);
            // The rail's wall stands taller than the guard rail drawn on it, so
            // a car taken a little fast through a bend is held, not tipped over.
            for (auto* side : {&left, &right}) {
                GameObject* r = o->CreateChild(side == &left ? "RailLeft" : "RailRight");
                SolidStripOn(*r, *side, kRailWidth, kRailWallHeight + 0.5f);
                auto railMesh = MakeGuardRail(side == &left ? leftEdge : rightEdge, ups, kRailDrawnHeight);
                engine::MeshRenderer* drawn = Show(*r, railMesh, style.container);
                if (!piece.pulse) continue;
                // The glow is drawn over the rail in a slot of its own.
                if (drawn) drawn->sharedMaterials.push_back(std::make_shared<engine::Material>(*style.container));
                out.pulsingRails.push_back(r);
            }
            Supports(*o, span);
            if (piece.type == PieceType::Finish) FinishArch(*o, i);
        }
    }

    // The height of the lowest point of the whole course, found once.
    float LowestRoad() {
        if (!lowestRoad) {
            float lowest = path.samples.front().position.y;
            for (const PathSample& s : path.samples) lowest = std::min(lowest, s.position.y);
            lowestRoad = lowest;
        }
        return *lowestRoad;
    }

    // Concrete pillars with a cap across the road's underside, so raised
    // track stands on something. Levels on the ground need none.
    void Supports(GameObject& piece, const PieceSpan& span) {
        if (layout.ground || !style.support || span.lastSample <= span.firstSample) return;
        const float bottom = LowestRoad() - kSupportReach;
        auto mesh = std::make_shared<engine::Mesh>("Supports");
        const float first = path.samples[span.firstSample].distance, last = path.samples[span.lastSample].distance;
        // Evenly spaced, clear of the piece's ends (a neighbour's pillar stands there).
        const int count = std::max(1, int((last - first) / kSupportEvery));
        // A cap and a pillar for each: two boxes of 24 corners and 36 corner indices.
        mesh->vertices.reserve(size_t(count) * 2 * 24);
        mesh->normals.reserve(size_t(count) * 2 * 24);
        mesh->uv.reserve(size_t(count) * 2 * 24);
        mesh->triangles.reserve(size_t(count) * 2 * 36);
        for (int k = 0; k < count; ++k) {
            const float at = first + (last - first) * (float(k) + 0.5f) / float(count);
            size_t i = span.firstSample;
            while (i < span.lastSample && path.samples[i].distance < at) ++i;
            const PathSample& s = path.samples[i];
            const Vec3 flat = Vec3::ProjectOnPlane(s.forward, Vec3::up()).Normalized();
            const engine::Quat yaw = Quat::LookRotation(flat.SqrMagnitude() > 0 ? flat : Vec3::forward());
            const Vec3 under = s.position - s.up * 0.5f;
            AppendBox(*mesh, {span.width * 0.8f, 0.9f, 1.4f}, under - Vec3{0, 0.45f, 0}, yaw);
            const float tall = under.y - 0.9f - bottom;
            if (tall > 0.5f) AppendBox(*mesh, {1.6f, tall, 1.6f}, Vec3{under.x, bottom + tall * 0.5f, under.z}, yaw);
        }
        mesh->MarkChanged();
        Show(*piece.CreateChild("Supports"), mesh, style.support);
    }

    void FinishArch(GameObject& piece, size_t index) {
        PathSample s = At(int(index), 0.5f);
        GameObject* arch = Place(piece, "FinishArch", s);
        float w = path.pieces[index].width + 2;
        Show(*arch->CreateChild("Top"), MakeBoxMeshAt({w, 1, 1}, {0, 7, 0}), style.container);
        Show(*arch->CreateChild("Left"), MakeBoxMeshAt({1, 7, 1}, {-w * 0.5f, 3.5f, 0}), style.container);
        Show(*arch->CreateChild("Right"), MakeBoxMeshAt({1, 7, 1}, {w * 0.5f, 3.5f, 0}), style.container);
    }

    // A checkpoint's gate: a banner across the road on two posts beside it.
    void Gate(GameObject& at, float roadWidth) {
        const float half = roadWidth * 0.5f + 1.2f;
        Show(at, MakeBoxMeshAt({half * 2 + 0.6f, 0.9f, 0.4f}, {0, 6.2f, 0}), style.marker);
        auto posts = std::make_shared<engine::Mesh>("GatePosts");
        for (float side : {-1.0f, 1.0f}) AppendBox(*posts, {0.45f, 6.8f, 0.45f}, {side * half, 3.4f, 0}, Quat::identity());
        posts->MarkChanged();
        Show(*at.CreateChild("Posts"), posts, style.container);
    }

    void Checkpoints() {
        GameObject* course = root->CreateChild("CheckPoints");
        std::vector<TrackPlace> places = layout.checkpoints;
        bool lapRace = layout.laps > 0;
        // The finish stands in the middle of the last finish piece.
        if (!lapRace) {
            int finish = int(layout.pieces.size()) - 1;
            for (int i = finish; i >= 0; --i)
                if (layout.pieces[size_t(i)].type == PieceType::Finish) {
                    finish = i;
                    break;
                }
            places.push_back({finish, 0.5f, 0});
        }
        for (size_t i = 0; i < places.size(); ++i) {
            bool isFinish = !lapRace && i + 1 == places.size();
            PathSample s = At(places[i].piece, places[i].at);
            float width = path.pieces[size_t(places[i].piece)].width;
            GameObject* cp = Place(*course, isFinish ? "FinishPoint" : "CheckPoint" + std::to_string(i + 1), s);
            // Only the first volume starts armed; each passed one arms the next.
            TriggerBox(*cp, {width + 6, 10, 3}, {0, 4, 0})->SetEnabled(i == 0);
            Gate(*cp, width);
            // The target stands a little further on, where a reset puts the car.
            PathSample t = At(places[i].piece, std::min(1.0f, places[i].at + 0.08f));
            GameObject* target = Place(*course, "Target" + std::to_string(i + 1), t, 0.2f);
            target->transform.SetRotation(Quat::LookRotation(Vec3::ProjectOnPlane(t.forward, Vec3::up()).Normalized()));
            out.checkpoints.push_back({cp, target, i == 0, isFinish});
        }
        out.winEffect = course->CreateChild("WinEffect");
        out.winEffect->SetActive(false);
        PathSample end = path.samples.back();
        out.dancingPoint = Place(*root, "DancingPoint", end);
    }

    void Pickups() {
        GameObject* group = root->CreateChild("Pickups");
        for (size_t i = 0; i < layout.stars.size(); ++i) {
            const TrackPlace& p = layout.stars[i];
            GameObject* star = Place(*group, "Star" + std::to_string(i + 1), At(p.piece, p.at, p.offset), 1.5f);
            TriggerBox(*star, {3.5f, 4, 3.5f});
            GameObject* model = star->CreateChild("Model");
            Show(*model, MakeStarMesh(1.2f, 0.3f), style.marker);
            star->CreateChild("Effect")->SetActive(false);
            out.stars.push_back(star);
        }
        for (size_t i = 0; i < layout.boosters.size(); ++i) {
            const TrackPlace& p = layout.boosters[i];
            GameObject* b = Place(*group, "Booster" + std::to_string(i + 1), At(p.piece, p.at, p.offset), 0.05f);
            b->tag = "Booster";
            TriggerBox(*b, {4, 2, 6}, {0, 1, 0});
            Show(*b, MakeBoxMeshAt({4, 0.1f, 6}, {}), style.marker);
            out.boosters.push_back(b);
        }
        for (size_t i = 0; i < layout.healthKits.size(); ++i) {
            const TrackPlace& p = layout.healthKits[i];
            GameObject* kit = Place(*group, "HealthKit" + std::to_string(i + 1), At(p.piece, p.at, p.offset), 1.2f);
            auto* capsule = kit->AddComponent<engine::CapsuleCollider>();
            capsule->isTrigger = true;
            capsule->radius = 1.2f;
            capsule->height = 3;
            ++out.colliderCount;
            GameObject* inner = kit->CreateChild("Inner");
            Show(*inner, engine::MeshBuilder::Cylinder(0.8f, 0.6f, 16, engine::Axis::Z), style.marker);
            out.healthKits.push_back(kit);
        }
    }

    GameObject* Volume(GameObject& parent, const char* tag, const PathSample& s, Vec3 size) {
        GameObject* v = Place(parent, tag, s);
        v->tag = tag;
        TriggerBox(*v, size, {0, size.y * 0.5f - 1, 0});
        return v;
    }

    void StuntVolumes() {
        GameObject* group = root->CreateChild("StuntVolumes");
        for (size_t i = 0; i < layout.pieces.size(); ++i) {
            const TrackPiece& piece = layout.pieces[i];
            float w = path.pieces[i].width + 4;
            if (piece.type == PieceType::Loop) {
                // Aids off for the roll, back on once out; the loop volume guides the car round.
                out.stuntEnter.push_back(Volume(*group, "StuntEnter_360", At(int(i), 0.0f), {w, 8, 2}));
                out.stuntExit.push_back(Volume(*group, "StuntExit_360", At(int(i) + 1 < int(layout.pieces.size()) ? int(i) + 1 : int(i), i + 1 < layout.pieces.size() ? 0.3f : 1.0f), {w, 8, 2}));
                const PieceSpan& span = path.pieces[i];
                GameObject* volume = group->CreateChild("LoopVolume" + std::to_string(i));
                volume->transform.SetPosition(span.start);
                volume->transform.SetRotation(Quat::Euler(0, span.startHeading, 0));
                // The box holds the whole loop with the car on it, from a few
                // metres before its foot on the way in to a few metres onto
                // the way out, so entering and leaving bracket the guided run.
                engine::Bounds loopBounds{{}, {}};
                for (int k = 0; k <= 64; ++k) {
                    LoopFrame f = LoopFrameAt(layout, piece, float(k) / 64);
                    Vec3 right = Vec3::Cross(f.up, f.forward).Normalized();
                    for (float side : {-0.5f, 0.5f}) {
                        loopBounds.Encapsulate(f.position + right * (side * w));
                        loopBounds.Encapsulate(f.position + right * (side * w) + f.up * 3);
                    }
                }
                Vec3 size = loopBounds.size() + Vec3{0, 2, 6};
                TriggerBox(*volume, size, loopBounds.center());
                auto* route = volume->AddComponent<engine::WaypointPath>();
                auto waypoint = [&](size_t k) {
                    GameObject* wp = volume->CreateChild("Waypoint" + std::to_string(k - span.firstSample));
                    wp->transform.SetPosition(path.samples[k].position);
                    route->waypoints.push_back(&wp->transform);
                };
                for (size_t k = span.firstSample; k <= span.lastSample; k += 2) waypoint(k);
                // On along the way out, so the car leaves the loop lined up with
                // the road rather than with the loop's sideways drift.
                const float outEnd = path.samples[span.lastSample].distance + 30;
                for (size_t k = span.lastSample + 2; k < path.samples.size() && path.samples[k].distance < outEnd; k += 2)
                    waypoint(k);
                out.loopVolumes.push_back(volume);
            }
            // A jump: a ramp straight into a gap.
            bool jump = (piece.type == PieceType::Ramp) && i + 1 < layout.pieces.size() &&
                        layout.pieces[i + 1].type == PieceType::Gap;
            if (jump) {
                const TrackPiece& gap = layout.pieces[i + 1];
                out.cameraIn.push_back(Volume(*group, "CameraInTrigger", At(int(i), 0.85f), {w, 8, 2}));
                if (gap.length >= 25) out.stuntEnter.push_back(Volume(*group, "StuntEnter_360", At(int(i), 0.95f), {w, 8, 2}));
                if (i + 2 < layout.pieces.size()) {
                    out.cameraOut.push_back(Volume(*group, "CameraTriggerOut", At(int(i) + 2, 0.7f), {w, 10, 2}));
                    if (gap.length >= 25) out.stuntExit.push_back(Volume(*group, "StuntExit_360", At(int(i) + 2, 0.9f), {w, 10, 2}));
                }
            }
        }
    }

    void RampCameras() {
        GameObject* group = root->CreateChild("RampCameras");
        for (size_t i = 0; i < layout.rampCameras.size(); ++i) {
            const TrackPlace& p = layout.rampCameras[i];
            PathSample s = At(p.piece, p.at);
            float w = path.pieces[size_t(p.piece)].width + 4;
            GameObject* trigger = Place(*group, "RampTrigger" + std::to_string(i + 1), s);
            TriggerBox(*trigger, {w, 8, 2}, {0, 3, 0});
            // Beside and a little ahead, up high, so the car flies past the lens.
            PathSample c = At(p.piece, std::min(1.0f, p.at + 0.5f), w * 0.5f + 10);
            GameObject* camera = group->CreateChild("RampCamera" + std::to_string(i + 1));
            camera->transform.SetPosition(c.position + Vec3{0, 6, 0});
            camera->transform.LookAt(s.position);
            camera->AddComponent<engine::Camera>()->fieldOfView = 50;
            camera->SetActive(false);
            out.rampCameras.push_back({trigger, camera});
        }
    }

    void SwitchZones() {
        GameObject* group = root->CreateChild("SwitchZones");
        for (size_t i = 0; i < layout.switchZones.size(); ++i) {
            const TrackPlace& p = layout.switchZones[i];
            float w = path.pieces[size_t(p.piece)].width + 4;
            GameObject* zone = Place(*group, "VehicleSwitchZone" + std::to_string(i + 1), At(p.piece, p.at));
            TriggerBox(*zone, {w, 8, 3}, {0, 3, 0});
            Show(*zone, MakeBoxMeshAt({w - 2, 0.3f, 0.6f}, {0, 6, 0}), style.marker);
            // Further on along the road, so the new vehicle does not start inside the zone.
            PathSample t = At(p.piece, std::min(1.0f, p.at + 0.25f));
            GameObject* target = Place(*group, "SwitchTarget" + std::to_string(i + 1), t, 0.4f);
            target->transform.SetRotation(Quat::LookRotation(Vec3::ProjectOnPlane(t.forward, Vec3::up()).Normalized()));
            out.switchZones.push_back({zone, target});
        }
    }

    void FixedSwitchZones() {
        GameObject* group = root->CreateChild("FixedSwitchZones");
        for (size_t i = 0; i < layout.fixedSwitchZones.size(); ++i) {
            const FixedSwitchPlace& p = layout.fixedSwitchZones[i];
            float w = path.pieces[size_t(p.zone.piece)].width + 4;
            GameObject* zone = Place(*group, "FixedSwitchZone" + std::to_string(i + 1), At(p.zone.piece, p.zone.at));
            TriggerBox(*zone, {w, 8, 3}, {0, 3, 0});
            Show(*zone, MakeBoxMeshAt({w - 2, 0.3f, 0.6f}, {0, 6, 0}), style.marker);
            Show(*zone, MakeBoxMeshAt({0.4f, 6, 0.4f}, {-(w - 2) * 0.5f, 3, 0}), style.container);
            Show(*zone, MakeBoxMeshAt({0.4f, 6, 0.4f}, {(w - 2) * 0.5f, 3, 0}), style.container);
            PathSample t = At(p.park.piece, p.park.at, p.park.offset);
            GameObject* parking = Place(*group, "Parking" + std::to_string(i + 1), t, 0.3f);
            parking->transform.SetRotation(Quat::LookRotation(Vec3::ProjectOnPlane(t.forward, Vec3::up()).Normalized()));
            out.fixedSwitchZones.push_back({zone, parking, p.vehicle});
        }
    }

    // The balls hang a little further on than the volume, high beside the
    // road, so they fall past the car's side rather than onto it.
    void BallDrops() {
        GameObject* group = root->CreateChild("BallDrops");
        for (size_t i = 0; i < layout.ballDrops.size(); ++i) {
            const TrackPlace& p = layout.ballDrops[i];
            float w = path.pieces[size_t(p.piece)].width + 4;
            BallDropMarker m;
            m.trigger = Place(*group, "BallTrigger" + std::to_string(i + 1), At(p.piece, p.at));
            TriggerBox(*m.trigger, {w, 8, 3}, {0, 3, 0});
            PathSample s = At(p.piece, std::min(1.0f, p.at + 0.1f), p.offset);
            GameObject* rack = Place(*group, "BallRack" + std::to_string(i + 1), s);
            Show(*rack, MakeBoxMeshAt({0.6f, 14, 0.6f}, {0, 7, 0}), style.container);
            for (int k = 0; k < 3; ++k) {
                GameObject* ball = rack->CreateChild("Ball" + std::to_string(k + 1));
                ball->transform.SetLocalPosition({0, 15.5f + 2.6f * float(k), 0});
                ball->AddComponent<engine::SphereCollider>()->radius = 1.2f;
                ++out.colliderCount;
                auto* body = ball->AddComponent<engine::Rigidbody>();
                body->mass = 80;
                body->isKinematic = true;  // held until a vehicle drives in
                // Two crossed drums read as a ball at the distance it is seen from.
                Show(*ball, engine::MeshBuilder::Cylinder(1.2f, 2.0f, 20, engine::Axis::X), style.marker);
                Show(*ball->CreateChild("Cross"), engine::MeshBuilder::Cylinder(1.2f, 2.0f, 20, engine::Axis::Z),
                     style.marker);
                m.balls.push_back(ball);
            }
            out.ballDrops.push_back(m);
        }
    }

    // Decorations have no colliders: they swing over the void beside the road.
    void Props() {
        GameObject* group = root->CreateChild("Props");
        for (size_t i = 0; i < layout.props.size(); ++i) {
            const PropPlace& p = layout.props[i];
            PathSample s = At(p.place.piece, p.place.at, p.place.offset);
            GameObject* prop = Place(*group, std::string("Prop") + std::to_string(i + 1) + "_" + PropKindName(p.kind), s);
            PropMarker m{prop, nullptr, nullptr, p.kind};
            Show(*prop, MakeBoxMeshAt({0.6f, 10, 0.6f}, {0, 5, 0}), style.container);
            switch (p.kind) {
                case PropKind::Swing:  // a hammer hanging from the top of the post
                    m.moving = prop->CreateChild("Pendulum");
                    m.moving->transform.SetLocalPosition({0, 10, 0});
                    Show(*m.moving, MakeBoxMeshAt({0.3f, 6, 0.3f}, {0, -3, 0}), style.container);
                    Show(*m.moving->CreateChild("Weight"), MakeBoxMeshAt({2, 2, 2}, {0, -6, 0}), style.marker);
                    break;
                case PropKind::Spin:  // a fan on the top
                case PropKind::Sway:
                    m.moving = prop->CreateChild(p.kind == PropKind::Spin ? "Fan" : "Sign");
                    m.moving->transform.SetLocalPosition({0, 10, 0});
                    Show(*m.moving, MakeBoxMeshAt({7, 0.4f, 1.2f}, {}), style.marker);
                    break;
                case PropKind::Orbit:  // a ball circling the post
                    m.pivot = prop;
                    m.moving = group->CreateChild(prop->name + "_Ball");
                    m.moving->transform.SetPosition(prop->transform.position() + Vec3{4, 7, 0});
                    Show(*m.moving, MakeBoxMeshAt({1.5f, 1.5f, 1.5f}, {}), style.marker);
                    break;
            }
            out.props.push_back(m);
        }
    }

    void FailZones() {
        if (layout.ground) return;  // free drive sits on the ground: nothing to fall from
        engine::Bounds b{path.samples.front().position, path.samples.front().position};
        for (const PathSample& s : path.samples) b.Encapsulate(s.position);
        GameObject* zone = root->CreateChild("FailZone");
        zone->tag = "FailTrigger";
        // Far wider than the course: a car thrown off a jump at speed, or
        // sliding off a pillar's top, lands well away from the road, and
        // anywhere it falls it must be caught and put back.
        Vec3 size{b.size().x + 4000, 8, b.size().z + 4000};
        zone->transform.SetPosition({b.center().x, b.min.y - 12, b.center().z});
        TriggerBox(*zone, size);
        out.failZones.push_back(zone);
    }

    void Ground() {
        if (!layout.ground) return;
        engine::Bounds b{path.samples.front().position, path.samples.front().position};
        for (const PathSample& s : path.samples) b.Encapsulate(s.position);
        GameObject* ground = root->CreateChild("Ground");
        ground->transform.SetPosition({b.center().x, b.min.y - 0.5f, b.center().z});
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // Wide enough that the open ground round the course is all drivable;
        // the scenery draws the ground itself, under it and past its edges.
        box->size = {b.size().x + 1200, 1, b.size().z + 1200};
        ++out.colliderCount;
        Playground(b);
    }

    // The open ground round a course on the ground is somewhere to play:
    // kicker ramps of three sizes out on every side of the course, each
    // facing along the ground, and lines of cones to weave through between
    // them. The ramps are one mesh with one solid collider, the cones one
    // mesh, so the whole playground costs two draws.
    void Playground(const engine::Bounds& course) {
        GameObject* ground = root->CreateChild("Playground");
        const float y = course.min.y;
        auto ramps = std::make_shared<engine::Mesh>("PlaygroundRamps");
        struct Kicker { float x, z, yaw; Vec3 size; };
        const float ex = course.size().x * 0.5f + 45, ez = course.size().z * 0.5f + 45;
        const Vec3 c = course.center();
        const Kicker kickers[] = {
            {c.x - ex, c.z, 0, {8, 2.0f, 12}},     {c.x + ex, c.z, 180, {8, 3.0f, 14}},
            {c.x, c.z - ez, 90, {10, 4.5f, 20}},   {c.x, c.z + ez, 270, {8, 2.0f, 12}},
            {c.x - ex, c.z + ez, 45, {10, 3.5f, 16}}, {c.x + ex, c.z - ez, 225, {10, 3.5f, 16}},
        };
        for (const Kicker& k : kickers) {
            const engine::MeshPtr wedge = engine::MeshBuilder::Wedge(k.size);
            const Quat turn = Quat::Euler(0, k.yaw, 0);
            const Vec3 at{k.x, y + k.size.y * 0.5f, k.z};
            const int base = int(ramps->vertices.size());
            for (size_t i = 0; i < wedge->vertices.size(); ++i) {
                ramps->vertices.push_back(at + turn * wedge->vertices[i]);
                ramps->normals.push_back(turn * (i < wedge->normals.size() ? wedge->normals[i] : Vec3::up()));
                ramps->uv.push_back(i < wedge->uv.size() ? wedge->uv[i] : engine::Vec2{});
            }
            for (auto t : wedge->triangles) ramps->triangles.push_back(decltype(t)(base + int(t)));
        }
        ramps->RecalculateBounds();
        ramps->MarkChanged();
        GameObject* kickersObject = ground->CreateChild("Ramps");
        Show(*kickersObject, ramps, style.megaRamp ? style.megaRamp : style.platform);
        SolidMesh(*kickersObject, ramps);

        // Cones: slaloms across the open ground between the ramps.
        auto cones = std::make_shared<engine::Mesh>("PlaygroundCones");
        for (int line = 0; line < 4; ++line) {
            const float side = line % 2 ? 1.0f : -1.0f;
            const bool alongX = line < 2;
            for (int k = 0; k < 9; ++k) {
                const float d = (float(k) - 4) * 9;
                const float zig = (k % 2 ? 3.0f : -3.0f);
                const Vec3 at = alongX ? Vec3{c.x + d, y, c.z + side * (ez - 20) + zig}
                                       : Vec3{c.x + side * (ex - 20) + zig, y, c.z + d};
                AppendBox(*cones, {0.7f, 0.5f, 0.7f}, at + Vec3{0, 0.25f, 0}, Quat::identity());
                AppendBox(*cones, {0.4f, 0.6f, 0.4f}, at + Vec3{0, 0.8f, 0}, Quat::identity());
            }
        }
        cones->MarkChanged();
        Show(*ground->CreateChild("Cones"), cones, style.container);
    }

    void Spawn() {
        // Far enough into the first piece that the whole vehicle stands on the road.
        float firstLength = std::max(1.0f, path.pieces.front().lastSample > 0
                                               ? path.samples[path.pieces.front().lastSample].distance
                                               : 1.0f);
        PathSample s = At(0, std::min(0.5f, 8.0f / firstLength));
        out.spawnMarker = Place(*root, "LastKnownPosition", s, 0.3f);
        if (layout.hasStoryCamera) {
            GameObject* cam = root->CreateChild("StoryCamera");
            cam->transform.SetPosition(layout.storyCameraPosition);
            cam->transform.LookAt(layout.storyCameraLookAt);
            cam->AddComponent<engine::Camera>()->fieldOfView = 50;
            cam->SetActive(false);
            out.storyCamera = cam;
        }
        GameObject* starts = root->CreateChild("StartPositions");
        for (size_t i = 0; i < layout.startOffsets.size(); ++i) {
            PathSample p = s;
            Vec3 side = Vec3::Cross(s.up, s.forward).Normalized();
            p.position = s.position + side * layout.startOffsets[i];
            out.startPositions.push_back(Place(*starts, "AiSpawnPoint" + std::to_string(i + 1), p, 0.3f));
        }
        for (size_t i = 0; i < layout.circuitOffsets.size(); ++i) {
            GameObject* c = starts->CreateChild("Circuit" + std::to_string(i + 1));
            auto* circuit = c->AddComponent<engine::WaypointCircuit>();
            for (size_t k = 0; k < path.samples.size(); k += 3) {
                const PathSample& sample = path.samples[k];
                Vec3 side = Vec3::Cross(sample.up, sample.forward).Normalized();
                GameObject* wp = c->CreateChild("Waypoint" + std::to_string(k / 3));
                wp->transform.SetPosition(sample.position + side * layout.circuitOffsets[i] + sample.up * 0.5f);
                circuit->waypoints.push_back(&wp->transform);
            }
            out.circuits.push_back(circuit);
        }
    }

    void LapGates() {
        if (layout.laps <= 0) return;
        GameObject* gates = root->CreateChild("LapGates");
        int last = int(layout.pieces.size()) - 1;
        float w = path.pieces.back().width + 6;
        out.lapChecker = Place(*gates, "FinishLineChecker", At(last, 0.6f));
        TriggerBox(*out.lapChecker, {w, 10, 3}, {0, 4, 0});
        out.lapCounter = Place(*gates, "FinishLine", At(0, 0.2f));
        TriggerBox(*out.lapCounter, {w, 10, 3}, {0, 4, 0});
        Show(*out.lapCounter, MakeBoxMeshAt({w - 4, 0.3f, 0.6f}, {0, 6, 0}), style.marker);
        // The line's barrier comes after the checker and before the start
        // grid, so a lap driven round always meets the checker first, and the
        // grid (a few metres into the first piece) is never inside it: only a
        // car that reaches the line without going round touches it unvalidated.
        PathSample b = At(last, kLapBarrierAt);
        out.lapBarrier = Place(*gates, "FinishLineBarrier", b);
        TriggerBox(*out.lapBarrier, {w, 10, 3}, {0, 4, 0});
        // Shown only, with no collider: an opponent ahead of the player meets
        // it before the player's valid crossing has taken it away.
        out.lapHurdle = out.lapBarrier->CreateChild("Hurdle");
        Show(*out.lapHurdle, MakeBoxMeshAt({w - 4, 0.5f, 0.5f}, {0, 1.3f, 0}), style.marker);
        Show(*out.lapHurdle, MakeBoxMeshAt({0.5f, 1.3f, 0.5f}, {-(w - 4) * 0.5f, 0.65f, 0}), style.container);
        out.lapCylinder = out.lapBarrier->CreateChild("Cylinder");
        out.lapCylinder->transform.SetLocalPosition({(w - 2) * 0.5f, 2.5f, 0});
        Show(*out.lapCylinder, engine::MeshBuilder::Cylinder(0.5f, 5, 16, engine::Axis::Y), style.marker);
        out.closedCourse = true;
    }

    // A stand beside the road with loose drums on it; the blast throws them off.
    void Explosion() {
        if (!layout.hasExplosion) return;
        const TrackPlace& p = layout.explosion;
        PathSample s = At(p.piece, p.at, p.offset);
        GameObject* stand = Place(*root, "FuelDrums", s);
        ExplosionMarker& m = out.explosion;
        m.object = stand;
        auto* floor = stand->AddComponent<engine::BoxCollider>();
        floor->size = {5, 1, 5};
        floor->center = {0, -0.5f, 0};
        ++out.colliderCount;
        Show(*stand, MakeBoxMeshAt(floor->size, floor->center), style.container);
        const float radius = 0.45f, height = 1.3f;
        for (int k = 0; k < 4; ++k) {
            GameObject* drum = stand->CreateChild("Drum" + std::to_string(k + 1));
            drum->transform.SetLocalPosition({(k % 2 ? 0.7f : -0.7f), height * 0.5f + 0.02f, (k / 2 ? 0.7f : -0.7f)});
            auto* body = drum->AddComponent<engine::BoxCollider>();
            body->size = {radius * 2, height, radius * 2};
            ++out.colliderCount;
            drum->AddComponent<engine::Rigidbody>()->mass = 5;  // empty drums: the blast throws them high
            Show(*drum, engine::MeshBuilder::Cylinder(radius, height, 16, engine::Axis::Y), style.marker);
            m.drums.push_back(drum);
        }
        GameObject* fuse = stand->CreateChild("Fuse");
        fuse->transform.SetLocalPosition({0, height + 0.4f, 0});
        Show(*fuse, MakeBoxMeshAt({0.25f, 0.25f, 0.25f}, {}), style.marker);
        m.fuses.push_back(fuse);
        m.blast = stand->CreateChild("Blast");
        m.blast->transform.SetLocalPosition({0, 1, 0});
        auto* fire = m.blast->AddComponent<engine::ParticleSystem>();
        fire->loop = false;
        fire->duration = 1;
        fire->startLifetime = 1.2f;
        fire->startSpeed = 9;
        fire->startSize = 1.4f;
        fire->startColor = {1.0f, 0.55f, 0.1f, 0.9f};
        fire->emissionRate = 160;
        fire->shapeAngle = 60;
        fire->shapeRadius = 1.5f;
        m.blast->SetActive(false);
    }

    void DriveLine() {
        for (const PathSample& s : path.samples) {
            DrivePoint d;
            d.position = s.position;
            d.forward = s.forward;
            d.speed = s.speed;
            d.road = s.road;
            d.loop = layout.pieces[size_t(s.piece)].type == PieceType::Loop;
            d.piece = s.piece;
            out.driveLine.push_back(d);
        }
    }
};

}  // namespace

void BuildTrackUnder(GameObject& parent, const LevelLayout& layout, const TrackStyle& style, BuiltTrack& out) {
    parent.AddChild(BuildTrack(layout, style, out));
    if (!out.root || !engine::RenderWorld::Current()) return;
    // The road, its rails and pillars, the gates and arches never move:
    // merged per material they draw in a handful of calls. What swings,
    // spins, falls or is picked up keeps drawing on its own.
    std::vector<engine::MeshRenderer*> moving;
    for (const char* group : {"Pickups", "Props", "BallDrops", "FuelDrums", "LapGates"})
        if (GameObject* g = out.root->FindChild(group))
            for (engine::MeshRenderer* r : g->GetComponentsInChildren<engine::MeshRenderer>())
                if (r->enabled()) moving.push_back(r);
    for (engine::MeshRenderer* r : moving) r->SetEnabled(false);
    engine::StaticBatching::Combine(out.root);
    for (engine::MeshRenderer* r : moving) r->SetEnabled(true);
}

std::unique_ptr<GameObject> BuildTrack(const LevelLayout& layout, const TrackStyle& style, BuiltTrack& out) {
    out = BuiltTrack{};
    auto root = std::make_unique<GameObject>("Track");
    Builder b{layout, style, out, LayOutTrack(layout), root.get(), {}};
    out.root = root.get();
    if (b.path.samples.empty()) return root;
    b.Spawn();
    b.Pieces();
    b.Ground();
    b.Checkpoints();
    b.Pickups();
    b.StuntVolumes();
    b.RampCameras();
    b.SwitchZones();
    b.FixedSwitchZones();
    b.BallDrops();
    b.Props();
    b.FailZones();
    b.LapGates();
    b.Explosion();
    b.DriveLine();
    return root;
}

}  // namespace content
