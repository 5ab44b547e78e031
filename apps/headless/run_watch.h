// What the validation measures while a run is played, frame by frame: the
// damage the player's vehicle takes (health lost, whatever kits give back)
// and how the race opponents stand when the player's run ends: the metres
// the leading one still had to go, or, when one got home first, by how many
// seconds it beat the player.
#pragma once

#include "content/gameplay/gameplay_scene.h"

#include <string>

namespace headless {

class RunWatch {
public:
    // Called after every frame of the run.
    void Frame(const gameplay::GameplayScene& scene);

    float damage() const { return damage_; }
    bool race() const { return opponents_ > 0; }
    // "+85 m" (the nearest opponent that far behind), "-2.3 s" (one finished
    // that much earlier), "-" outside a race.
    std::string GapText() const;

private:
    void MeasureGap(const gameplay::GameplayScene& scene, float time);

    float damage_ = 0;
    float health_ = -1;
    int opponents_ = 0;
    int arrivals_ = 0;             // opponents home before the player, as the finish counted them
    float firstArrival_ = -1;      // loop time of the first of them
    bool ended_ = false;
    float endTime_ = 0;
    float metresBehind_ = 0;       // of the nearest opponent still racing when the run ended
    float secondsAhead_ = 0;       // of the first opponent home, when one beat the player
    bool ahead_ = false;           // an opponent finished before the player
};

}  // namespace headless
