// Autopilot decisions, once per frame from the vehicle's pose and speed.
#include "content/autopilot/autopilot.h"

#include "platform/physics/rigidbody.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/drive_buttons.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec3;

namespace {
// Presses made by the bot use pointer ids no finger ever gets.
constexpr int kBotPointer = 2000;
constexpr float kBrakeDecel = 5.0f;  // m/s^2 the bot counts on when planning to slow down
}  // namespace

const DrivePoint& Autopilot::Point(size_t i) const {
    const auto& r = *route;
    return r[closedRoute ? i % r.size() : std::min(i, r.size() - 1)];
}

size_t Autopilot::FindProgress(size_t from, size_t window) const {
    const std::vector<DrivePoint>& r = *route;
    const size_t n = r.size();
    Vec3 at = car->gameObject()->transform.position();
    size_t best = from;
    float bestDistance = 1e30f;
    size_t end = closedRoute ? from + window : std::min(n, from + window);
    // The points are walked by their place in the list (wrapping on a lap
    // course), the same points Point() gives without working each one out.
    size_t k = closedRoute ? from % n : from;
    for (size_t i = from; i < end; ++i, k = k + 1 == n ? 0 : k + 1) {
        float d = (r[k].position - at).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (window < n) return best;
    // Locating from scratch on a course that passes near itself: the earliest
    // point about as near as the nearest is where the course goes on from.
    float limit = std::sqrt(bestDistance) + 3;
    for (size_t i = 0; i < best; ++i)
        if (Vec3::Distance(Point(i).position, at) < limit) return i;
    return best;
}

float Autopilot::WantedSpeed(float speed) const {
    const std::vector<DrivePoint>& r = *route;
    const size_t n = r.size();
    float cruise = car->maxSpeed * skill.cruiseShare;
    float wanted = cruise;
    // Look as far ahead as it takes to slow from this speed, plus a margin.
    float v = speed / 3.6f;
    float horizon = v * v / (2 * kBrakeDecel) + 15;
    float travelled = 0;
    // The run-out past the finish line is for stopping, not for the run.
    const bool skipRunOut = !closedRoute && skill.throughTheLine;
    const int finishPiece = r.back().piece;
    size_t k = closedRoute ? progress_ % n : progress_;  // where point i lies in the list
    for (size_t i = progress_; travelled < horizon; ++i, k = k + 1 == n ? 0 : k + 1) {
        if (!closedRoute && i >= n) break;
        const DrivePoint& p = r[k];
        if (i > progress_) travelled += table_.fromPrevious(k);
        if (p.speed <= 0) continue;
        if (skipRunOut && p.piece == finishPiece) continue;
        // The speed allowed here, given the room left to slow down to the point's advice.
        float room = std::max(0.0f, travelled - 8);
        float advice = p.speed * (table_.bends(k) ? skill.bendShare : skill.adviceShare) / 3.6f;
        float allowed = 3.6f * std::sqrt(advice * advice + 2 * kBrakeDecel * room);
        wanted = std::min(wanted, allowed);
        if (closedRoute && i > progress_ + n) break;
    }
    return std::max(wanted, 25.0f);
}

bool Autopilot::StraightAhead(float metres) const {
    const std::vector<DrivePoint>& r = *route;
    const size_t n = r.size();
    Vec3 f = Point(progress_).forward;
    float travelled = 0;
    size_t k = closedRoute ? progress_ % n : progress_;
    for (size_t i = progress_ + 1; travelled < metres; ++i) {
        if (!closedRoute && i >= n) return false;
        k = k + 1 == n ? 0 : k + 1;
        const DrivePoint& p = r[k];
        travelled += table_.fromPrevious(k);
        if (p.speed > 0 || !p.road || Vec3::Dot(p.forward, f) < 0.985f) return false;
    }
    return true;
}

void Autopilot::Decide(std::array<bool, ControlCount>& press) {
    engine::Transform& t = car->gameObject()->transform;
    Vec3 at = t.position();
    progress_ = located_ ? FindProgress(progress_, 40) : FindProgress(0, route->size());
    located_ = true;
    const DrivePoint& here = Point(progress_);

    // Recovery first: fallen below the road, upside down, or stuck.
    float dt = engine::Time::deltaTime;
    if (at.y < here.position.y - fallDepth && here.road) return Reset();
    upsideDownTime_ = t.up().y < 0.2f && !here.loop ? upsideDownTime_ + dt : 0;
    if (upsideDownTime_ > upsideDownSeconds) return Reset();
    // Standing with the controls hidden (the race countdown) is waiting, not being stuck.
    const bool controlsShown = driveButtons->gasButton && driveButtons->gasButton->isActiveAndEnabled();
    slowTime_ = car->speed < 4 && controlsShown ? slowTime_ + dt : 0;
    if (slowTime_ > stuckSeconds) return Reset();

    bool airborne = car->groundedWheelCount() == 0;
    float speed = car->speed;
    // Aim a speed-dependent distance down the drive line.
    float lookahead = 7 + speed / 3.6f * 0.55f;
    size_t aim = progress_;
    for (float travelled = 0; travelled < lookahead; ++aim) {
        if (!closedRoute && aim + 1 >= route->size()) break;
        travelled += table_.fromPrevious(closedRoute ? (aim + 1) % route->size() : aim + 1);
    }
    Vec3 aimPoint = Point(aim).position;
    if (skill.aimWander > 0) {
        // A loose hand: the aim drifts slowly either side of the line.
        Vec3 side = Vec3::Cross(Vec3::up(), Point(aim).forward).Normalized();
        float drift = 2 * engine::Mathf::PerlinNoise(engine::Time::time * 0.35f, 17.3f) - 1;
        aimPoint += side * (drift * skill.aimWander);
    }
    // Close to the next checkpoint's target, head for the target itself.
    if (nextTarget)
        if (const engine::GameObject* target = nextTarget()) {
            Vec3 tp = target->transform.position();
            Vec3 local = t.InverseTransformPoint(tp);
            if (local.z > 0 && local.Magnitude() < lookahead * 0.8f) aimPoint = tp;
        }
    Vec3 local = t.InverseTransformPoint(aimPoint);
    float heading = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    float deadband = here.loop ? std::max(6.0f, skill.steerDeadband) : skill.steerDeadband;
    if (!airborne && !here.loop) {
        press[Right] = heading > deadband;
        press[Left] = heading < -deadband;
    }

    float wanted = WantedSpeed(speed);
    if (!here.road || airborne || here.loop) {
        press[Gas] = true;  // keep the wheels driving over gaps and round loops
    } else {
        press[Gas] = speed < wanted;
        press[Brake] = speed > wanted + skill.brakeMargin;
    }
    press[Nitro] = skill.nitro && !airborne && here.road && speed < wanted - 15 && std::fabs(heading) < 4 && StraightAhead(skill.nitroStraight);
}

void Autopilot::Reset() {
    ++resets;
    pending_.clear();
    if (skill.patience > 0 && resets > skill.patience) {
        // Enough: it takes its hands off and the level is not finished.
        gaveUp_ = true;
        driving = false;
        Press({});
        return;
    }
    slowTime_ = upsideDownTime_ = 0;
    located_ = false;  // find the route again from the reset point
    if (resetCar) resetCar();
}

void Autopilot::OnFellOff() {
    if (driving) Reset();
}

void Autopilot::Press(const std::array<bool, ControlCount>& press) {
    engine::Button* buttons[ControlCount] = {driveButtons->gasButton, driveButtons->brakeButton,
                                             driveButtons->leftButton, driveButtons->rightButton,
                                             driveButtons->NOSButton};
    for (int i = 0; i < ControlCount; ++i) {
        engine::Button* b = buttons[i];
        if (!b) continue;
        // The button's place on screen is looked up only for a press or a
        // release: most frames change neither.
        auto centre = [b] {
            engine::RectTransform* rt = b->rectTransform();
            return rt ? rt->worldRect().center() : engine::Vec2{0, 0};
        };
        bool mine = b->isPressed() && b->pointerId() == kBotPointer + i;
        if (press[size_t(i)] && !b->isPressed() && b->IsInteractable()) b->OnPointerDown(kBotPointer + i, centre());
        else if (!press[size_t(i)] && mine) b->OnPointerUp(centre(), true, true);
    }
    pressed_ = press;
}

void Autopilot::Update() {
    if (gaveUp_ || !driving || !car || !driveButtons || !route || route->size() < 2) return;
    table_.Follow(*route, closedRoute);
    std::array<bool, ControlCount> press{};
    Decide(press);
    if (gaveUp_ || !driving) return;
    if (skill.reactionSeconds <= 0) return Press(press);
    // The pedals and the nitro follow what it saw a reaction time ago: it
    // brakes late for a bend and gets back on the gas late out of it. The
    // steering stays on the road as it is now (a delayed wheel only weaves);
    // its imprecision is the skill's deadband and drift.
    const float now = engine::Time::time;
    pending_.push_back({now, press});
    std::array<bool, ControlCount> due = pressed_;
    while (!pending_.empty() && pending_.front().time <= now - skill.reactionSeconds) {
        due = pending_.front().press;
        pending_.pop_front();
    }
    due[Left] = press[Left];
    due[Right] = press[Right];
    Press(due);
}

}  // namespace content
