// Builds a gameplay scene in the order its behaviours need one another: the
// course controller, the level objects with their manager (whose creation
// switches on and builds the run's level), the HUD, the driving controls, the
// camera and the vehicle manager, which spawns the vehicle on its first frame.
#include "content/gameplay/gameplay_scene.h"

#include "content/autopilot/autopilot.h"
#include "content/data/default_data.h"
#include "content/effects/rider_figure.h"
#include "content/effects/run_effects.h"
#include "content/gameplay/gameplay_autopilot.h"
#include "content/gameplay/gameplay_look.h"
#include "content/gameplay/level_assembly.h"
#include "content/gameplay/vehicle_kit.h"
#include "content/levels/level_catalog.h"
#include "content/scenery/scenery.h"
#include "content/sounds/scene_sounds.h"
#include "content/track/lazy_track.h"
#include "content/track/track_meshes.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/motion_blur.h"
#include "platform/vehicle/skid_marks.h"
#include "platform/vehicle/waypoints.h"
#include "run/ambience/layer_culling_script.h"
#include "run/ambience/snow_controller.h"
#include "run/ambience/weather_effcet_manager.h"
#include "run/check_point_controller.h"
#include "run/fail_trigger.h"
#include "run/hud_menu_manager.h"
#include "run/level.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/ready_to_go.h"
#include "vehicle/dance_fx.h"
#include "vehicle/desktop_drive_input.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/nos_press.h"
#include "vehicle/player_vehicle_manager.h"
#include "vehicle/switch/check_point_arrow.h"

#include <memory>

namespace gameplay {

namespace {

using engine::GameObject;

// The level files are read once per process; every scene load reuses them.
const content::LadderLoad& Ladder(GAME_MODES mode) { return content::LoadLadder(mode); }

// The garage statistics of vehicle v: the player's upgrades from the record,
// or the default data's starting values without a store.
content::VehicleStats StatsOf(int v) {
    if (PlayerDataController* store = PlayerDataController::Instance; store && store->playerData)
        for (const PlayerCar& car : store->playerData->CarsList)
            if (car.ID == v && car.Speed > 0) return {car.Speed, car.Acceleration, car.Control, car.N2O};
    static const content::DefaultData defaults = [] {
        content::DefaultData d;
        std::string error;
        content::ReadDefaultData(content::DataFile("default_data.json"), d, error);
        return d;
    }();
    if (v >= 1 && v <= int(defaults.vehicles.size())) return defaults.vehicles[size_t(v - 1)].stats;
    return {};
}

// The arrow over the car that points at the next checkpoint.
void AddCheckpointArrow(GameObject& car) {
    GameObject* arrow = car.CreateChild("CheckpointArrow");
    arrow->transform.SetLocalPosition({0, 3.2f, 0});
    // Unlit, so it reads as a bright sign in any light.
    auto paint = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), "Arrow");
    paint->color = {1.0f, 0.8f, 0.1f, 1};
    engine::AddMeshRenderer(*arrow, content::MakeArrowMesh(1.8f, 1.2f, 0.2f), paint);
    arrow->AddComponent<Helper>()->DistanceToHide = 12;
}

engine::Prefab PlayerVehicle(int v) {
    return [v] {
        auto car = content::BuildVehicle(v, StatsOf(v), content::ShippedLook(v));
        car->AddComponent<FailTrigger>();
        EquipPlayerVehicle(*car);
        AddCheckpointArrow(*car);
        return car;
    };
}

// An opponent: the vehicle driven along its circuit by the race driver,
// which stands still until the countdown's go releases it.
engine::Prefab OpponentVehicle(int v) {
    return [v] {
        auto car = content::BuildVehicle(v, StatsOf(v), content::ShippedLook(v, true), true);
        EquipOpponentVehicle(*car);
        auto* tracker = car->AddComponent<engine::WaypointProgressTracker>();
        // Close enough that the bend ahead shows in the target's heading, far
        // enough at speed to brake for it in time.
        tracker->lookAheadForTargetOffset = 12;
        tracker->lookAheadForTargetOffsetFactor = 0.6f;
        GameObject* target = car->CreateChild("WaypointTarget");
        tracker->target = &target->transform;
        auto* driver = car->AddComponent<CarAIControl>();
        driver->m_Target = &target->transform;
        // It slows for the bend the target turns into, not for the target's
        // nearness (which held it at a crawl on the straights).
        driver->m_BrakeCondition = CarAIControl::BrakeCondition::TargetDirectionDifference;
        // Its weave stays inside its half of a narrow road.
        driver->m_LateralWanderDistance = 1;
        driver->m_Driving = true;
        driver->SetEnabled(false);
        return car;
    };
}

// One level object, switched off, whose track is built and assembled when it is first switched on.
Level* AddLevel(GameObject& parent, const content::LevelLayout& layout, const SceneLook& look,
                const AssemblyContext& context) {
    GameObject* object = parent.CreateChild(layout.name.empty() ? layout.file : layout.name);
    object->SetActive(false);
    auto* level = object->AddComponent<Level>();
    PrepareLevel(*level, layout);
    auto* lazy = object->AddComponent<content::LazyTrack>();
    lazy->layout = layout;
    lazy->style = {look.platformMaterial, look.containerMaterial, look.megaRampMaterial, look.markerMaterial,
                   look.supportMaterial};
    lazy->onBuilt = [level, context](content::LazyTrack& built) {
        AssembleLevel(*level, built.layout, built.track(), context);
        if (built.layout.mode == GAME_MODES::FREE && LevelsManager::instance)
            LevelsManager::instance->Freemodelastknownposition = built.track().spawnMarker;
    };
    return level;
}

std::vector<Level*> AddLadder(GameObject& parent, GAME_MODES mode, const SceneLook& look,
                              const AssemblyContext& context) {
    GameObject* group = parent.CreateChild(std::string(content::ModeName(mode)) + " levels");
    std::vector<Level*> levels;
    for (const content::LevelLayout& layout : Ladder(mode).levels) levels.push_back(AddLevel(*group, layout, look, context));
    return levels;
}

std::unique_ptr<GameObject> BuildLevels(const SceneLook& look, GameplayScene& out) {
    AssemblyContext context;
    // The race field is the cars: a bike, on its narrow pair of wheels, rolls
    // over under a computer driver in the fast bends of the later races.
    for (int v = 1; v <= content::kVehicleCount; ++v)
        if (!content::VehicleDesignOf(v).isBike) context.opponents.push_back(OpponentVehicle(v));
    for (int v = 1; v <= content::kVehicleCount; ++v) context.vehicles.push_back(PlayerVehicle(v));
    auto root = std::make_unique<GameObject>("LevelsManager");
    std::vector<Level*> levels = AddLadder(*root, GAME_MODES::LEVEL, look, context);
    std::vector<Level*> multi = AddLadder(*root, GAME_MODES::MULTIPLAYER, look, context);
    std::vector<Level*> challenge = AddLadder(*root, GAME_MODES::CHALLENGE_MODE, look, context);
    std::vector<Level*> mega = AddLadder(*root, GAME_MODES::MEGARAMP, look, context);
    GameObject* freeLevel = nullptr;
    if (!Ladder(GAME_MODES::FREE).levels.empty())
        freeLevel = AddLevel(*root, Ladder(GAME_MODES::FREE).levels.front(), look, context)->gameObject();
    // Added last: its creation switches on the run's level.
    auto* manager = root->AddComponent<LevelsManager>();
    manager->Levels = levels;
    manager->MultiLevels = multi;
    manager->ChallengeLevels = challenge;
    manager->MegaLevels = mega;
    manager->freeModeLevel = freeLevel;
    manager->Skyboxes = look.skies;
    manager->platFormTextures = look.platform;
    manager->ContainerTextures = look.container;
    manager->ContainerTexturesMega = look.containerMega;
    manager->platFormTexturesChallegeMode = look.platformChallenge;
    manager->platformMaterial = look.platformMaterial;
    manager->platformMaterialNew = look.platformMaterialNew;
    manager->containerMaterial = look.containerMaterial;
    manager->containerMaterialMeag = look.containerMaterialMega;
    manager->MaterialMeagRamp = look.megaRampMaterial;
    out.levels = manager;
    return root;
}

engine::Button* ControlButton(GameObject& canvas, const char* name, engine::Vec2 at, float size = 130) {
    GameObject* o = canvas.CreateChild(name);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->AnchorAt({0, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = at;
    rt->sizeDelta = {size, size};
    auto* image = o->AddComponent<engine::Image>();
    image->color = {1, 1, 1, 0.55f};
    return o->AddComponent<engine::Button>();
}

// The nitro gauge: a ring of fill on the "NOS" button and a bar above it.
void AddNitroGauge(engine::Button& nos) {
    auto gauge = [&](const char* name, engine::Vec2 size, engine::Vec2 at) {
        GameObject* o = nos.gameObject()->CreateChild(name);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->AnchorAt({0.5f, 0.5f});
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* image = o->AddComponent<engine::Image>();
        image->color = {0.2f, 0.75f, 1.0f, 0.9f};
        image->type = engine::Image::Type::Filled;
        return image;
    };
    auto* press = nos.gameObject()->AddComponent<NosPress>();
    press->button = &nos;
    press->Image = gauge("Gauge", {100, 100}, {0, 0});
    press->Image2 = gauge("GaugeBar", {110, 12}, {0, 68});
}

// The steering wheel of the wheel steering mode, where the left and right
// buttons are in the buttons mode (the driving controls show it only in that
// mode, from their first frame), and the brake's spot in the wheel and
// buttons modes: where the brake is built. In the tilt mode the brake moves
// onto the left button's place instead.
void BuildSteeringWheel(GameObject& canvas, DriveButtons& db) {
    GameObject* o = canvas.CreateChild("SteeringWheel");
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->AnchorAt({0, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {185, 150};
    rt->sizeDelta = {250, 250};
    auto* face = o->AddComponent<engine::Image>();
    face->sprite = "hud/steering_wheel";
    face->color = {1, 1, 1, 0.8f};
    db.steeringWheel = o->AddComponent<engine::DriveSteeringWheel>();
    o->SetActive(false);

    GameObject* spot = canvas.CreateChild("RightBrakePosition");
    auto* at = spot->AddComponent<engine::RectTransform>();
    at->AnchorAt({0, 0});
    at->pivot = {0.5f, 0.5f};
    at->anchoredPosition = {1030, 110};
    at->sizeDelta = {130, 130};
    db.RightBrakeposition = spot;
}

// The driving controls, with the keys and gamepad pressing the same buttons,
// and the reset button the vehicle manager highlights after a fall.
void BuildDriveControls(GameplayScene& out) {
    GameObject* canvas = engine::CreateGameObject("DriveButtons");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
    auto* db = canvas->AddComponent<DriveButtons>();
    db->gasButton = ControlButton(*canvas, "Gas", {1180, 110});
    db->brakeButton = ControlButton(*canvas, "Brake", {1030, 110});
    db->leftButton = ControlButton(*canvas, "Left", {100, 110});
    db->rightButton = ControlButton(*canvas, "Right", {260, 110});
    db->handbrakeButton = ControlButton(*canvas, "Handbrake", {880, 100}, 100);
    db->NOSButton = ControlButton(*canvas, "NOS", {1180, 270}, 110);
    AddNitroGauge(*db->NOSButton);
    BuildSteeringWheel(*canvas, *db);
    canvas->AddComponent<DesktopDriveInput>()->driveButtons = db;

    engine::Button* reset = ControlButton(*canvas, "ResetButton", {1180, 620}, 90);
    GameObject* highlight = reset->gameObject()->CreateChild("Highlight");
    highlight->AddComponent<engine::RectTransform>()->Stretch();
    highlight->AddComponent<engine::Image>()->color = {1.0f, 0.85f, 0.2f, 0.8f};
    highlight->SetActive(false);
    auto* pulse = reset->gameObject()->AddComponent<engine::TweenAnimation>();
    pulse->autoPlay = false;  // played only while the reset is offered
    pulse->animationType = engine::TweenAnimation::Type::Scale;
    pulse->endValueV3 = {1.2f, 1.2f, 1};
    pulse->duration = 0.4f;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    reset->onClick.AddListener([] {
        if (PlayerVehicleManager::instance) PlayerVehicleManager::instance->ResetCar();
    });
    DressDriveControls({db->leftButton, db->rightButton, db->gasButton, db->brakeButton, db->handbrakeButton,
                        db->NOSButton, reset});
    out.driveButtons = db;
    out.resetButton = reset->gameObject();
}

// The run's level layout (the free-drive level in FREE), once the level
// manager has switched it on.
const content::LevelLayout* RunLayout(const GameplayScene& out) {
    if (!out.levels) return nullptr;
    GameObject* object = nullptr;
    if (MConstants::CurrentGameMode == GAME_MODES::FREE) object = out.levels->freeModeLevel;
    else if (Level* level = out.levels->CurrentLevel()) object = level->gameObject();
    auto* lazy = object ? object->GetComponent<content::LazyTrack>() : nullptr;
    return lazy ? &lazy->layout : nullptr;
}

// Levels with weather roll for rain on the first frame: the clear day keeps
// the sky the level set-up chose; the rain follows the chase camera.
void BuildWeather(const GameplayScene& out) {
    const content::LevelLayout* layout = RunLayout(out);
    if (!layout || !layout->weather) return;
    GameObject* root = engine::CreateGameObject("WeatherEffcetManager");
    auto* weather = root->AddComponent<WeatherEffcetManager>();
    if (engine::RenderSettings* render = engine::RenderSettings::Current()) weather->clearDaySkyBox = render->skybox;
    weather->rainyDaySkyBox = engine::Material::GradientSky({0.32f, 0.34f, 0.38f, 1}, {0.5f, 0.52f, 0.55f, 1},
                                                            {0.25f, 0.26f, 0.28f, 1}, 1.2f, "Rainy sky");
    weather->clearDayEffect = root->CreateChild("ClearDay");
    weather->rainEffect = root->CreateChild("Rain");
    GameObject* emitter = weather->rainEffect->CreateChild("RainFall");
    content::AddRainFall(*emitter);
    auto* follow = weather->rainEffect->AddComponent<SnowController>();
    follow->RainFallParticleSystem = emitter;
    if (out.chase && out.chase->cameraObject) follow->Camera = out.chase->cameraObject->GetComponent<engine::Camera>();
    weather->rainEffect->SetActive(false);
}

void BuildCameraAndSun(GameplayScene& out) {
    GameObject* rig = engine::CreateGameObject("ChaseCamera");
    GameObject* camera = rig->CreateChild("Camera");
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = 60;
    lens->farClipPlane = 1500;
    // Shown only while the car boosts (NosController switches it).
    camera->AddComponent<engine::MotionBlur>()->SetEnabled(false);
    content::AddSpeedBlur(*camera);
    camera->AddComponent<LayerCullingScript>();
    out.chase = rig->AddComponent<engine::ChaseCamera>();
    out.chase->cameraObject = camera;
    GameObject* sun = engine::CreateGameObject("Sun");
    sun->transform.SetLocalEulerAngles({55, 35, 0});
    sun->AddComponent<engine::Light>()->intensity = 1.1f;
}

// The win celebration: a rider figure per vehicle and the camera that frames
// it, moved to the won level's dancing point when shown.
DanceFx* BuildWinDance() {
    GameObject* root = engine::CreateGameObject("DanceFx");
    auto* fx = root->AddComponent<DanceFx>();
    for (int v = 1; v <= content::kVehicleCount; ++v) {
        GameObject* rider = root->CreateChild(std::string("Rider") + std::to_string(v));
        content::AddRiderFigure(*rider, content::VehicleDesignOf(v).paint);
        rider->SetActive(false);
        fx->players.push_back(rider);
    }
    GameObject* camera = root->CreateChild("DanceCamera");
    camera->transform.SetLocalPosition({0, 2.2f, 6});
    camera->transform.SetLocalEulerAngles({10, 180, 0});
    camera->AddComponent<engine::Camera>()->fieldOfView = 45;
    camera->SetActive(false);
    fx->fxCamera = camera;
    return fx;
}

}  // namespace

void BuildGameplayScene(engine::Scene&, const std::string& name, const GameplayOptions& options) {
    GameplayScene local;
    GameplayScene& out = options.out ? *options.out : local;
    out = {};
    out.name = name;
    const SceneLook look = MakeSceneLook(name);
    if (engine::RenderSettings* render = engine::RenderSettings::Current()) {
        render->ambientLight = look.ambient;
        render->fog = true;
        render->fogColor = look.fog;
    }

    engine::CreateGameObject("CheckPointController")->AddComponent<CheckPointController>();
    engine::Instantiate(BuildLevels(look, out));
    engine::Instantiate(BuildHudScreen(out.hud));
    BuildDriveControls(out);
    out.hud.countdown.ready->rcMobileButton = out.driveButtons;
    sounds::AddRunSounds(out.hud);
    BuildCameraAndSun(out);
    BuildWeather(out);
    scenery::BuildScenery(look);

    auto manager = std::make_unique<GameObject>("PlayerVehicleManager");
    out.vehicles = manager->AddComponent<PlayerVehicleManager>();
    for (int v = 1; v <= content::kVehicleCount; ++v) out.vehicles->selectableVehicles.push_back(PlayerVehicle(v));
    out.vehicles->resetButton = out.resetButton;
    out.vehicles->DanceFx = BuildWinDance();
    engine::CreateGameObject("Skidmarks")->AddComponent<engine::Skidmarks>();
    content::AddFinishConfetti();
    engine::Instantiate(std::move(manager));

    if (options.autopilot) {
        GameObject* host = engine::CreateGameObject("Autopilot");
        out.autopilot = host->AddComponent<content::Autopilot>();
        out.autopilot->driveButtons = out.driveButtons;
        host->AddComponent<AutopilotHookup>()->pilot = out.autopilot;
    }
}

// A run is drawn at 60 frames a second (the menus at 30).
constexpr int kRunFrameRate = 60;

void RegisterGameplayScenes(const GameplayOptions& options) {
    for (const std::string& name : {MConstants::Env_1, MConstants::Env_2, MConstants::Env_3})
        engine::SceneManager::RegisterScene(
            name, [name, options](engine::Scene& scene) {
                engine::Application::SetTargetFrameRate(kRunFrameRate);
                BuildGameplayScene(scene, name, options);
            });
}

}  // namespace gameplay
