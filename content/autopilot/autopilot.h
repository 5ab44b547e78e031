// The autopilot: a bot that drives the player's vehicle by pressing the
// on-screen driving buttons (gas, brake, left, right, nitro), the same
// buttons and feed a player's fingers or keys use. It follows the track's
// drive line towards the next checkpoint's target, eases off for bends and
// for jumps' take-off speeds, uses nitro on straights, and presses the reset
// when the vehicle is stuck, upside down or has fallen off the track.
// How well it drives is its skill: how late it reacts, how loosely it steers,
// how far below the road's advice it keeps its speed, whether it boosts and
// how many falls it takes before it gives a level up.
// Put it on any object of the gameplay scene; it runs in Update, before the
// driving controls read their buttons.
#pragma once

#include "content/autopilot/autopilot_skill.h"
#include "content/autopilot/drive_line_table.h"
#include "content/track/track_builder.h"
#include "platform/runtime/behaviour.h"

#include <array>
#include <deque>
#include <functional>

class DriveButtons;

namespace engine {
class Button;
class VehicleController;
}  // namespace engine

namespace content {

class Autopilot : public engine::Behaviour {
public:
    DriveButtons* driveButtons = nullptr;
    engine::VehicleController* car = nullptr;
    const std::vector<DrivePoint>* route = nullptr;
    bool closedRoute = false;  // a lap race: the route wraps
    // The next checkpoint's target (the direction arrow's); null when none.
    std::function<const engine::GameObject*()> nextTarget;
    // Presses the reset: puts the vehicle back at the course reset point.
    std::function<void()> resetCar;
    bool driving = true;

    float stuckSeconds = 3;       // slower than 4 km/h this long: reset
    float upsideDownSeconds = 1.5f;
    float fallDepth = 8;          // metres below the drive line: fallen off
    AutopilotSkill skill;

    int resets = 0;
    // It fell off more often than its patience allows and let go of the controls.
    bool gaveUp() const { return gaveUp_; }
    size_t progress() const { return progress_; }
    // The fail zone was entered: reset at once.
    void OnFellOff();

    void Update() override;

private:
    enum Control { Gas, Brake, Left, Right, Nitro, ControlCount };
    void Decide(std::array<bool, ControlCount>& press);
    void Press(const std::array<bool, ControlCount>& press);
    void Reset();
    size_t FindProgress(size_t from, size_t window) const;
    const DrivePoint& Point(size_t i) const;
    float WantedSpeed(float speed) const;
    bool StraightAhead(float metres) const;

    DriveLineTable table_;  // of `route`, read again when the route changes
    size_t progress_ = 0;
    float slowTime_ = 0, upsideDownTime_ = 0;
    std::array<bool, ControlCount> pressed_{};
    bool located_ = false;
    bool gaveUp_ = false;
    // Decisions waiting for the skill's reaction time, oldest first (game time).
    struct Decision {
        float time;
        std::array<bool, ControlCount> press;
    };
    std::deque<Decision> pending_;
};

}  // namespace content
