// Hazard building: posts, arms and gantries in the container paint, the parts
// that hurt in the marker paint, so they read as the same family as the
// course's pick-ups and stand out against the road.
#include "content/track/hazard_props.h"

#include "content/track/track_meshes.h"
#include "content/track/track_path.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

#include <string>

namespace content {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

void Show(GameObject& object, engine::MeshPtr mesh, const engine::MaterialPtr& material) {
    if (material) engine::AddMeshRenderer(object, std::move(mesh), material);
}

engine::BoxCollider* Trigger(GameObject& object, Vec3 size, Vec3 center = {}) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = center;
    return box;
}

// The pendulum hangs from an arm over the centre line; the weight's lowest
// point skims the road, and the swing reaches past both edges.
void Hammer(HazardMarker& m, const HazardPlace& h, float width, const TrackStyle& style) {
    const float side = h.place.offset >= 0 ? 1.0f : -1.0f;
    const float postX = side * (width * 0.5f + 1.5f), pivotY = 9;
    GameObject* post = m.object->CreateChild("Post");
    Show(*post, MakeBoxMeshAt({0.6f, pivotY + 0.6f, 0.6f}, {postX, (pivotY + 0.6f) * 0.5f, 0}), style.container);
    Show(*post, MakeBoxMeshAt({std::abs(postX) + 0.6f, 0.5f, 0.5f}, {postX * 0.5f, pivotY + 0.3f, 0}), style.container);
    m.moving = m.object->CreateChild("Pendulum");
    m.moving->transform.SetLocalPosition({0, pivotY, 0});
    Show(*m.moving, MakeBoxMeshAt({0.3f, 6.4f, 0.3f}, {0, -3.2f, 0}), style.container);
    m.hitbox = m.moving->CreateChild("Weight");
    m.hitbox->transform.SetLocalPosition({0, -7.4f, 0});
    Trigger(*m.hitbox, {2.6f, 2.4f, 2.6f});
    Show(*m.hitbox, MakeBoxMeshAt({2.6f, 2.4f, 2.6f}, {}), style.marker);
}

// A gantry over the road with the ball under it; the ball moves along the
// object's up axis, so it falls onto the lane the layout names.
void Ball(HazardMarker& m, const HazardPlace& h, float width, const TrackStyle& style) {
    const float x = h.place.offset, top = 15.5f;
    for (float post : {-(width * 0.5f + 1), width * 0.5f + 1})
        Show(*m.object->CreateChild("Post"), MakeBoxMeshAt({0.6f, top, 0.6f}, {post, top * 0.5f, 0}), style.container);
    Show(*m.object->CreateChild("Beam"), MakeBoxMeshAt({width + 2.6f, 0.6f, 0.6f}, {0, top, 0}), style.container);
    GameObject* lane = m.object->CreateChild("Lane");
    lane->transform.SetLocalPosition({x, 0, 0});
    m.moving = lane->CreateChild("Ball");
    m.hitbox = m.moving;
    auto* sphere = m.hitbox->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.3f;
    Show(*m.hitbox, engine::MeshBuilder::Cylinder(1.3f, 2.2f, 20, engine::Axis::X), style.marker);
    Show(*m.hitbox->CreateChild("Cross"), engine::MeshBuilder::Cylinder(1.3f, 2.2f, 20, engine::Axis::Z), style.marker);
}

// Three drums on the lane; driving into them sets them off.
void Barrels(HazardMarker& m, const HazardPlace& h, const TrackStyle& style) {
    GameObject* stack = m.object->CreateChild("Drums");
    stack->transform.SetLocalPosition({h.place.offset, 0, 0});
    const float radius = 0.5f, height = 1.3f;
    const Vec3 spots[] = {{-0.6f, 0, 0}, {0.6f, 0, 0}, {0, 0, 0.9f}};
    for (int k = 0; k < 3; ++k) {
        GameObject* drum = stack->CreateChild("Drum" + std::to_string(k + 1));
        drum->transform.SetLocalPosition(spots[k] + Vec3{0, height * 0.5f, 0});
        Show(*drum, engine::MeshBuilder::Cylinder(radius, height, 16, engine::Axis::Y), style.marker);
        m.parts.push_back(drum);
    }
    m.hitbox = stack;
    Trigger(*stack, {2.4f, 2, 2.4f}, {0, 1, 0.3f});
    m.blast = stack->CreateChild("Blast");
    m.blast->transform.SetLocalPosition({0, 1, 0});
    auto* fire = m.blast->AddComponent<engine::ParticleSystem>();
    fire->loop = false;
    fire->duration = 1;
    fire->startLifetime = 1.0f;
    fire->startSpeed = 8;
    fire->startSize = 1.2f;
    fire->startColor = {1.0f, 0.5f, 0.1f, 0.9f};
    fire->emissionRate = 140;
    fire->shapeAngle = 60;
    fire->shapeRadius = 1.2f;
    m.blast->SetActive(false);
}

}  // namespace

std::vector<HazardMarker> BuildHazards(GameObject& parent, const LevelLayout& layout, const TrackStyle& style) {
    std::vector<HazardMarker> out;
    if (layout.hazards.empty()) return out;
    const TrackPath path = LayOutTrack(layout);
    if (path.samples.empty()) return out;
    GameObject* group = parent.CreateChild("Hazards");
    for (size_t i = 0; i < layout.hazards.size(); ++i) {
        const HazardPlace& h = layout.hazards[i];
        const PathSample s = SampleAt(path, layout, {h.place.piece, h.place.at, 0});
        HazardMarker m;
        m.kind = h.kind;
        m.object = group->CreateChild("Hazard" + std::to_string(i + 1) + "_" + HazardKindName(h.kind));
        m.object->transform.SetPosition(s.position);
        m.object->transform.SetRotation(Quat::LookRotation(s.forward, s.up));
        const float width = PieceWidth(layout, layout.pieces[size_t(h.place.piece)]);
        switch (h.kind) {
            case HazardKind::Hammer: Hammer(m, h, width, style); break;
            case HazardKind::Ball: Ball(m, h, width, style); break;
            case HazardKind::Barrel: Barrels(m, h, style); break;
        }
        out.push_back(m);
    }
    return out;
}

}  // namespace content
