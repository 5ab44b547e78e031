// One level object of a mode's ladder and its authored data: the spawn
// marker, the mission clock, the story camera with its briefing text, the fixed cameras and the
// scripted cars that drive it on their own.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <string>
#include <vector>

namespace engine {
class ScriptedCar;
}

class Level : public engine::Behaviour {
public:
    std::vector<engine::ScriptedCar*> smartCarList;
    // Spawn marker: the vehicle starts here, and so does the course reset point.
    engine::GameObject* LastKnownPosition = nullptr;
    std::vector<engine::GameObject*> CamerasList;
    std::vector<float> timesList;  // filled by setTimesList()
    bool isTimedMission = false;
    bool isSurvivalMission = false;  // reaching the end of the clock wins
    float time = 0;                  // length of the mission clock, seconds
    engine::GameObject* storyCamera = nullptr;  // intro camera of the briefing; may be empty
    std::string missionText;                    // what the briefing tells the player
    int index = 0;                              // next scripted car that activeCars() releases
    engine::GameObject* dancingPoint = nullptr;  // where the win celebration stands

    void OnEnable() override;

    // For the level's authored events (cut-scenes, animation events).
    void ActiveCamera(int index);  // 1-based
    void DeActiveCameras();
    void activeCars();
    void setTimesList();
};
