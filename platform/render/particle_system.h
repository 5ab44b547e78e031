// ParticleSystem: simple CPU particles drawn as camera-facing squares (rain,
// nitro flames, booster sparks, explosions).
//
// Particles leave from a disc of `shapeRadius` across the object's forward,
// heading forward within a cone of `shapeAngle` degrees, at `startSpeed`
// units per second, and live `startLifetime` seconds of scaled time. While
// playing, `emissionRate` particles per second are made; Emit adds some at once.
#pragma once

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/render_world.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

#include <vector>

namespace engine {

enum class ParticleSimulationSpace { Local, World };

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vec3 position;  // world space, or local to the object in Local space
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  // starts playing whenever the object is activated
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards
    int maxParticles = 1000;
    float emissionRate = 10;    // particles per second
    float shapeAngle = 25;      // degrees
    float shapeRadius = 1;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    MaterialPtr material;       // null draws plain "Particles/Standard Unlit" white

    void Play();
    // Stops making particles; the living ones fade out unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    void Emit(int count);
    // Advances by `seconds` (Update does this with the scaled frame time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_ && (loop || cycleTime_ < duration); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where particle p is in the world.
    Vec3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override { link_.Leave(); }
    void Update() override;

private:
    friend class RenderWorld;
    void SpawnOne();

    WorldLink<ParticleSystem> link_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace engine
