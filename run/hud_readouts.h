// The HUD's live readouts: the speedometer under the player's thumbs, and in
// a race the player's place among the cars ("2/3") and, in a lap race, the
// lap being driven ("LAP 1/2"). The place and lap are shown only in races
// and hold their last values once the run is over.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"
#include "run/race_standings.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

class HudReadouts : public engine::Behaviour {
public:
    engine::Text* speedLabel = nullptr;     // km/h, whole numbers
    engine::GameObject* raceBox = nullptr;  // the place's box, shown in races
    engine::Text* placeLabel = nullptr;     // "2/3"
    engine::GameObject* lapBox = nullptr;   // the lap's box, shown in lap races
    engine::Text* lapLabel = nullptr;       // "LAP 1/2"

    // The player's place (1 = first) and the number of cars in the race, as
    // last shown; 0 outside a race.
    int place() const { return place_; }
    int entrants() const { return entrants_; }

    // After every Update, so the figures are this frame's.
    void LateUpdate() override;

private:
    void ShowSpeed();
    void ShowRace();
    CircuitProgress player_;
    std::vector<CircuitProgress> opponents_;
    std::vector<RaceEntrant> entrantsSeen_;  // this frame's opponents, kept so a frame allocates nothing
    int place_ = 0, entrants_ = 0;
};

// "{place}/{cars}" and "LAP {lap}/{laps}" as the HUD writes them.
std::string PlaceText(int place, int entrants);
std::string LapText(int lap, int laps);
