// How well the autopilot drives. The expert is the bot at its best (it checks
// that every level can be won); the steady driver has the expert's hands but
// never boosts (it checks that the last races need the nitro); the novice
// drives as a new player does: it
// reacts late, steers loosely, lifts off early for bends and jumps, never
// touches the nitro and gives up a level after falling off it too often.
#pragma once

#include <optional>
#include <string>

namespace content {

struct AutopilotSkill {
    std::string name = "expert";
    float reactionSeconds = 0;    // game seconds between what it sees and its foot moving
    float steerDeadband = 2.5f;   // degrees of heading error it lets go (straight road)
    float aimWander = 0;          // metres its aim drifts off the line, slowly, either side
    float cruiseShare = 0.92f;    // of top speed, where the road gives no advice
    float adviceShare = 1;        // of the road's advised take-off and sky-track speeds it reaches
    float bendShare = 1.7f;       // of the road's advised bend speeds (the advice has grip to spare)
    float brakeMargin = 6;        // km/h over the wanted speed before it brakes
    bool nitro = true;            // boosts on straights
    float nitroStraight = 40;     // metres of straight road ahead it wants before boosting
    bool throughTheLine = true;   // keeps its speed over the finish instead of slowing for the stop
    int patience = 0;             // falls off the course before it gives up; 0 = never
};

// The defaults above are the expert's.
inline AutopilotSkill ExpertSkill() { return {}; }

inline AutopilotSkill NoviceSkill() {
    AutopilotSkill s;
    s.name = "novice";
    s.reactionSeconds = 0.3f;
    s.steerDeadband = 3;
    s.aimWander = 0.3f;
    s.cruiseShare = 0.85f;
    s.adviceShare = 1.0f;
    s.bendShare = 1.4f;
    s.brakeMargin = 8;
    s.nitro = false;
    s.throughTheLine = false;
    s.patience = 6;
    return s;
}

inline AutopilotSkill SteadySkill() {
    AutopilotSkill s;
    s.name = "steady";
    s.nitro = false;
    return s;
}

// "expert", "steady" or "novice"; nothing for another name.
inline std::optional<AutopilotSkill> SkillNamed(const std::string& name) {
    if (name == "expert") return ExpertSkill();
    if (name == "steady") return SteadySkill();
    if (name == "novice") return NoviceSkill();
    return std::nullopt;
}

}  // namespace content
