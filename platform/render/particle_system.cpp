// Particle emission and motion.
#include "platform/render/particle_system.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::OnEnable() {
    link_.Join(this);
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    if (!playing_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    // A point on the disc and a direction inside the cone, in local space.
    float a = Random::Range(0.0f, 2 * Mathf::PI);
    float r = shapeRadius * std::sqrt(Random::value());
    Vec3 localPos{r * std::cos(a), r * std::sin(a), 0};
    float spread = Random::Range(0.0f, shapeAngle) * Mathf::Deg2Rad;
    float around = Random::Range(0.0f, 2 * Mathf::PI);
    Vec3 localDir{std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                  std::cos(spread)};
    Particle p;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    if (simulationSpace == ParticleSimulationSpace::World && gameObject()) {
        const Transform& t = transform();
        p.position = t.TransformPoint(localPos);
        p.velocity = t.TransformDirection(localDir) * startSpeed;
    } else {
        p.position = localPos;
        p.velocity = localDir * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || seconds <= 0) return;
    Vec3 gravity = Vec3::down() * (9.81f * gravityModifier);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    float emitting = seconds;
    if (!loop) emitting = std::max(0.0f, std::min(seconds, duration - cycleTime_));
    cycleTime_ += seconds;
    if (loop && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
    emitCarry_ += emissionRate * emitting;
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    Emit(n);
    // A finished one-shot stops playing once its last particle is gone.
    if (!loop && cycleTime_ >= duration && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::Local && gameObject())
        return transform().TransformPoint(p.position);
    return p.position;
}

}  // namespace engine
