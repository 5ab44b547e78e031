// Level generation. Jumps are sized from ballistics: a ramp leaves at a
// slope of 2 * rise / length, and the gap is kept well inside what a car
// clears at the advised take-off speed, so faster cars land further down the
// landing slope rather than short of it.
#include "content/levels/level_generator.h"

#include "content/track/track_path.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace content {

namespace {

// Speed a car can hold through a bend of radius r (metres), km/h.
float CurveSpeed(float radius) { return std::min(110.0f, 3.6f * std::sqrt(0.55f * 9.81f * radius)); }

struct Generator {
    LevelLayout l;
    std::mt19937 rng;
    // The dressing (props, ramp cameras over mega ramps, extra health kits,
    // weather) draws from its own stream, so dressing a level leaves its
    // course as the main stream lays it.
    std::mt19937 dress;
    // Stars and hazards draw from a third stream, for the same reason.
    std::mt19937 risk;
    // Places on the line that sections offer for a star, in course order; the
    // level keeps two of them and puts its third star where it takes a risk.
    std::vector<TrackPlace> starLine;
    float d = 0;
    int turnSign = 1;

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int Pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }  // inclusive
    bool Chance(float p) { return Uniform(0, 1) < p; }

    int Add(PieceType type, float length, float speed = 0, float rise = 0) {
        TrackPiece p;
        p.type = type;
        p.length = length;
        p.speed = speed;
        p.rise = rise;
        l.pieces.push_back(p);
        return int(l.pieces.size()) - 1;
    }
    int Curve(float angle, float radius) {
        TrackPiece p;
        p.type = PieceType::Curve;
        p.angle = angle;
        p.radius = radius;
        p.speed = CurveSpeed(radius);
        l.pieces.push_back(p);
        return int(l.pieces.size()) - 1;
    }
    float DressUniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(dress); }
    bool DressChance(float p) { return DressUniform(0, 1) < p; }

    void Checkpoint(int piece) { l.checkpoints.push_back({piece, 0.5f, 0}); }
    // Within a metre of the centre line: a car driving the line takes it.
    void Star(int piece, float at) { starLine.push_back({piece, at, Uniform(-1.0f, 1.0f)}); }
    float RiskUniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(risk); }

    // Approach, ramp, gap, landing and a run-out with a checkpoint.
    void Jump(float gap, float drop, float takeoff) {
        int approach = Add(PieceType::Straight, Uniform(40, 60));
        if (Chance(0.5f)) l.boosters.push_back({approach, 0.3f, 0});
        Add(PieceType::Ramp, 24, takeoff, 3);
        Add(PieceType::Gap, gap, 0, drop);
        int landing = Add(PieceType::Landing, 44, 0, 4);
        Star(landing, 0.7f);
        Checkpoint(Add(PieceType::Straight, 36));
    }
    void Bend(float severity) {
        Add(PieceType::Straight, Uniform(20, 35));
        float angle = Uniform(40, 60 + 60 * severity) * float(turnSign);
        turnSign = -turnSign;  // alternate, so the course winds on rather than circles back
        float radius = Uniform(70 - 30 * severity, 90 - 30 * severity);
        int c = Curve(angle, radius);
        Star(c, 0.5f);
        Checkpoint(Add(PieceType::Straight, 30));
    }
    void Sky(float severity) {
        int s = Add(PieceType::SkyTrack, Uniform(60, 100), 90 - 20 * severity, Uniform(4, 10));
        l.pieces.back().width = l.roadWidth * (0.85f - 0.2f * severity);
        Star(s, 0.6f);
        if (Chance(0.5f)) {
            int c = Curve(Uniform(30, 50) * float(turnSign), Uniform(60, 80));
            l.pieces.back().width = l.roadWidth * (0.9f - 0.15f * severity);
            turnSign = -turnSign;
            Star(c, 0.5f);
        }
        Checkpoint(Add(PieceType::Straight, 30));
    }
    void Mega(float severity) {
        Add(PieceType::Straight, 20);
        Add(PieceType::MegaRamp, 90 + 30 * severity, 0, 20 + 20 * severity);
        Add(PieceType::Straight, 30, 0);
        Add(PieceType::Ramp, 24, 120, 3);
        Add(PieceType::Gap, 18 + 14 * severity, 0, 3);
        // A long landing: coming off the mega ramp the car lands nose first
        // and needs the room to settle before the next section.
        int landing = Add(PieceType::Landing, 80, 0, 12);
        Star(landing, 0.6f);
        Checkpoint(Add(PieceType::Straight, 40));
    }
    // A long run-up with a booster, the loop (aids off for the roll, the
    // guided run carries the car round) and a run-out with a checkpoint.
    void Loop(float severity) {
        int approach = Add(PieceType::Straight, 70);
        l.boosters.push_back({approach, 0.25f, 0});
        l.rampCameras.push_back({approach, 0.75f, 0});
        TrackPiece loop;
        loop.type = PieceType::Loop;
        loop.radius = 13 + severity;
        l.pieces.push_back(loop);
        Star(int(l.pieces.size()) - 1, 0.5f);
        Checkpoint(Add(PieceType::Straight, 50));
    }
    // A straight whose zone swaps the player's vehicle for another at random.
    void SwitchRun() {
        int run = Add(PieceType::Straight, 70);
        l.switchZones.push_back({run, 0.2f, 0});
        Checkpoint(run);
    }
    // A straight with a fixed switch zone near its start and the vehicle it
    // hands over parked further on, facing along the road, well short of the
    // run's checkpoint.
    void FixedSwitchRun(int vehicle) {
        int run = Add(PieceType::Straight, 90);
        l.fixedSwitchZones.push_back({{run, 0.15f, 0}, {run, 0.45f, 0}, vehicle});
        l.checkpoints.push_back({run, 0.8f, 0});
    }
    // Moving decorations beside some straights, the ramp cameras over the
    // mega ramps' descents, and health kits on some run-outs after a landing
    // (the challenge ladder has its own).
    void Dress() {
        for (size_t i = 1; i < l.pieces.size(); ++i) {
            const TrackPiece& p = l.pieces[i];
            if (p.type == PieceType::MegaRamp && DressChance(0.5f)) l.rampCameras.push_back({int(i), 0.35f, 0});
            if (l.mode != GAME_MODES::CHALLENGE_MODE && p.type == PieceType::Straight &&
                l.pieces[i - 1].type == PieceType::Landing && DressChance(0.3f))
                l.healthKits.push_back({int(i), 0.7f, DressChance(0.5f) ? 2.5f : -2.5f});
            if (p.type != PieceType::Straight || p.length < 30 || !DressChance(0.4f)) continue;
            float side = DressChance(0.5f) ? 1.0f : -1.0f;
            float clear = (p.width > 0 ? p.width : l.roadWidth) * 0.5f + 6;
            auto kind = PropKind(int(DressUniform(0, 4)) % 4);
            l.props.push_back({{int(i), DressUniform(0.3f, 0.7f), side * DressUniform(clear, clear + 4)}, kind});
        }
        l.weather = DressChance(0.4f);
    }
    // Where a hazard may stand: a straight long enough to see it coming, not
    // the run-up to a jump, a loop or the finish (a car knocked about there
    // would fly short), not the run-out of a loop (the car comes out of it
    // blind, still being guided), and clear of switch zones.
    bool HazardRoom(size_t i) const {
        const TrackPiece& p = l.pieces[i];
        if (i < 2 || p.type != PieceType::Straight || p.length < 30 || i + 1 >= l.pieces.size()) return false;
        if (l.pieces[i - 1].type == PieceType::Loop) return false;
        const PieceType next = l.pieces[i + 1].type;
        if (next == PieceType::Ramp || next == PieceType::MegaRamp || next == PieceType::Loop ||
            next == PieceType::Finish)
            return false;
        auto on = [&](const TrackPlace& z) { return z.piece == int(i); };
        if (std::any_of(l.switchZones.begin(), l.switchZones.end(), on)) return false;
        for (const FixedSwitchPlace& z : l.fixedSwitchZones)
            if (z.zone.piece == int(i)) return false;
        return true;
    }
    // `count` hazards, spread over the course's free straights, each followed
    // a little further on by a health kit beside the line for a car it caught.
    void Hazards(int count) {
        std::vector<int> room;
        for (size_t i = 0; i < l.pieces.size(); ++i)
            if (HazardRoom(i)) room.push_back(int(i));
        if (room.empty() || count <= 0) return;
        count = std::min(count, int(room.size()));
        for (int k = 0; k < count; ++k) {
            const int piece = room[size_t((k * 2 + 1) * int(room.size()) / (count * 2))];
            const float half = PieceWidth(l, l.pieces[size_t(piece)]) * 0.5f;
            auto kind = HazardKind((l.number + k) % 3);
            // Before the run-out's checkpoint, so a reset puts the car past it.
            const float at = l.laps ? 0.75f : 0.3f;
            float offset = 0;
            switch (kind) {
                case HazardKind::Hammer: offset = (RiskUniform(0, 1) < 0.5f ? -1.0f : 1.0f) * (half + 1.5f); break;
                case HazardKind::Ball: offset = RiskUniform(-0.25f, 0.25f) * half; break;
                case HazardKind::Barrel: offset = (RiskUniform(0, 1) < 0.5f ? -1.0f : 1.0f) * half * 0.35f; break;
            }
            l.hazards.push_back({{piece, at, offset}, kind});
            l.healthKits.push_back({piece, l.laps ? 0.95f : 0.45f, offset > 0 ? -2.5f : 2.5f});
        }
    }
    // Exactly three stars: two on the racing line, early and midway, and a
    // third that makes the player take a chance for it: in a hazard's path,
    // on the arc of a jump (off centre, so the landing comes in at an angle),
    // or on the outer edge of a bend or a sky track.
    void Stars() {
        l.stars.clear();
        // The line's two stars stand where the line is plain to see: a landing,
        // a sky track, a straight. In a bend or a loop the line a driver takes
        // wanders metres from the centre, and a star missed there rates
        // nothing but luck.
        std::vector<TrackPlace> line;
        for (const TrackPlace& p : starLine) {
            const PieceType type = l.pieces[size_t(p.piece)].type;
            if (type != PieceType::Curve && type != PieceType::Loop) line.push_back(p);
        }
        if (line.size() < 2) line = starLine;
        const size_t n = line.size();
        if (n >= 2) {
            l.stars.push_back(line[n / 4]);
            l.stars.push_back(line[std::max(n / 4 + 1, (n * 3) / 5)]);
        } else if (n == 1) {
            l.stars.push_back(line[0]);
        }
        std::vector<TrackPlace> chances;
        for (const HazardPlace& h : l.hazards)
            chances.push_back({h.place.piece, std::min(1.0f, h.place.at + 0.04f), h.kind == HazardKind::Hammer ? 0 : h.place.offset});
        for (size_t i = 0; i < l.pieces.size(); ++i) {
            const TrackPiece& p = l.pieces[i];
            const float half = PieceWidth(l, p) * 0.5f;
            const float side = RiskUniform(0, 1) < 0.5f ? -1.0f : 1.0f;
            if (p.type == PieceType::Gap) chances.push_back({int(i), 0.5f, side * half * 0.35f});
            if (p.type == PieceType::Curve) chances.push_back({int(i), 0.5f, (p.angle > 0 ? -1.0f : 1.0f) * (half - 1.2f)});
            if (p.type == PieceType::SkyTrack) chances.push_back({int(i), 0.75f, side * (half - 1.2f)});
        }
        // Not on a place the line's stars already take.
        auto taken = [&](const TrackPlace& c) {
            return std::any_of(l.stars.begin(), l.stars.end(), [&](const TrackPlace& s) { return s.piece == c.piece; });
        };
        std::vector<TrackPlace> free;
        for (const TrackPlace& c : chances)
            if (!taken(c)) free.push_back(c);
        if (free.empty()) free = chances;
        if (!free.empty()) l.stars.push_back(free[size_t(l.number) % free.size()]);
        for (size_t i = 0; l.stars.size() < 3 && i < starLine.size(); ++i)
            if (!taken(starLine[i])) l.stars.push_back(starLine[i]);
        std::sort(l.stars.begin(), l.stars.end(), [](const TrackPlace& a, const TrackPlace& b) {
            return a.piece != b.piece ? a.piece < b.piece : a.at < b.at;
        });
    }
    void Finish() {
        Add(PieceType::Straight, 25);
        Add(PieceType::Finish, 40, 50);
    }
};

const char* const kNames[] = {"Warm Up", "First Flight", "Sky Rider", "Canyon Hop", "High Wire", "Air Time",
                              "Steel Bridge", "Cloud Nine", "Drop Zone", "Thunder Run", "Free Fall",
                              "Long Haul", "Edge Line", "Storm Drop", "Ridge Jump", "Night Flight",
                              "Vertigo", "Big Air", "Iron Curve", "Sky Fortress", "Last Leap",
                              "Gravity Well", "Titan Road", "Apex", "Grand Finale"};

}  // namespace

float LadderDifficulty(GAME_MODES ladder, int number) {
    float t = std::clamp(float(number - 1) / float(kLevelsPerLadder - 1), 0.0f, 1.0f);
    switch (ladder) {
        case GAME_MODES::CHALLENGE_MODE: return 0.15f + 0.85f * t;     // starts harder
        case GAME_MODES::MEGARAMP: return 0.1f + 0.9f * t * t * 0.6f + 0.9f * t * 0.4f;
        case GAME_MODES::MULTIPLAYER: return 0.8f * t;                  // races stay moderate
        default: return t * (0.7f + 0.3f * t);                          // gentle start, steeper end
    }
}

unsigned DefaultSeed(GAME_MODES ladder, int number) { return 1000u * unsigned(ladder) + unsigned(number) * 37u + 11u; }

bool IsTimedLevel(int number) { return number % 4 == 0 || number % 10 == 0; }
bool IsSurvivalLevel(int number) { return number % 10 == 0; }

float ClockMargin(int number) {
    if (IsSurvivalLevel(number)) {
        // The clock runs out before the finish: from 70 % of the drive at
        // level 10 to 85 % at level 20, with more hazards on the way.
        return -0.3f + 0.15f * float(number - 10) / 10;
    }
    const float t = float(number - kFirstTimedLevel) / float(kLastTimedLevel - kFirstTimedLevel);
    return kFirstClockMargin + (kLastClockMargin - kFirstClockMargin) * std::clamp(t, 0.0f, 1.0f);
}

float ClockTime(float measured, float margin) { return std::ceil(measured * (1 + margin)); }

// The expert autopilot's time from go to the finish on each timed level of
// the main ladder, in the real gameplay scene at the default run seed with no
// clock to stop it: the time column of the validation's STUNTMODE table, which
// drives the same courses. Re-measure when a timed level's course changes.
float AutopilotTime(int number) {
    switch (number) {
        case 4: return 20.6f;
        case 8: return 32.9f;
        case 10: return 31.9f;
        case 12: return 33.7f;
        case 16: return 39.0f;
        case 20: return 43.4f;
        case 24: return 56.4f;
        default: return 0;
    }
}

// Loops on some levels of the stunt ladders (never in races, whose opponents
// have no guided run), and the random switch zone on a few.
bool HasLoop(GAME_MODES ladder, int number) {
    switch (ladder) {
        case GAME_MODES::LEVEL: return number % 5 == 3;
        case GAME_MODES::CHALLENGE_MODE: return number % 8 == 4;
        case GAME_MODES::MEGARAMP: return number % 10 == 5;
        default: return false;
    }
}
bool HasSwitchZone(GAME_MODES ladder, int number) {
    return (ladder == GAME_MODES::LEVEL && (number == 6 || number == 16)) ||
           (ladder == GAME_MODES::CHALLENGE_MODE && number == 9);
}

// The vehicle waiting after a fixed switch zone on a few levels (0: none),
// a car on some and a bike on one.
int FixedSwitchVehicle(GAME_MODES ladder, int number) {
    if (ladder == GAME_MODES::LEVEL && number == 9) return 3;
    if (ladder == GAME_MODES::LEVEL && number == 22) return 4;
    if (ladder == GAME_MODES::CHALLENGE_MODE && number == 14) return 2;
    return 0;
}
// Levels whose sky tracks and mega ramps have glowing, pulsing rails.
bool HasPulsingRails(GAME_MODES ladder, int number) {
    switch (ladder) {
        case GAME_MODES::LEVEL: return number % 6 == 2;
        case GAME_MODES::CHALLENGE_MODE: return number % 5 == 1;
        case GAME_MODES::MEGARAMP: return number % 6 == 3;
        default: return false;
    }
}
// Mega ramp levels where balls tumble off towers beside the descent as the
// car goes over the top.
bool HasBallDrops(GAME_MODES ladder, int number) { return ladder == GAME_MODES::MEGARAMP && number % 4 == 2; }
// Lap races whose finish line has fuel drums that blow up on a cut lap.
bool HasExplosiveLine(GAME_MODES ladder, int number) { return ladder == GAME_MODES::MULTIPLAYER && number % 6 == 0; }

// Hazards come in over the second half of every ladder: one from level 11,
// two from 17, three from 23; the survival runs get one more, as surviving
// them is the whole mission.
int HazardCount(GAME_MODES ladder, int number) {
    int count = number < 11 ? 0 : 1 + (number - 11) / 6;
    if (ladder == GAME_MODES::LEVEL && IsSurvivalLevel(number)) ++count;
    return count;
}

LevelLayout GenerateLevel(GAME_MODES ladder, int number, unsigned seed) {
    Generator g;
    g.rng.seed(seed);
    g.dress.seed(seed * 7919u + 17u);
    g.risk.seed(seed * 104729u + 5u);
    g.d = LadderDifficulty(ladder, number);
    LevelLayout& l = g.l;
    l.mode = ladder;
    l.number = number;
    l.seed = seed;
    l.difficulty = g.d;
    l.name = kNames[(number - 1) % 25];
    l.startPosition = {0, 40, 0};
    l.roadWidth = ladder == GAME_MODES::CHALLENGE_MODE ? 11 - 3 * g.d : 12 - 2 * g.d;
    const float d = g.d;

    if (ladder == GAME_MODES::MULTIPLAYER && number % 3 == 0) {
        // A lap race round a stadium-shaped circuit on one level.
        l.laps = 2;
        float straight = g.Uniform(80, 120), radius = g.Uniform(45, 60);
        int a = g.Add(PieceType::Straight, straight);
        l.boosters.push_back({a, 0.5f, 0});
        int c1 = g.Curve(180, radius);
        int b = g.Add(PieceType::Straight, straight);
        int c2 = g.Curve(180, radius);
        l.checkpoints = {{c1, 0.5f, 0}, {b, 0.5f, 0}, {c2, 0.5f, 0}};
        g.Star(a, 0.8f);
        g.Star(b, 0.3f);
        g.Star(c2, 0.7f);
        l.startOffsets = {-3.5f, 3.5f};
        l.circuitOffsets = {-2, 2};
        if (HasExplosiveLine(ladder, number)) {
            // On a stand outside the last bend, beside the line's barrier.
            l.hasExplosion = true;
            l.explosion = {c2, kLapBarrierAt, -(l.roadWidth * 0.5f + 6)};
        }
        g.Dress();
        g.Hazards(HazardCount(ladder, number));
        g.Stars();
        return l;
    }

    g.Add(PieceType::Straight, 40);
    int sections = 3 + int(std::round(d * (ladder == GAME_MODES::MEGARAMP ? 3 : 5)));
    for (int s = 0; s < sections; ++s) {
        float severity = std::clamp(d + g.Uniform(-0.15f, 0.15f), 0.0f, 1.0f);
        float roll = g.Uniform(0, 1);
        switch (ladder) {
            case GAME_MODES::MEGARAMP:
                if (roll < 0.6f || s == 0) g.Mega(severity);
                else g.Jump(12 + 12 * severity, 1, 95);
                break;
            case GAME_MODES::CHALLENGE_MODE:
                if (roll < 0.45f) g.Sky(severity);
                else if (roll < 0.75f) g.Bend(severity);
                else g.Jump(10 + 10 * severity, 1, 90);
                break;
            case GAME_MODES::MULTIPLAYER:
                if (roll < 0.55f) g.Bend(severity * 0.7f);
                else g.Jump(8 + 8 * severity, 1, 90);
                break;
            default:
                if (roll < 0.4f || s == 0) g.Jump(8 + 14 * severity, 1, 90);
                else if (roll < 0.75f) g.Bend(severity);
                else g.Sky(severity);
                break;
        }
        if (s == 0 && HasLoop(ladder, number)) g.Loop(d);
        if (s == 0 && HasSwitchZone(ladder, number)) g.SwitchRun();
        if (s == 0 && FixedSwitchVehicle(ladder, number)) g.FixedSwitchRun(FixedSwitchVehicle(ladder, number));
    }
    g.Finish();
    g.Dress();
    g.Hazards(HazardCount(ladder, number));
    g.Stars();
    if (HasBallDrops(ladder, number))
        for (size_t i = 0; i < l.pieces.size(); ++i)
            if (l.pieces[i].type == PieceType::MegaRamp) {
                const float half = (l.pieces[i].width > 0 ? l.pieces[i].width : l.roadWidth) * 0.5f;
                l.ballDrops.push_back({int(i), 0.1f, (l.ballDrops.size() % 2 ? 1.0f : -1.0f) * (half + 8)});
            }
    if (HasPulsingRails(ladder, number))
        for (TrackPiece& p : l.pieces) p.pulse = p.type == PieceType::SkyTrack || p.type == PieceType::MegaRamp;
    if (ladder == GAME_MODES::CHALLENGE_MODE)
        for (size_t i = 1; i < l.pieces.size(); i += 5)
            if (l.pieces[i].type == PieceType::Straight) l.healthKits.push_back({int(i), 0.5f, 2.5f});

    if (ladder == GAME_MODES::MULTIPLAYER) {
        l.startOffsets = {-3.5f, 3.5f};
        l.circuitOffsets = {-2, 2};
    }
    if (ladder == GAME_MODES::LEVEL) {
        if (IsTimedLevel(number)) {
            l.isTimedMission = true;
            l.isSurvivalMission = IsSurvivalLevel(number);
            l.measuredTime = AutopilotTime(number);
            l.clockMargin = ClockMargin(number);
            l.time = ClockTime(l.measuredTime, l.clockMargin);
        }
        if (number % 5 == 1 || l.isTimedMission) {
            engine::Vec3 f = HeadingForward(l.startHeading), r = HeadingRight(l.startHeading);
            l.hasStoryCamera = true;
            l.storyCameraPosition = l.startPosition - f * 12 + r * 10 + engine::Vec3{0, 9, 0};
            l.storyCameraLookAt = l.startPosition + f * 60;
            l.missionText = l.isSurvivalMission ? "Stay on the track until the clock runs out!"
                            : l.isTimedMission     ? "Reach the finish before the clock runs out!"
                                                   : "Follow the checkpoints to the finish.";
        }
    }
    return l;
}

LevelLayout GenerateFreeDriveLevel() {
    Generator g;
    g.rng.seed(4242);
    LevelLayout& l = g.l;
    l.mode = GAME_MODES::FREE;
    l.number = 0;
    l.seed = 4242;
    l.name = "Free Drive";
    l.ground = true;
    l.startPosition = {0, 0.3f, 0};
    l.roadWidth = 14;
    // A flat U on the open ground with a jump on its back straight. It does
    // not close into a circuit: a finish back at the start would sit on the
    // spawn and end the drive in its first step.
    int a = g.Add(PieceType::Straight, 120);
    l.boosters.push_back({a, 0.4f, 0});
    int c1 = g.Curve(180, 60);
    int b = g.Add(PieceType::Straight, 40);
    g.Add(PieceType::Ramp, 24, 80, 3);
    g.Add(PieceType::Gap, 10, 0, 0);
    int landing = g.Add(PieceType::Landing, 22, 0, 3);
    int c = g.Add(PieceType::Straight, 40);
    l.checkpoints = {{c1, 0.5f, 0}, {b, 0.5f, 0}, {c, 0.5f, 0}};
    g.Star(a, 0.7f);
    g.Star(landing, 0.5f);
    g.Star(c, 0.3f);
    l.stars = g.starLine;
    // A place to play: nothing on it hurts.
    l.hardImpacts = false;
    g.Add(PieceType::Finish, 10, 50);
    g.dress.seed(4242u * 7919u + 17u);
    g.Dress();
    return l;
}

}  // namespace content
