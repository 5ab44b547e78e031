// Particle emission and motion, and the look over each particle's life.
#include "platform/render/particle_system.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Runs particles lazily: Update only notes each time step, with the pose if one is needed, and
// PlayNotedSteps later feeds the noted steps to Advance. Advance ages, moves and removes
// particles, then emits new ones through EmitWith and SpawnOne. Calls that change the playing
// state or the particles catch up first, so random draws and cycle time keep the order they would
// have had if every step had run at once.
void ParticleSystem::OnEnable() {
    link_.Join(this);
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float seconds = Time::deltaTime;
    // A step would change nothing: paused (pausing plays the noted steps
    // first, so none of them was paused), no time, or idle and empty.
    if (paused_ || seconds <= 0) return;
    if (pending_.empty() && !playing_ && particles_.empty()) return;
    // All noted steps share one copy of the settings, so they are played with the old values
    // before a changed field is copied. The size limit keeps the list from growing without end.
    if (!pending_.empty() && (!SettingsAre(pendingSettings_) || pending_.size() >= kMaxStepsBehind)) CatchUp();
    if (pending_.empty()) CopySettings(pendingSettings_);
    Step step{seconds, {}};
    // Only an emitting step reads the pose, and a stopped system never
    // starts again by itself.
    if (playing_ && simulationSpace == ParticleSimulationSpace::World) step.pose = PoseNow();
    pending_.push_back(step);
}

void ParticleSystem::Play() {
    CatchUp();
    // Only a start from stopped resets the cycle; Play on a paused system resumes where it was.
    if (!playing_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
    paused_ = false;
}

// Without clear, living particles stay and finish their lives, which is why the pause is lifted
// too.
void ParticleSystem::Stop(bool clear) {
    CatchUp();
    playing_ = false;
    paused_ = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    CatchUp();
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    CatchUp();  // the steps still draw from the generator and move the cycle
    particles_.clear();
}

// Works on a stopped or paused system as well, since it does not go through Advance; maxParticles
// still applies.
void ParticleSystem::Emit(int count) {
    CatchUp();
    CopySettings(scratch_);
    EmitWith(count, scratch_, PoseNow());
}

// Takes the whole time as one step, so particles born in it start at age 0. Does nothing while
// paused.
void ParticleSystem::Simulate(float seconds) {
    CatchUp();
    CopySettings(scratch_);
    Advance(seconds, scratch_, PoseNow());
}

void ParticleSystem::PlayNotedSteps() {
    // Steps are played one by one, not summed, because motion and emission depend on their
    // lengths.
    for (const Step& step : pending_) Advance(step.seconds, pendingSettings_, step.pose);
    pending_.clear();
}

void ParticleSystem::CopySettings(Settings& to) const {
    to.duration = duration;
    to.startLifetime = startLifetime;
    to.startSpeed = startSpeed;
    to.startSize = startSize;
    to.gravityModifier = gravityModifier;
    to.emissionRate = emissionRate;
    to.shapeAngle = shapeAngle;
    to.shapeRadius = shapeRadius;
    to.endSize = endSize;
    to.endAlpha = endAlpha;
    to.drag = drag;
    to.flutter = flutter;
    to.randomness = randomness;
    to.loop = loop;
    to.maxParticles = maxParticles;
    to.startColor = startColor;
    to.simulationSpace = simulationSpace;
    to.palette.assign(palette.begin(), palette.end());  // keeps its storage
    to.seed = seed;
}

// Must compare every field that CopySettings copies; a field left out could change without the
// noted steps being played first.
bool ParticleSystem::SettingsAre(const Settings& s) const {
    return s.duration == duration && s.startLifetime == startLifetime && s.startSpeed == startSpeed &&
           s.startSize == startSize && s.gravityModifier == gravityModifier && s.emissionRate == emissionRate &&
           s.shapeAngle == shapeAngle && s.shapeRadius == shapeRadius && s.endSize == endSize &&
           s.endAlpha == endAlpha && s.drag == drag && s.flutter == flutter && s.randomness == randomness &&
           s.loop == loop && s.maxParticles == maxParticles && s.startColor == startColor &&
           s.simulationSpace == simulationSpace && s.palette == palette && s.seed == seed;
}

ParticleSystem::Pose ParticleSystem::PoseNow() const {
    Pose pose;
    if (!gameObject()) return pose;
    const Transform& t = transform();
    pose.position = t.position();
    pose.rotation = t.rotation();
    pose.scale = t.lossyScale();
    pose.valid = true;
    return pose;
}

// Particles over the limit are dropped, not owed to a later step.
void ParticleSystem::EmitWith(int count, const Settings& s, const Pose& pose) {
    for (int i = 0; i < count && int(particles_.size()) < s.maxParticles; ++i) SpawnOne(s, pose);
}

float ParticleSystem::Next01(uint32_t seedValue) {
    // xorshift32: small, fast and the same on every machine.
    if (state_ == 0) state_ = seedValue ? seedValue : 0x9e3779b9u;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float(state_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Vary(float value, float randomnessValue, uint32_t seedValue) {
    if (randomnessValue <= 0) return value;
    // Only ever reduces the value: 10 with randomness 0.4 and a draw of 0.5 gives 8. Zero
    // randomness returns earlier and uses up no draw.
    return value * (1 - Mathf::Clamp01(randomnessValue) * Next01(seedValue));
}

void ParticleSystem::SpawnOne(const Settings& s, const Pose& pose) {
    // A point on the disc and a direction inside the cone, in local space.
    float a = Next01(s.seed) * 2 * Mathf::PI;
    // The square root spreads points evenly over the disc's area; a plain draw would crowd them at
    // the centre.
    float r = s.shapeRadius * std::sqrt(Next01(s.seed));
    Vec3 localPos{r * std::cos(a), r * std::sin(a), 0};
    float spread = Next01(s.seed) * s.shapeAngle * Mathf::Deg2Rad;
    float around = Next01(s.seed) * 2 * Mathf::PI;
    Vec3 localDir{std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                  std::cos(spread)};
    Particle p;
    // The lower limit keeps the division by lifetime in Advance valid.
    p.lifetime = std::max(Vary(s.startLifetime, s.randomness, s.seed), 1e-3f);
    p.startSize = p.size = Vary(s.startSize, s.randomness, s.seed);
    p.color = s.palette.empty() ? s.startColor
                                : s.palette[size_t(Next01(s.seed) * float(s.palette.size())) % s.palette.size()];
    p.startAlpha = p.color.a;
    if (s.flutter > 0) p.phase = Next01(s.seed) * 2 * Mathf::PI;
    float speed = Vary(s.startSpeed, s.randomness, s.seed);
    // World particles are placed once and then no longer follow the object. Scale affects their
    // position but not their speed.
    if (s.simulationSpace == ParticleSimulationSpace::World && pose.valid) {
        // As Transform::TransformPoint and TransformDirection, from the pose of the step.
        p.position = pose.position + pose.rotation * Vec3::Scale(pose.scale, localPos);
        p.velocity = (pose.rotation * localDir) * speed;
    } else {
        p.position = localPos;
        p.velocity = localDir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Advance(float seconds, const Settings& s, const Pose& pose) {
    if (paused_ || seconds <= 0) return;
    Vec3 gravity = Vec3::down() * (9.81f * s.gravityModifier);
    // Exponential decay makes the drag independent of step length: two half-second steps slow a
    // particle as much as one full second.
    const float slow = s.drag > 0 ? std::exp(-s.drag * seconds) : 1.0f;
    const bool aging = s.endSize != 1 || s.endAlpha != 1 || s.flutter > 0;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity is updated before position, so the move already includes this step's gravity.
        // Local particles fall along the object's own down axis.
        p.velocity = (p.velocity + gravity * seconds) * slow;
        p.position += p.velocity * seconds;
        if (!aging) continue;
        float t = Mathf::Clamp01(p.age / p.lifetime);
        // Linear over life: start size 2 and endSize 0.5 give 1.5 at half life.
        p.size = p.startSize * (1 + (s.endSize - 1) * t);
        if (s.flutter > 0) p.size *= 0.35f + 0.65f * std::fabs(std::sin(p.phase + p.age * s.flutter));
        p.color.a = p.startAlpha * (1 + (s.endAlpha - 1) * t);
    }
    // Removal comes before emission, so the freed places count towards maxParticles in this same
    // step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    float emitting = seconds;
    // A one-shot emits only for the part of the step inside its duration: with duration 1 and
    // cycle time 0.9, a step of 0.25 emits for 0.1.
    if (!s.loop) emitting = std::max(0.0f, std::min(seconds, s.duration - cycleTime_));
    cycleTime_ += seconds;
    if (s.loop && s.duration > 0) cycleTime_ = std::fmod(cycleTime_, s.duration);
    // The fraction is carried over so low rates still emit: at 0.4 particles a step, the third
    // step reaches 1.2, emits one and keeps 0.2.
    emitCarry_ += s.emissionRate * emitting;
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    EmitWith(n, s, pose);
    // A finished one-shot stops playing once its last particle is gone.
    if (!s.loop && cycleTime_ >= s.duration && particles_.empty()) playing_ = false;
}

// Local particles are converted on reading, so they follow the object as it moves; world particles
// are returned as stored.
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
