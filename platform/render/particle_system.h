// ParticleSystem: simple CPU particles drawn as camera-facing squares (rain,
// nitro flames, booster sparks, dust, confetti, explosions), all of one
// system in a single draw.
//
// Particles leave from a disc of `shapeRadius` across the object's forward,
// heading forward within a cone of `shapeAngle` degrees, at `startSpeed`
// units per second, and live `startLifetime` seconds of scaled time. While
// playing, `emissionRate` particles per second are made; Emit adds some at once.
//
// The look over a particle's life: its size goes from 1 to `endSize` times its
// start size and its opacity from 1 to `endAlpha` times its start opacity;
// `drag` slows it (per second); `flutter` makes it flicker in size like a
// tumbling flake; `stretch` draws it as a streak along its motion, as long as
// the way it covers in that many seconds (rain, sparks). Speeds, sizes and
// lifetimes vary per particle by up to `randomness` of their value, and a
// non-empty `palette` gives each particle one of its colours.
//
// The draws of the scatter come from the system's own generator, seeded with
// `seed`: the look of an effect never changes the game's own random draws.
//
// The frames' steps are simulated when someone looks: Update only notes the
// step (with the object's pose and the settings of that moment), and reading
// the particles or the playing state, or any operation, first plays the noted
// steps in order. A system nobody draws or reads (a headless run) thus costs
// next to nothing, and what is read is exactly what stepping every frame
// would have made.
#pragma once

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/render_world.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/math.h"

#include <cstdint>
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
        float size = 1;   // as drawn now
        Color color;      // as drawn now
        float startSize = 1;
        float startAlpha = 1;
        float phase = 0;  // where a fluttering particle is in its flicker, radians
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

    float endSize = 1;          // size at the end of life, times the start size
    float endAlpha = 1;         // opacity at the end of life, times the start opacity
    float drag = 0;             // per second: the speed falls by e^-drag each second
    float flutter = 0;          // flicker rate of a tumbling particle, radians/s (0 = none)
    float stretch = 0;          // seconds of motion a streak spans (0 = a square)
    float randomness = 0;       // 0..1: how far speed, size and lifetime vary
    std::vector<Color> palette; // one of these per particle instead of startColor
    uint32_t seed = 1;          // of the scatter's own generator

    void Play();
    // Stops making particles; the living ones fade out unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    void Emit(int count);
    // Advances by `seconds` (Update does this with the scaled frame time).
    void Simulate(float seconds);

    bool isPlaying() const {
        CatchUp();
        return playing_ && !paused_;
    }
    bool isPaused() const { return paused_; }
    bool isEmitting() const {
        CatchUp();
        return playing_ && !paused_ && (loop || cycleTime_ < duration);
    }
    int particleCount() const {
        CatchUp();
        return int(particles_.size());
    }
    const std::vector<Particle>& particles() const {
        CatchUp();
        return particles_;
    }
    // Frames noted and not simulated yet (0 once anything is read).
    int stepsBehind() const { return int(pending_.size()); }
    // Where particle p is in the world, and where it is heading.
    Vec3 WorldPosition(const Particle& p) const;
    Vec3 WorldVelocity(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override { link_.Leave(); }
    void Update() override;

private:
    friend class RenderWorld;
    // What a step reads of the public fields, as they were when it was noted.
    struct Settings {
        float duration, startLifetime, startSpeed, startSize, gravityModifier, emissionRate;
        float shapeAngle, shapeRadius, endSize, endAlpha, drag, flutter, randomness;
        bool loop;
        int maxParticles;
        Color startColor;
        ParticleSimulationSpace simulationSpace;
        std::vector<Color> palette;
        uint32_t seed;
    };
    // The object's world pose at a step, for particles born in world space.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool valid = false;  // attached to an object
    };
    struct Step {
        float seconds;
        Pose pose;
    };
    // Beyond this many noted frames the steps are played anyway, so that a
    // system no camera shows keeps a bounded log.
    static constexpr size_t kMaxStepsBehind = 8192;

    // Plays the noted steps. The particles are only ever changed through
    // their owner, which is never a const object, so a const reader may.
    void CatchUp() const {
        if (!pending_.empty()) const_cast<ParticleSystem*>(this)->PlayNotedSteps();
    }
    void PlayNotedSteps();
    void CopySettings(Settings& to) const;
    bool SettingsAre(const Settings& s) const;
    Pose PoseNow() const;
    void Advance(float seconds, const Settings& s, const Pose& pose);
    void EmitWith(int count, const Settings& s, const Pose& pose);
    void SpawnOne(const Settings& s, const Pose& pose);
    float Next01(uint32_t seedValue);                        // the scatter's generator, [0, 1)
    float Vary(float value, float randomness, uint32_t seedValue);  // value scaled by up to -randomness

    WorldLink<ParticleSystem> link_;
    std::vector<Particle> particles_;
    std::vector<Step> pending_;
    Settings pendingSettings_{};  // of every noted step
    Settings scratch_{};          // the settings of a direct call
    bool playing_ = false;
    bool paused_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    uint32_t state_ = 0;  // the generator; 0 = not seeded yet
};

}  // namespace engine
