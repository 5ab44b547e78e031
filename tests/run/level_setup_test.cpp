// Level set-up: which level object is switched on, how the sky and the shared
// track materials are dressed, the cheap shader on small devices, the story
// camera lookup, and the level's scripted cars and cameras.
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/vehicle/waypoints.h"
#include "run_scene.h"
#include "test_levels.h"
#include "vehicle/vehicle_run_links.h"

#include <gtest/gtest.h>

namespace {

// A scene with a headless renderer, three skies and textures, and the
// shared materials, on `mode` level `n`.
struct DressedScene {
    // Declared first, so the engine is there before the constructor adds the renderer, which the
    // engine then owns.
    RunScene scene{RunScene::Options{}};
    engine::RenderSystem* render = nullptr;
    TestLevels levels;
    std::vector<engine::MaterialPtr> skies;
    std::vector<engine::TexturePtr> platform, container, containerMega, challenge;

    // The order matters: the mode, level, sky and low-device values and all the manager's lists
    // are filled in while the tree is still outside the scene. Instantiate comes last, because the
    // manager picks the level and dresses the materials when it enters the scene.
    DressedScene(GAME_MODES mode, int n, int sky, bool lowDevice = false, bool optionalMaterials = true) {
        engine::RenderOptions options;
        // The Null backend draws nothing, yet the sky setting can still be read back.
        options.backend = engine::RenderBackendKind::Null;
        options.imgui = false;
        render = scene.engine->AddSystem(std::make_unique<engine::RenderSystem>(options));
        MConstants::CurrentGameMode = mode;
        MConstants::CurrentLevelNumber = n;
        MConstants::CurrentEnvSkyID = sky;
        MConstants::LowDeviceSetting = lowDevice;
        auto tree = BuildTestLevels(levels, 5);
        LevelsManager* m = levels.manager;
        for (int i = 0; i < 3; ++i) {
            skies.push_back(engine::Material::GradientSky(engine::Color::blue(), engine::Color::white(),
                                                          engine::Color::gray(), 1.5f, "Sky" + std::to_string(i)));
            // Each name joins the list and the index, so a result such as "Platform1" tells both
            // which list a texture came from and which sky chose it.
            auto texture = [i](const char* kind) {
                return std::make_shared<engine::Texture2D>(4, 4, std::string(kind) + std::to_string(i));
            };
            platform.push_back(texture("Platform"));
            container.push_back(texture("Container"));
            containerMega.push_back(texture("ContainerMega"));
            challenge.push_back(texture("Challenge"));
        }
        m->Skyboxes = skies;
        m->platFormTextures = platform;
        m->ContainerTextures = container;
        m->ContainerTexturesMega = containerMega;
        m->platFormTexturesChallegeMode = challenge;
        m->platformMaterial = std::make_shared<engine::Material>(nullptr, "Platform");
        m->containerMaterial = std::make_shared<engine::Material>(nullptr, "Container");
        // Without these the three materials stay null, which the set-up has to accept.
        if (optionalMaterials) {
            m->platformMaterialNew = std::make_shared<engine::Material>(nullptr, "PlatformNew");
            m->containerMaterialMeag = std::make_shared<engine::Material>(nullptr, "ContainerMega");
            m->MaterialMeagRamp = std::make_shared<engine::Material>(nullptr, "MegaRamp");
        }
        engine::Instantiate(std::move(tree));
    }
    LevelsManager& m() { return *levels.manager; }
    // Gathers the active levels of all ladders plus the free one. Comparing the result with a
    // single name therefore also proves that every other level is off.
    std::vector<std::string> LevelsOn() const {
        std::vector<std::string> on;
        for (const auto* list : {&levels.levels, &levels.multiLevels, &levels.challengeLevels, &levels.megaLevels})
            for (Level* l : *list)
                if (l->gameObject()->activeSelf()) on.push_back(l->gameObject()->name);
        if (levels.freeLevel->activeSelf()) on.push_back("FreeMode");
        return on;
    }
};

// Gives "-" both for a missing material and for one without a texture.
std::string TextureName(const engine::MaterialPtr& m) { return m && m->mainTexture ? m->mainTexture->name : "-"; }

// Level numbers count from 1 and skies from 0. Challenge level 2 under sky 1 turns on Challenge2
// and puts Challenge1 on the platform and mega ramp materials, while the newer platform material
// keeps Platform1. STUNTMODE shares the main ladder, and FREE leaves the mega container
// untextured.
TEST(LevelSetUp, SwitchesOnTheLevelOfTheModeAndDressesTheEnvironment) {
    struct Case {
        GAME_MODES mode;
        int n, sky;
        const char* level;
        const char* platform;
        const char* platformNew;
        const char* megaRamp;
        const char* containerMega;
    };
    const Case cases[] = {
        {GAME_MODES::LEVEL, 4, 1, "Level4", "Platform1", "Platform1", "-", "ContainerMega1"},
        {GAME_MODES::STUNTMODE, 2, 0, "Level2", "Platform0", "Platform0", "-", "ContainerMega0"},
        {GAME_MODES::MULTIPLAYER, 3, 2, "Multi3", "Platform2", "Platform2", "-", "ContainerMega2"},
        {GAME_MODES::CHALLENGE_MODE, 2, 1, "Challenge2", "Challenge1", "Platform1", "Challenge1", "ContainerMega1"},
        {GAME_MODES::MEGARAMP, 5, 0, "Mega5", "Challenge0", "Platform0", "Challenge0", "ContainerMega0"},
        {GAME_MODES::FREE, 1, 2, "FreeMode", "Platform2", "Platform2", "-", "-"},
    };
    for (const Case& c : cases) {
        DressedScene s(c.mode, c.n, c.sky);
        EXPECT_EQ(s.LevelsOn(), std::vector<std::string>{c.level}) << c.level;
        EXPECT_EQ(LevelsManager::instance, &s.m());
        EXPECT_EQ(s.render->settings.skybox, s.skies[c.sky]) << c.level;
        EXPECT_EQ(TextureName(s.m().platformMaterial), c.platform) << c.level;
        EXPECT_EQ(TextureName(s.m().platformMaterialNew), c.platformNew) << c.level;
        EXPECT_EQ(TextureName(s.m().MaterialMeagRamp), c.megaRamp) << c.level;
        EXPECT_EQ(TextureName(s.m().containerMaterial), "Container" + std::to_string(c.sky)) << c.level;
        EXPECT_EQ(TextureName(s.m().containerMaterialMeag), c.containerMega) << c.level;
    }
}

// Sky 5 is outside the three skies, so one of 0 to 2 is drawn and written back to CurrentEnvSkyID.
// The second scene is given that number and must show the same sky without drawing again.
TEST(LevelSetUp, RandomSkyInFreeDriveIsKeptForTheNextFreeRun) {
    int first = -1;
    {
        DressedScene s(GAME_MODES::FREE, 1, 5);
        first = MConstants::CurrentEnvSkyID;
        ASSERT_GE(first, 0);
        ASSERT_LE(first, 2);
        EXPECT_EQ(s.render->settings.skybox, s.skies[first]);
    }
    DressedScene again(GAME_MODES::FREE, 1, first);
    EXPECT_EQ(MConstants::CurrentEnvSkyID, first);
    EXPECT_EQ(again.render->settings.skybox, again.skies[first]);
}

// On a ladder level the out-of-range 5 still yields a sky, but the drawn number is not written
// back.
TEST(LevelSetUp, RandomSkyInALadderLeavesTheChoiceAlone) {
    DressedScene s(GAME_MODES::LEVEL, 1, 5);
    EXPECT_EQ(MConstants::CurrentEnvSkyID, 5);
    EXPECT_NE(s.render->settings.skybox, nullptr);
}

TEST(LevelSetUp, SmallDevicesGetTheCheapShaderOnEveryTrackMaterial) {
    for (bool optional : {true, false}) {
        // With optional false, three of the five materials are null, so the set-up must skip them
        // and still dress the other two.
        DressedScene s(GAME_MODES::CHALLENGE_MODE, 1, 1, true, optional);
        EXPECT_EQ(TextureName(s.m().platformMaterial), "Challenge1");
        const engine::Shader* cheap = engine::Shader::Find("Mobile/Diffuse");
        // Stops here if the shader is not found, since comparing against null would prove nothing.
        ASSERT_NE(cheap, nullptr);
        int cheapCount = 0;
        for (auto& m : {s.m().platformMaterial, s.m().platformMaterialNew, s.m().containerMaterial,
                        s.m().containerMaterialMeag, s.m().MaterialMeagRamp})
            if (m) {
                EXPECT_EQ(m->shader(), cheap) << m->name;
                ++cheapCount;
            }
        // The count guards the loop above, which skips null materials and would otherwise pass
        // without checking one.
        EXPECT_EQ(cheapCount, optional ? 5 : 2);
    }
    // The counterpart: without the low-device setting the material must not get the cheap shader.
    DressedScene normal(GAME_MODES::LEVEL, 1, 1, false);
    EXPECT_NE(normal.m().platformMaterial->shader(), engine::Shader::Find("Mobile/Diffuse"));
}

TEST(LevelSetUp, StoryCameraIsLookedUpInTheMainLadderWhateverTheMode) {
    DressedScene s(GAME_MODES::CHALLENGE_MODE, 2, 1);
    // Placed on the second level of the main ladder although the mode is CHALLENGE_MODE, so
    // finding it shows that the mode plays no part in the lookup.
    engine::GameObject* story = s.levels.levels[1]->gameObject()->CreateChild("StoryCamera");
    story->SetActive(false);
    s.levels.levels[1]->storyCamera = story;
    EXPECT_TRUE(s.m().ShowStoryCamera());
    EXPECT_TRUE(story->activeSelf());
    s.m().HideStoryCamera();
    EXPECT_FALSE(story->activeSelf());
    // Level 3 has no story camera, so the call reports false.
    MConstants::CurrentLevelNumber = 3;
    EXPECT_FALSE(s.m().ShowStoryCamera());
    // The win dance looks its spot up the same way.
    ASSERT_TRUE(VehicleRunLinks::levelDancingPoint);
    // The argument is a level number from 1, so 2 means index 1. A number past the end of the
    // ladder, here 9 with 5 levels, gives null instead of reading outside the list.
    EXPECT_EQ(VehicleRunLinks::levelDancingPoint(2), s.levels.levels[1]->dancingPoint);
    EXPECT_EQ(VehicleRunLinks::levelDancingPoint(9), nullptr);
}

// Entering the scene switches the car objects off. Once they are back on, the level releases them
// by enabling their ScriptedCar components in turn, which is why these start disabled.
TEST(Level, ScriptedCarsParkOnActivationAndAreReleasedOneAfterTheOther) {
    RunScene scene{RunScene::Options{}};
    auto object = std::make_unique<engine::GameObject>("Level");
    Level* level = object->AddComponent<Level>();
    std::vector<engine::ScriptedCar*> cars;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* car = object->CreateChild("Traffic" + std::to_string(i));
        auto* scripted = car->AddComponent<engine::ScriptedCar>();
        scripted->SetEnabled(false);
        // Start times are 0, 1 and 2 and end times 10, 7 and 4, so each car has a different run
        // time for the check at the end.
        scripted->startTime = 1.0f * i;
        scripted->endTime = 10.0f - 3.0f * i;
        cars.push_back(scripted);
        for (int c = 0; c < 2; ++c) level->CamerasList.push_back(object->CreateChild("Camera"));
    }
    level->smartCarList = cars;
    engine::Instantiate(std::move(object));
    for (auto* car : cars) EXPECT_FALSE(car->gameObject()->activeSelf());

    for (auto* car : cars) car->gameObject()->SetActive(true);
    // Cameras are numbered from 1: 2 leaves only index 1 of the six active and switches the others
    // off.
    level->ActiveCamera(2);
    for (size_t i = 0; i < level->CamerasList.size(); ++i)
        EXPECT_EQ(level->CamerasList[i]->activeSelf(), i == 1) << i;
    level->DeActiveCameras();
    for (auto* camera : level->CamerasList) EXPECT_FALSE(camera->activeSelf());
    // Counts enabled components, not active objects, because all three objects are already active
    // here.
    auto released = [&] {
        int n = 0;
        for (auto* car : cars) n += car->enabled();
        return n;
    };
    // The first car goes almost at once, two are out by 1.6 s and all three by 3.1 s. The index
    // then stands one past the last car.
    scene.engine->RunSeconds(0.1f);
    EXPECT_EQ(released(), 1);
    scene.engine->RunSeconds(1.5f);
    EXPECT_EQ(released(), 2);
    scene.engine->RunSeconds(1.5f);
    EXPECT_EQ(released(), 3);
    EXPECT_EQ(level->index, 3);

    // Each entry is a car's end time minus its start time: 10, 6 and 2 in car order, listed with
    // the shortest first.
    level->setTimesList();
    EXPECT_EQ(level->timesList, (std::vector<float>{2, 6, 10}));
}

}  // namespace
