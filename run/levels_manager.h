// The gameplay scene's level manager. Every gameplay scene holds all level
// objects of all modes, switched off; at creation the manager switches on the
// one of the chosen mode and level, dresses the sky and the shared track
// materials for the environment and, on low-memory devices, gives those
// materials the cheap shader. For the rest of the run it is the lookup for
// the level's data.
#pragma once

#include "core/game_modes.h"
#include "platform/render/material.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

#include <string>
#include <vector>

class EnemyCreator;
class Level;

class LevelsManager : public engine::Behaviour {
public:
    static inline LevelsManager* instance = nullptr;

    std::vector<Level*> Levels;  // LEVEL and STUNTMODE; level n at n - 1
    std::vector<Level*> MultiLevels;
    std::vector<Level*> ChallengeLevels;
    std::vector<Level*> MegaLevels;

    // Lap race counters (lap gates); they start at 0 with every scene load.
    int currentLevelsNumbersOfLaps = 2;
    int totalVehicleReachedBeforePlayer = 0;
    int PlayerPosition = 0;
    int PlayerLaps = 0;
    float startTime = 0;  // scaled seconds since the application started
    float endTime = 0;

    engine::GameObject* freeModeLevel = nullptr;
    engine::GameObject* Freemodelastknownposition = nullptr;  // FREE's spawn marker

    // By environment index; every index that can occur needs an entry.
    std::vector<engine::MaterialPtr> Skyboxes;
    std::vector<engine::TexturePtr> platFormTextures;
    std::vector<engine::TexturePtr> ContainerTextures;
    std::vector<engine::TexturePtr> ContainerTexturesMega;
    std::vector<engine::TexturePtr> platFormTexturesChallegeMode;

    // Shared by the track pieces; the last three may be left empty.
    engine::MaterialPtr platformMaterial;
    engine::MaterialPtr platformMaterialNew;
    engine::MaterialPtr containerMaterial;
    engine::MaterialPtr containerMaterialMeag;
    engine::MaterialPtr MaterialMeagRamp;

    std::vector<engine::GameObject*> AiCarsList;  // opponents' templates
    EnemyCreator* enemyCreator = nullptr;         // filled in by the spawner itself
    engine::GameObject* starPickEffect = nullptr;

    void Awake() override;
    void OnDestroy() override;

    bool ShowStoryCamera();
    void HideStoryCamera();
    // The briefing's text: that of the level whose story camera is shown.
    std::string MissionText() const;
    void SetStartTime();
    void SetEndTime();
    void HideAllLevels();

    // The run's level object of its mode (none in FREE or out of range).
    Level* CurrentLevel() const;

private:
    engine::GameObject* StoryCamera() const;
    int ChooseEnvironment(GAME_MODES mode);
    void ApplyTextures(GAME_MODES mode, int s);
    void UseCheapShader();
};
