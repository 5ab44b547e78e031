// The level objects of a gameplay scene for tests: a LevelsManager holding a
// few levels per ladder, each with its spawn marker, and the level data a
// test sets (mission clock, story camera).
#pragma once

#include "platform/runtime/runtime.h"
#include "run/level.h"
#include "run/levels_manager.h"

#include <memory>
#include <string>
#include <vector>

struct TestLevels {
    LevelsManager* manager = nullptr;
    std::vector<Level*> levels;        // LEVEL / STUNTMODE
    std::vector<Level*> multiLevels;   // MULTIPLAYER
    std::vector<Level*> challengeLevels;
    std::vector<Level*> megaLevels;
    engine::GameObject* freeLevel = nullptr;
    engine::GameObject* freeSpawn = nullptr;
};

inline Level* AddTestLevel(engine::GameObject& parent, const std::string& name, std::vector<Level*>& list) {
    engine::GameObject* object = parent.CreateChild(name);
    Level* level = object->AddComponent<Level>();
    level->LastKnownPosition = object->CreateChild("LastKnownPosition");
    level->LastKnownPosition->transform.SetPosition({0, 0, 0});
    level->dancingPoint = object->CreateChild("DancingPoint");
    list.push_back(level);
    return level;
}

// `count` levels in every ladder; attach the returned tree with Instantiate.
inline std::unique_ptr<engine::GameObject> BuildTestLevels(TestLevels& out, int count = 3) {
    auto root = std::make_unique<engine::GameObject>("LevelsManager");
    for (int i = 1; i <= count; ++i) {
        AddTestLevel(*root, "Level" + std::to_string(i), out.levels);
        AddTestLevel(*root, "Multi" + std::to_string(i), out.multiLevels);
        AddTestLevel(*root, "Challenge" + std::to_string(i), out.challengeLevels);
        AddTestLevel(*root, "Mega" + std::to_string(i), out.megaLevels);
    }
    out.freeLevel = root->CreateChild("FreeMode");
    out.freeLevel->SetActive(false);  // authored off, like every level object
    out.freeSpawn = out.freeLevel->CreateChild("FreeSpawn");
    // The manager goes last, as in the scenes: its set-up switches the levels.
    out.manager = root->AddComponent<LevelsManager>();
    out.manager->Levels = out.levels;
    out.manager->MultiLevels = out.multiLevels;
    out.manager->ChallengeLevels = out.challengeLevels;
    out.manager->MegaLevels = out.megaLevels;
    out.manager->freeModeLevel = out.freeLevel;
    out.manager->Freemodelastknownposition = out.freeSpawn;
    return root;
}
