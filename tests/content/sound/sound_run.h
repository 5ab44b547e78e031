// A run of a real level in its real gameplay scene, headless, with the audio
// system on the null device and everything it mixes captured: the engine and
// the progress store as a fresh start has them (sound on), the gameplay
// scenes registered with the autopilot at the wheel, the scene loaded by name.
#pragma once

#include "content/autopilot/autopilot.h"
#include "content/data/default_data.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/levels/level_catalog.h"
#include "content/sounds/run_sounds.h"
#include "content/sounds/vehicle_sound.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/check_point_controller.h"
#include "run/hud_menu_manager.h"
#include "run/ready_to_go.h"
#include "run/run_state.h"
#include "tests/content/sound/listening.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/player_vehicle_manager.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sound_test {

inline constexpr float kStep = 1.0f / 50;

class SoundRun {
public:
    // `vehicle` 1..5 is the record's selected vehicle.
    SoundRun(GAME_MODES mode, int level, int vehicle = 1) {
        ResetRunWideState(mode, level);
        engine::SetPersistentDataPath(folder_.path());
        engine_.AddSystem(std::make_unique<engine::InputSystem>())->pollPlatform = false;
        engine_.AddSystem(std::make_unique<engine::UISystem>())->SetScreenSize({1280, 720});
        audio = engine_.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Device::Null));
        engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
        std::string error;
        EXPECT_TRUE(content::ReadDefaultData(content::DataFile("default_data.json"), defaults_, error)) << error;
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(defaults_));
        engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
        controller->playerData->CurrentSelectedVehicle = vehicle;
        engine::SceneManager::RegisterScene("UIScene", [](engine::Scene&) {});
        gameplay::GameplayOptions options;
        options.autopilot = true;
        options.out = &scene;
        gameplay::RegisterGameplayScenes(options);
        audio->CaptureTo(&heard);
        engine::SceneManager::LoadScene(MConstants::Env_1);
        // The scene's first frame: its behaviours have started and the vehicle is out.
        for (int i = 0; i < 10 && !(scene.vehicles && scene.vehicles->PlayerVehicle); ++i) Frame();
        EXPECT_NE(Vehicle(), nullptr);
        vehicleSound = engine::FindObjectOfType<sounds::VehicleSound>();
        runSounds = engine::FindObjectOfType<sounds::RunSounds>();
    }
    ~SoundRun() {
        audio->CaptureTo(nullptr);
        engine::Time::timeScale = 1;
        engine::SetPersistentDataPath("");
        ResetRunWideState(GAME_MODES::LEVEL, 1);
    }

    // Steps frames of 1/50 s until `done` holds or `seconds` of game time pass.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / kStep); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void RunFor(float seconds) { RunUntil([] { return false; }, seconds); }
    void Frame() {
        engine_.Frame(kStep);
        time += kStep;
        if (eachFrame) eachFrame();
    }

    // Takes the autopilot's hands off: it is switched off (the scene's hookup
    // would tell it to drive again) and lets go of the buttons it holds.
    void HandsOff() {
        scene.autopilot->SetEnabled(false);
        DriveButtons* d = scene.driveButtons;
        for (engine::Button* b : {d->gasButton, d->brakeButton, d->leftButton, d->rightButton, d->NOSButton})
            if (b && b->isPressed()) b->OnPointerUp({0, 0}, false, true);
    }

    void HandsOn() { scene.autopilot->SetEnabled(true); }

    // Ends the level's briefing as its start button would, when it has one.
    void StartNow() {
        if (!MConstants::isGameStarted && scene.hud.countdown.ready) scene.hud.countdown.ready->StartGame();
        Frame();
    }

    // Where the capture stands now, in samples.
    size_t Mark() const { return heard.size(); }

    engine::VehicleController* Vehicle() const {
        PlayerVehicleManager* m = scene.vehicles;
        return m && m->PlayerVehicle ? m->PlayerVehicle->GetComponent<engine::VehicleController>() : nullptr;
    }

    // Everything but the engine and the tyres falls silent: the music and
    // the one-shots of the vehicle, the course and the run.
    void HearOnlyTheVehicle() {
        if (scene.hud.hud && scene.hud.hud->GameMusic) scene.hud.hud->GameMusic->mute = true;
        if (vehicleSound) vehicleSound->effects->mute = true;
        if (runSounds) runSounds->cues->mute = runSounds->pickups->mute = true;
        if (CheckPointController::instance && CheckPointController::instance->pickAudioSource)
            CheckPointController::instance->pickAudioSource->mute = true;
    }

    engine::AudioSystem* audio = nullptr;
    gameplay::GameplayScene scene;
    sounds::VehicleSound* vehicleSound = nullptr;
    sounds::RunSounds* runSounds = nullptr;
    std::vector<float> heard;
    float time = 0;
    std::function<void()> eachFrame;

private:
    content::DefaultData defaults_;
    TempFolder folder_;
    engine::Engine engine_;
};

}  // namespace sound_test
