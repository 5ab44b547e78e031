// Particle emission and motion, and the look over each particle's life.
#include "platform/render/particle_system.h"

#include "platform/runtime/game_object.h"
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

float ParticleSystem::Next01() {
    // xorshift32: small, fast and the same on every machine.
    if (state_ == 0) state_ = seed ? seed : 0x9e3779b9u;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Vary(float value) {
    if (randomness <= 0) return value;
    return value * (1 - Mathf::Clamp01(randomness) * Next01());
}

void ParticleSystem::SpawnOne() {
    // A point on the disc and a direction inside the cone, in local space.
    float a = Next01() * 2 * Mathf::PI;
    float r = shapeRadius * std::sqrt(Next01());
    Vec3 localPos{r * std::cos(a), r * std::sin(a), 0};
    float spread = Next01() * shapeAngle * Mathf::Deg2Rad;
    float around = Next01() * 2 * Mathf::PI;
    Vec3 localDir{std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                  std::cos(spread)};
    Particle p;
    p.lifetime = std::max(Vary(startLifetime), 1e-3f);
    p.startSize = p.size = Vary(startSize);
    p.color = palette.empty() ? startColor : palette[size_t(Next01() * float(palette.size())) % palette.size()];
    p.startAlpha = p.color.a;
    if (flutter > 0) p.phase = Next01() * 2 * Mathf::PI;
    float speed = Vary(startSpeed);
    if (simulationSpace == ParticleSimulationSpace::World && gameObject()) {
        const Transform& t = transform();
        p.position = t.TransformPoint(localPos);
        p.velocity = t.TransformDirection(localDir) * speed;
    } else {
        p.position = localPos;
        p.velocity = localDir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || seconds <= 0) return;
    Vec3 gravity = Vec3::down() * (9.81f * gravityModifier);
    const float slow = drag > 0 ? std::exp(-drag * seconds) : 1.0f;
    const bool aging = endSize != 1 || endAlpha != 1 || flutter > 0;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = (p.velocity + gravity * seconds) * slow;
        p.position += p.velocity * seconds;
        if (!aging) continue;
        float t = Mathf::Clamp01(p.age / p.lifetime);
        p.size = p.startSize * (1 + (endSize - 1) * t);
        if (flutter > 0) p.size *= 0.35f + 0.65f * std::fabs(std::sin(p.phase + p.age * flutter));
        p.color.a = p.startAlpha * (1 + (endAlpha - 1) * t);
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

Vec3 ParticleSystem::WorldVelocity(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::Local && gameObject())
        return transform().TransformDirection(p.velocity);
    return p.velocity;
}

}  // namespace engine
