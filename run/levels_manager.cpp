// Level set-up: the level object, the sky and the shared track materials.
#include "run/levels_manager.h"

#include "core/m_constants.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "run/level.h"
#include "run/objects.h"
#include "run/player_vehicle_spawn.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/vehicle_run_links.h"

namespace {

// Prepares the scene for the chosen mode and level number, then answers questions about the
// current level. Awake hides the level objects first, shows the one the run needs, and uses a
// single sky index to pick the skybox and the matching track textures. List lookups go through a
// bounds check that yields an empty value, so a level or texture that isn't there comes back as
// null instead of reading past the list. Static hooks let vehicle code place the player and find
// the dancing point; they are withdrawn when the current instance is destroyed.
template <class T>
T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : T{};
}

void ShowLevel(Level* level) {
    if (level) level->gameObject()->SetActive(true);
}

// The materials are shared: every track piece using one changes at once.
void SetTexture(const engine::MaterialPtr& material, const engine::TexturePtr& texture) {
    if (material) material->mainTexture = texture;
}

}  // namespace

void LevelsManager::Awake() {
    instance = this;
    // The vehicle manager places the player's vehicle on its first frame.
    PlayerVehicleManager::spawnAtLevelStart = &SpawnPlayerVehicle;
    // The win dance stands at the level's dancing point (always the LEVEL list).
    VehicleRunLinks::levelDancingPoint = [](int levelNumber) -> engine::GameObject* {
        Level* level = instance ? At(instance->Levels, levelNumber - 1) : nullptr;
        return level ? level->dancingPoint : nullptr;
    };
    // Hiding comes before ChooseEnvironment, which switches the current level on; the other way
    // round it would be hidden again.
    HideAllLevels();
    const GAME_MODES m = MConstants::CurrentGameMode;
    const int s = ChooseEnvironment(m);
    if (engine::RenderSettings* render = engine::RenderSettings::Current()) render->skybox = At(Skyboxes, s);
    ApplyTextures(m, s);
    if (m == GAME_MODES::FREE) SetActiveIfSet(freeModeLevel, true);
    if (MConstants::LowDeviceSetting) UseCheapShader();
}

void LevelsManager::OnDestroy() {
    // A later instance may already have installed its own hooks, so an older one leaves them
    // alone.
    if (instance != this) return;
    instance = nullptr;
    PlayerVehicleManager::spawnAtLevelStart = nullptr;
    VehicleRunLinks::levelDancingPoint = nullptr;
}

Level* LevelsManager::CurrentLevel() const {
    // Level numbers start at 1 and the lists at 0: level 1 reads entry 0, and a number of 0 gives
    // -1, which the lookup turns into null.
    const int index = MConstants::CurrentLevelNumber - 1;
    switch (MConstants::CurrentGameMode) {
        case GAME_MODES::LEVEL:
        // Stunt runs share the LEVEL ladder's objects, so a change to that list affects both
        // modes.
        case GAME_MODES::STUNTMODE: return At(Levels, index);
        case GAME_MODES::MULTIPLAYER: return At(MultiLevels, index);
        case GAME_MODES::CHALLENGE_MODE: return At(ChallengeLevels, index);
        case GAME_MODES::MEGARAMP: return At(MegaLevels, index);
        // FREE has no numbered level; Awake switches on its own object instead.
        case GAME_MODES::FREE: break;
    }
    return nullptr;
}

int LevelsManager::ChooseEnvironment(GAME_MODES mode) {
    const int skies = static_cast<int>(Skyboxes.size());
    if (mode == GAME_MODES::FREE) {
        // FREE keeps the sky it drew, so the next free run uses it again.
        const int r = engine::Random::Range(0, skies);
        // A stored index up to 2 wins over the draw: 1 stays 1, while 3 or more is replaced by r.
        const int s = MConstants::CurrentEnvSkyID <= 2 ? MConstants::CurrentEnvSkyID : r;
        MConstants::CurrentEnvSkyID = s;
        return s;
    }
    ShowLevel(CurrentLevel());
    const int r = engine::Random::Range(0, skies);
    // Same choice as in FREE, but the drawn sky is not stored, so CurrentEnvSkyID stays as it was.
    return MConstants::CurrentEnvSkyID <= 2 ? MConstants::CurrentEnvSkyID : r;
}

void LevelsManager::ApplyTextures(GAME_MODES mode, int s) {
    // Both ramp modes dress the main platform and the mega ramp from the challenge list, while
    // platformMaterialNew keeps to the ordinary one. An index beyond a list's end assigns an empty
    // texture, so the lists need an entry for each sky in use.
    const bool challengeTextures = mode == GAME_MODES::CHALLENGE_MODE || mode == GAME_MODES::MEGARAMP;
    if (challengeTextures) {
        SetTexture(platformMaterial, At(platFormTexturesChallegeMode, s));
        SetTexture(MaterialMeagRamp, At(platFormTexturesChallegeMode, s));
        SetTexture(platformMaterialNew, At(platFormTextures, s));
    } else {
        SetTexture(platformMaterial, At(platFormTextures, s));
        SetTexture(platformMaterialNew, At(platFormTextures, s));
    }
    SetTexture(containerMaterial, At(ContainerTextures, s));
    // In FREE this shared material keeps whatever texture it already had.
    if (mode != GAME_MODES::FREE) SetTexture(containerMaterialMeag, At(ContainerTexturesMega, s));
}

void LevelsManager::UseCheapShader() {
    const engine::Shader* cheap = engine::Shader::Find("Mobile/Diffuse");
    for (const engine::MaterialPtr& m :
         {platformMaterial, platformMaterialNew, containerMaterial, MaterialMeagRamp, containerMaterialMeag})
        if (m) m->SetShader(cheap);
}

engine::GameObject* LevelsManager::StoryCamera() const {
    // Always the LEVEL list, whatever the mode: the briefing relies on it.
    Level* level = At(Levels, MConstants::CurrentLevelNumber - 1);
    return level ? level->storyCamera : nullptr;
}

// The result tells the caller whether there is a camera to show; false means nothing was switched
// on.
bool LevelsManager::ShowStoryCamera() {
    engine::GameObject* camera = StoryCamera();
    if (!camera) return false;
    camera->SetActive(true);
    return true;
}

void LevelsManager::HideStoryCamera() { SetActiveIfSet(StoryCamera(), false); }

std::string LevelsManager::MissionText() const {
    Level* level = At(Levels, MConstants::CurrentLevelNumber - 1);
    return level ? level->missionText : std::string();
}

void LevelsManager::SetStartTime() { startTime = engine::Time::time; }

void LevelsManager::SetEndTime() { endTime = engine::Time::time; }

void LevelsManager::HideAllLevels() {
    // The lists are walked by address, because naming them directly in the braces would copy each
    // vector.
    for (const auto* list : {&Levels, &MultiLevels, &ChallengeLevels, &MegaLevels})
        for (Level* level : *list)
            if (level) level->gameObject()->SetActive(false);
}
