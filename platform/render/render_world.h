// RenderWorld: the lists of what the render system draws (renderers, cameras,
// lights, particle systems) and the static batches. Components add themselves
// when enabled and remove themselves when disabled or destroyed, so a frame
// walks only what is visible-able and an idle frame allocates nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

class Renderer;
class Camera;
class Light;
class ParticleSystem;
class StaticBatch;

class RenderWorld {
public:
    RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;
    ~RenderWorld();

    // The world of the current engine's render system, or null.
    static RenderWorld* Current();

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<std::unique_ptr<StaticBatch>>& batches() const { return batches_; }

    void Add(Renderer* r) { AddTo(renderers_, r); }
    void Remove(Renderer* r) { RemoveFrom(renderers_, r); }
    void Add(Camera* c) { AddTo(cameras_, c); }
    void Remove(Camera* c) { RemoveFrom(cameras_, c); }
    void Add(Light* l) { AddTo(lights_, l); }
    void Remove(Light* l) { RemoveFrom(lights_, l); }
    void Add(ParticleSystem* p) { AddTo(particles_, p); }
    void Remove(ParticleSystem* p) { RemoveFrom(particles_, p); }
    StaticBatch* AddBatch(std::unique_ptr<StaticBatch> batch);
    // Drops batches whose renderers are all gone (after a scene change).
    void PruneBatches();
    // Adds the enabled render components of the current engine's scenes that
    // were enabled before this world existed.
    void AdoptActiveComponents();

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);  // keeps draw order stable
    }

    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<std::unique_ptr<StaticBatch>> batches_;
};

// Keeps a component in its render world while it is enabled; used by the
// render components as a member.
template <class T>
class WorldLink {
public:
    ~WorldLink() { Leave(); }
    void Join(T* self) {
        Leave();
        world_ = RenderWorld::Current();
        self_ = self;
        if (world_) world_->Add(self);
    }
    void Leave() {
        if (world_) world_->Remove(self_);
        world_ = nullptr;
    }
    // Joins a given world (for components enabled before it existed).
    void Adopt(RenderWorld* world, T* self) {
        if (world_) return;
        world_ = world;
        self_ = self;
    }
    // The world is going away first: forget it without calling back.
    void Forget() { world_ = nullptr; }
    bool joined() const { return world_ != nullptr; }

private:
    RenderWorld* world_ = nullptr;
    T* self_ = nullptr;
};

}  // namespace engine
