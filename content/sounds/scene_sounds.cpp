// Putting the sound set into the scenes.
#include "content/sounds/scene_sounds.h"

#include "content/sounds/run_sounds.h"
#include "content/sounds/sound_set.h"
#include "content/sounds/vehicle_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "run/check_point_controller.h"
#include "run/game_over_menu_manager.h"
#include "run/hud_menu_manager.h"
#include "run/run_audio.h"

#include <memory>

namespace sounds {

namespace {

// A looped tune that starts with its object. The clip is set before the
// object goes live: a source plays on awake only what it already has.
engine::AudioSource* AddMusic(const char* name, const Clip& clip, float volume, engine::GameObject* parent) {
    auto built = std::make_unique<engine::GameObject>(name);
    auto* source = built->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->volume = volume;
    if (parent)
        parent->AddChild(std::move(built));
    else
        engine::Instantiate(std::move(built));
    return source;
}

// Applies the record's sound switch when a run's scene starts, whichever
// way the player came in.
class RunVolume : public engine::Behaviour {
public:
    void Awake() override { ApplyRunVolume(); }
};

}  // namespace

RunSoundHandles AddRunSounds(HudScreen& hud) {
    RunSoundHandles out;
    const SoundSet& set = GameSounds();
    engine::CreateGameObject("RunVolume")->AddComponent<RunVolume>();
    out.music = AddMusic("GameMusic", set.runMusic, 0.35f, nullptr);
    if (hud.hud) hud.hud->GameMusic = out.music;

    if (CheckPointController* course = CheckPointController::instance) {
        auto* pick = course->gameObject()->AddComponent<engine::AudioSource>();
        pick->playOnAwake = false;
        pick->clip = set.checkpoint;
        pick->volume = 0.8f;
        pick->followTimeScale = true;
        course->pickAudioSource = pick;
    }

    engine::GameObject* host = engine::CreateGameObject("RunSounds");
    out.vehicle = host->AddComponent<VehicleSound>();
    out.run = host->AddComponent<RunSounds>();
    out.run->failScreen = hud.results.manager ? hud.results.manager->FailUI : nullptr;
    out.run->winScreen = hud.results.manager ? hud.results.manager->WinUI : nullptr;
    if (hud.root) AddTapSounds(*hud.root);
    return out;
}

engine::AudioSource* AddMenuSounds(engine::GameObject& canvas) {
    AddTapSounds(canvas);
    return AddMusic("MenuMusic", GameSounds().menuMusic, 0.45f, &canvas);
}

void AddTapSounds(engine::GameObject& root) {
    auto* tap = root.CreateChild("TapSound")->AddComponent<engine::AudioSource>();
    tap->playOnAwake = false;
    tap->clip = GameSounds().tap;
    tap->volume = 0.6f;
    // The pause menu holds the game's sounds; its own buttons still answer.
    tap->ignoreListenerPause = true;
    const Clip clip = tap->clip;
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
        button->onClick.AddListener([tap, clip] { tap->PlayOneShot(clip); });
    for (engine::Toggle* toggle : root.GetComponentsInChildren<engine::Toggle>(true))
        toggle->onValueChanged.AddListener([tap, clip](bool) { tap->PlayOneShot(clip); });
}

}  // namespace sounds
