// Every shipped level's track, down to the last bit: the physics reads each
// road and wall vertex, and the order objects are made in is the order they
// join the world, so any change to either changes how every run plays out.
// Each ladder's tracks are folded into one number; a change the game means
// to make shows the new number in the failure message, to be pasted here.
#include "content/levels/level_catalog.h"
#include "content/track/track_builder.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <vector>

using namespace content;
using engine::GameObject;

namespace {

// FNV-1a over raw bytes, so that a -0 and a +0 tell apart.
struct Fingerprint {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T> void Add(const T& v) { Bytes(&v, sizeof v); }
    template <class T> void AddAll(const std::vector<T>& v) {
        Add(v.size());
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
};

void AddMesh(Fingerprint& f, const engine::Mesh* mesh) {
    f.Add(mesh != nullptr);
    if (!mesh) return;
    f.AddAll(mesh->vertices);
    f.AddAll(mesh->normals);
    f.AddAll(mesh->uv);
    f.AddAll(mesh->triangles);
    f.Add(mesh->bounds().min);
    f.Add(mesh->bounds().max);
}

void AddObject(Fingerprint& f, const GameObject& o) {
    f.Add(o.name);
    f.Add(o.tag);
    f.Add(o.activeSelf());
    f.Add(o.transform.localPosition());
    f.Add(o.transform.localRotation());
    f.Add(o.components().size());
    for (const auto& c : o.components()) {
        f.Add(std::string(typeid(*c).name()));
        if (auto* filter = dynamic_cast<const engine::MeshFilter*>(c.get())) AddMesh(f, filter->mesh.get());
        if (auto* drawn = dynamic_cast<const engine::MeshRenderer*>(c.get())) {
            AddMesh(f, drawn->mesh.get());
            f.Add(drawn->sharedMaterials.size());
        }
        if (auto* collider = dynamic_cast<const engine::Collider*>(c.get())) {
            f.Add(collider->isTrigger);
            f.Add(collider->center);
        }
        if (auto* solid = dynamic_cast<const engine::MeshCollider*>(c.get())) {
            f.AddAll(solid->vertices);
            f.AddAll(solid->triangles);
        }
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(c.get())) f.Add(box->size);
        if (auto* body = dynamic_cast<const engine::Rigidbody*>(c.get())) {
            f.Add(body->mass);
            f.Add(body->isKinematic);
        }
    }
    f.Add(o.children().size());
    for (const auto& child : o.children()) AddObject(f, *child);
}

// Every material set, so every drawn piece (pillars included) is built.
TrackStyle FullStyle() {
    TrackStyle style;
    style.platform = std::make_shared<engine::Material>(nullptr, "Platform");
    style.container = std::make_shared<engine::Material>(nullptr, "Container");
    style.megaRamp = std::make_shared<engine::Material>(nullptr, "MegaRamp");
    style.marker = std::make_shared<engine::Material>(nullptr, "Marker");
    style.support = std::make_shared<engine::Material>(nullptr, "Support");
    return style;
}

uint64_t LadderFingerprint(GAME_MODES mode, const TrackStyle& style) {
    Fingerprint f;
    for (const LevelLayout& layout : LoadLadder(mode).levels) {
        BuiltTrack built;
        auto root = BuildTrack(layout, style, built);
        AddObject(f, *root);
        f.Add(built.colliderCount);
        f.Add(built.meshCount);
    }
    return f.value;
}

struct LadderCase {
    GAME_MODES mode;
    uint64_t drawn;    // with every material: what the game builds
    uint64_t physics;  // with none: what the headless tools build
};

}  // namespace

TEST(TrackFingerprint, EveryShippedTrackIsBuiltBitForBitAsBefore) {
    const LadderCase cases[] = {
        {GAME_MODES::FREE, 11300528559505078680ull, 13271970688304720523ull},
        {GAME_MODES::LEVEL, 5695753016440508414ull, 8017777964481947610ull},
        {GAME_MODES::STUNTMODE, 5695753016440508414ull, 8017777964481947610ull},
        {GAME_MODES::MULTIPLAYER, 17843853603182452527ull, 4811505620742011318ull},
        {GAME_MODES::CHALLENGE_MODE, 11788649404908233697ull, 2409302256830979779ull},
        {GAME_MODES::MEGARAMP, 6203479016044438047ull, 15256243325744926094ull},
    };
    for (const LadderCase& c : cases) {
        ASSERT_FALSE(LoadLadder(c.mode).levels.empty()) << "ladder " << int(c.mode);
        EXPECT_EQ(LadderFingerprint(c.mode, FullStyle()), c.drawn) << "drawn, ladder " << int(c.mode);
        EXPECT_EQ(LadderFingerprint(c.mode, TrackStyle{}), c.physics) << "physics only, ladder " << int(c.mode);
    }
}
