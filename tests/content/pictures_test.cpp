// A run and its results screen drawn for real (SDL's offscreen driver, real
// GL, the game's pictures): LEVEL 1 of "MegaRampLevels_New" shortly after the
// start, with the sky above, the road under the car, and the HUD and the
// driving controls' icons over it, and the win view once the autopilot has
// driven to the finish. Each frame is checked for being a real picture (many
// colours, no large flat area) and for showing its key widgets where their
// rectangles are. The frames are written next to the test binary; with
// GAME_WRITE_DOCS=1 they also replace docs/run.png and docs/results.png, the
// screenshots the README shows.
#include "content/data/default_data.h"
#include "content/autopilot/autopilot.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/levels/level_catalog.h"
#include "content/pictures/game_pictures.h"
#include "content/vehicles/vehicle_prefabs.h"
#include "core/m_constants.h"
#include "core/player_data_controller.h"
#include "platform/input/input_system.h"
#include "platform/io/persistent_data.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"
#include "platform/runtime/random.h"
#include "platform/vehicle/chase_camera.h"
#include "run/game_over_menu_manager.h"
#include "run/levels_manager.h"
#include "run/opponents/car_ai_control.h"
#include "run/opponents/enemy_creator.h"
#include "run/run_state.h"
#include "run/stars_check_point.h"
#include "tests/platform/io/temp_folder.h"
#include "vehicle/drive_buttons.h"
#include "vehicle/player_vehicle_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Mesa, EGL and dbus keep allocations alive until the process ends on
// purpose; leak checking would fail every picture for them.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using engine::Color;

constexpr float kStep = 1.0f / 50;


// A colour reduced to 5 bits a channel, so that shading noise does not count
// as a new colour.
uint32_t Quantised(Color c) {
    auto q = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 31 + 0.5f); };
    return q(c.r) << 10 | q(c.g) << 5 | q(c.b);
}

// What a frame is made of, on a coarse grid: how many colours, and the share
// of the most common one (a blank or cleared frame is one colour).
struct Makeup {
    size_t colours = 0;
    double largestShare = 1;
};

Makeup MakeupOf(const engine::Texture2D& shot) {
    std::map<uint32_t, int> counts;
    int samples = 0;
    for (int y = 0; y < shot.height(); y += 8)
        for (int x = 0; x < shot.width(); x += 8, ++samples) ++counts[Quantised(shot.GetPixel(x, y))];
    int largest = 0;
    for (const auto& [colour, n] : counts) largest = std::max(largest, n);
    return {counts.size(), double(largest) / samples};
}

bool Near(Color got, Color want, float tolerance = 0.1f) {
    return std::fabs(got.r - want.r) < tolerance && std::fabs(got.g - want.g) < tolerance &&
           std::fabs(got.b - want.b) < tolerance;
}

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// Each channel of `c` lies between those of a and b.
bool Between(Color c, Color a, Color b, float tolerance) {
    auto in = [tolerance](float v, float x, float y) {
        return v >= std::min(x, y) - tolerance && v <= std::max(x, y) + tolerance;
    };
    return in(c.r, a.r, b.r) && in(c.g, a.g, b.g) && in(c.b, a.b, b.b);
}

// The same dominant channel, clearly ahead of the others (paint under light and shade).
bool SameHue(Color got, Color want) {
    auto top = [](Color c) { return c.r >= c.g && c.r >= c.b ? 0 : c.g >= c.b ? 1 : 2; };
    const float channels[] = {got.r, got.g, got.b};
    const float strongest = channels[top(got)];
    float second = 0;
    for (int i = 0; i < 3; ++i)
        if (i != top(got)) second = std::max(second, channels[i]);
    return top(got) == top(want) && strongest > 0.2f && strongest > 1.6f * second;
}

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The engine of a run as the game has it, drawing through real GL, with the
// progress store made from the default data in a fresh data folder and the
// autopilot at the wheel of LEVEL 1.
class RunPicturesTest : public ::testing::Test {
protected:
    // The run the fixture loads: LEVEL 1 unless a test's fixture picks another.
    virtual std::pair<GAME_MODES, int> Run() const { return {GAME_MODES::LEVEL, 1}; }

    void SetUp() override {
        ResetRunWideState(Run().first, Run().second);
        // The same dust, sparks and opponents' rolls every run, so a picture
        // shows the same moment each time.
        engine::Random::InitState(20261224);
        engine::SetPersistentDataPath(folder_.path());
        engine_.AddSystem(std::make_unique<engine::InputSystem>())->pollPlatform = false;
        ui_ = engine_.AddSystem(std::make_unique<engine::UISystem>());
        ui_->SetScreenSize({1280, 720});
        engine::RenderOptions window;
        window.backend = engine::RenderBackendKind::OpenGL;
        window.vsync = false;
        render_ = engine_.AddSystem(std::make_unique<engine::RenderSystem>(window));
        render_->AddOverlay([ui = ui_] { ui->Draw(); });
        pictures::InstallPictures(*render_, *ui_);
        engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
        ASSERT_FALSE(render_->headless()) << "no GL context through the offscreen driver";

        content::DefaultData defaults;
        std::string error;
        ASSERT_TRUE(content::ReadDefaultData(content::DataFile("default_data.json"), defaults, error)) << error;
        auto store = std::make_unique<engine::GameObject>("PlayerDataController");
        auto* controller = store->AddComponent<PlayerDataController>();
        controller->defaultPlayerDataObject = store->AddChild(content::BuildDefaultDataObject(defaults));
        engine::DontDestroyOnLoad(engine::Instantiate(std::move(store)));
        engine::SceneManager::RegisterScene("UIScene", [](engine::Scene&) {});
        gameplay::GameplayOptions options;
        options.autopilot = true;
        options.out = &scene_;
        gameplay::RegisterGameplayScenes(options);
        engine::SceneManager::LoadScene(MConstants::Env_1);
        engine_.Frame(kStep);
    }

    void TearDown() override {
        engine::SetPersistentDataPath("");
        ResetRunWideState();
    }

    template <typename F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds / kStep); ++i) {
            if (done()) return true;
            engine_.Frame(kStep);
        }
        return done();
    }
    void RunFor(float seconds) { RunUntil([] { return false; }, seconds); }

    // Renders one more frame, writes it as `name` (and into docs/ when asked)
    // and gives its pixels.
    std::shared_ptr<engine::Texture2D> Picture(const std::string& name) {
        render_->CaptureScreenshot(std::string(PICTURES_DIR) + "/" + name);
        if (const char* docs = std::getenv("GAME_WRITE_DOCS"); docs && std::string(docs) == "1")
            render_->CaptureScreenshot(std::string(DOCS_DIR) + "/" + name);
        engine_.Frame(kStep);
        return render_->ReadScreen();
    }

    // The pixel at a point of a widget's canvas (canvas units, y up).
    static Color At(const engine::Texture2D& shot, const engine::RectTransform& widget, engine::Vec2 canvasPoint) {
        const engine::Canvas& canvas = *widget.canvas();
        engine::Vec2 p = canvas.CanvasToScreen(canvasPoint);
        float sx = shot.width() / canvas.screenSize().x, sy = shot.height() / canvas.screenSize().y;
        return shot.GetPixel(std::clamp(int(std::lround(p.x * sx)), 0, shot.width() - 1),
                             std::clamp(int(std::lround(p.y * sy)), 0, shot.height() - 1));
    }
    static engine::RectTransform& RectOf(engine::Component* widget) {
        return *widget->gameObject()->GetComponent<engine::RectTransform>();
    }
    // The colour of a button's face: in from its left edge at mid height,
    // clear of its rounded corners, the shaded lip along its bottom and the
    // caption in its middle.
    static Color FaceOf(const engine::Texture2D& shot, engine::Component* widget) {
        engine::RectTransform& rect = RectOf(widget);
        engine::UIRect r = rect.worldRect();
        return At(shot, rect, {r.x + 8, r.y + r.height * 0.55f});
    }
    // The colour at a point of a widget given in fractions of its rect.
    static Color PointOf(const engine::Texture2D& shot, engine::Component* widget, engine::Vec2 fraction) {
        engine::RectTransform& rect = RectOf(widget);
        engine::UIRect r = rect.worldRect();
        return At(shot, rect, {r.x + r.width * fraction.x, r.y + r.height * fraction.y});
    }
    static Color PixelOf(const engine::Texture2D& shot, engine::Vec3 screen) {
        return shot.GetPixel(std::clamp(int(screen.x), 0, shot.width() - 1),
                             std::clamp(int(screen.y), 0, shot.height() - 1));
    }
    static engine::Text* Caption(engine::Button* button) {
        return button->gameObject()->FindChild("Caption")->GetComponent<engine::Text>();
    }
    // A label can be read where its rect is: across some row of it, pixels
    // of the text's colour and of something clearly different alternate the
    // way letters make them (a plain rectangle of that colour gives two edges).
    // Six edges are asked of a word; a shorter caption, such as the pause
    // button's two bars, gives at least two edges a letter.
    static bool Legible(const engine::Texture2D& shot, engine::Text* label) {
        engine::RectTransform& rect = RectOf(label);
        const engine::UIRect r = rect.worldRect();
        int best = 0;
        for (float y = r.y + r.height * 0.25f; y < r.y + r.height * 0.75f; y += 1) {
            int edges = 0, last = -1;
            for (float x = r.x; x < r.x + r.width; x += 1) {
                const Color c = At(shot, rect, {x, y});
                const int kind = Near(c, label->color, 0.15f) ? 1 : !Near(c, label->color, 0.4f) ? 0 : -1;
                if (kind < 0) continue;  // anti-aliased edge
                if (last >= 0 && kind != last) ++edges;
                last = kind;
            }
            best = std::max(best, edges);
        }
        const int letters =
            int(std::count_if(label->text.begin(), label->text.end(), [](char c) { return c != ' '; }));
        return best >= std::min(6, 2 * letters);
    }

    static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }

    gameplay::GameplayScene scene_;
    engine::RenderSystem* render_ = nullptr;
    engine::UISystem* ui_ = nullptr;

private:
    TempFolder folder_;
    engine::Engine engine_;
};

TEST_F(RunPicturesTest, RunShowsSkyRoadCarAndDrivingControls) {
    ASSERT_TRUE(RunUntil([&] { return scene_.vehicles->PlayerVehicle != nullptr; }, 2));
    // Level 1 opens on its story camera before the player gets the car.
    ASSERT_TRUE(RunUntil([] { return MConstants::isGameStarted; }, 20)) << "the run never started";
    engine::GameObject* car = scene_.vehicles->PlayerVehicle;
    const engine::Vec3 spawn = car->transform.position();
    ASSERT_TRUE(RunUntil([&] { return (car->transform.position() - spawn).Magnitude() > 12; }, 10))
        << "the autopilot did not drive off";
    RunFor(0.5f);  // under way, the chase camera settled behind the car
    auto shot = Picture("run.png");
    ASSERT_NE(shot, nullptr);

    Makeup makeup = MakeupOf(*shot);
    EXPECT_GT(makeup.colours, 20u) << "the run looks blank";
    EXPECT_LT(makeup.largestShare, 0.5) << "one colour covers half the run's frame";

    // The scene's sky at the top: a colour of its gradient between the
    // zenith and the horizon, not the camera's clear colour.
    engine::RenderSettings* look = engine::RenderSettings::Current();
    ASSERT_TRUE(look && look->skybox) << "the run has no sky";
    const Color zenith = look->skybox->GetColor("_TopColor"), horizon = look->skybox->GetColor("_HorizonColor");
    const Color sky = shot->GetPixel(shot->width() / 2, shot->height() - 4);
    EXPECT_TRUE(Between(sky, zenith, horizon, 0.06f))
        << "the top is not the sky: " << Describe(sky) << " outside " << Describe(zenith) << ".." << Describe(horizon);

    // The car in its paint where the camera sees it, and grey road ahead of it.
    engine::Camera* camera = scene_.chase->cameraObject->GetComponent<engine::Camera>();
    const engine::Transform& body = car->transform;
    const Color paint = content::VehicleDesignOf(1).paint;
    const Color carSeen = PixelOf(*shot, camera->WorldToScreenPoint(body.position() + body.up() * 0.2f));
    EXPECT_TRUE(SameHue(carSeen, paint)) << "no car body in its paint: " << Describe(carSeen);
    const engine::Vec3 ahead = camera->WorldToScreenPoint(body.position() + body.forward() * 8.0f - body.up() * 0.3f);
    ASSERT_GT(ahead.z, 0) << "the road ahead of the car is behind the camera";
    const Color road = PixelOf(*shot, ahead);
    EXPECT_FALSE(Between(road, zenith, horizon, 0.02f)) << "sky where the road should be: " << Describe(road);
    EXPECT_LT(std::max({road.r, road.g, road.b}) - std::min({road.r, road.g, road.b}), 0.2f)
        << "the road ahead of the car is not grey asphalt: " << Describe(road);

    // The driving buttons, half-transparent white discs: round their middle
    // the face is clearly lighter than the scene just beside them, except
    // where the icon or caption on it is.
    for (engine::Button* b : {scene_.driveButtons->gasButton, scene_.driveButtons->brakeButton,
                              scene_.driveButtons->leftButton, scene_.driveButtons->rightButton,
                              scene_.driveButtons->NOSButton}) {
        engine::RectTransform& rect = RectOf(b);
        const engine::UIRect r = rect.worldRect();
        const Color beside = At(*shot, rect, {r.x - 8, r.y + r.height / 2});
        int lighter = 0;
        std::string seen;
        for (int i = 0; i < 8; ++i) {
            const float a = i * engine::Mathf::PI / 4;
            const Color face = PointOf(*shot, b, {0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)});
            if (Brightness(face) > Brightness(beside) + 0.2f) ++lighter;
            seen += " " + Describe(face);
        }
        EXPECT_GE(lighter, 4) << b->gameObject()->name << " face" << seen << ", beside it " << Describe(beside);
    }
    // The steering arrows and the pedals are drawn dark on their faces.
    const std::pair<engine::Button*, engine::Vec2> icons[] = {{scene_.driveButtons->leftButton, {0.5f, 0.5f}},
                                                              {scene_.driveButtons->rightButton, {0.5f, 0.5f}},
                                                              {scene_.driveButtons->gasButton, {0.5f, 0.6f}},
                                                              {scene_.driveButtons->brakeButton, {0.5f, 0.6f}}};
    for (const auto& [button, at] : icons) {
        const Color ink = PointOf(*shot, button, at), face = PointOf(*shot, button, {0.2f, 0.5f});
        EXPECT_LT(Brightness(ink), Brightness(face) - 0.2f)
            << button->gameObject()->name << " shows no icon: " << Describe(ink) << " on " << Describe(face);
    }
}

TEST_F(RunPicturesTest, ResultsShowTheWinViewAfterTheAutopilotFinishes) {
    ASSERT_TRUE(RunUntil([] { return MConstants::isGameOver; }, 300)) << "the autopilot never reached the finish";
    ASSERT_TRUE(MConstants::isPlayerWin);
    GameOverMenuManager* results = scene_.hud.results.manager;
    ASSERT_TRUE(RunUntil([&] { return Shown(results->WinUI); }, 15));
    // The stars are revealed one by one, then the buttons come in.
    ASSERT_TRUE(RunUntil([&] { return Shown(scene_.hud.results.nextLevel->gameObject()); }, 15))
        << "the win view's buttons never came";
    RunFor(0.5f);
    auto shot = Picture("results.png");
    ASSERT_NE(shot, nullptr);

    Makeup makeup = MakeupOf(*shot);
    EXPECT_GT(makeup.colours, 12u) << "the results screen looks blank";
    EXPECT_LT(makeup.largestShare, 0.6) << "one colour covers most of the results screen";

    auto* title = results->WinUI->FindChild("Title")->GetComponent<engine::Text>();
    EXPECT_TRUE(Legible(*shot, title)) << "the win view's title cannot be read";
    // The next-level button's face in its image colour where its rect is.
    engine::Button* next = scene_.hud.results.nextLevel;
    const Color face = FaceOf(*shot, next);
    EXPECT_TRUE(Near(face, next->gameObject()->GetComponent<engine::Image>()->color))
        << "no next-level button at its rect: " << Describe(face);
}

// The HUD's and the results screen's labels each have a place of their own
// on a backing that sets them off: the clock, the pause button's caption, the
// gold reward and the next-level caption can all be read where they are.
TEST_F(RunPicturesTest, HudAndResultsTextsCanBeRead) {
    ASSERT_TRUE(RunUntil([] { return MConstants::isGameStarted; }, 20));
    RunFor(2);
    auto run = Picture("run_texts.png");
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(Legible(*run, scene_.hud.clock)) << "the clock cannot be read";
    EXPECT_TRUE(Legible(*run, Caption(scene_.hud.pause))) << "the pause button cannot be read";

    // Each HUD widget keeps to its own part of the top of the screen, clear
    // of the others and of the driving controls and the reset button.
    const engine::UIRect clock = RectOf(scene_.hud.clock).worldRect();
    const engine::UIRect pause = RectOf(scene_.hud.pause).worldRect();
    const engine::UIRect health = RectOf(scene_.hud.health).worldRect();
    const engine::UIRect assist = RectOf(scene_.hud.autoAssist).worldRect();
    const engine::Vec2 canvas = RectOf(scene_.hud.clock).canvas()->size();
    EXPECT_NEAR(clock.center().x, canvas.x / 2, 1) << "the clock is not at the top centre";
    EXPECT_LT(pause.max().x, canvas.x / 4) << "the pause button is not in the top left corner";
    EXPECT_GT(health.x, canvas.x / 2) << "the health bar is not on the right";
    EXPECT_GT(assist.x, canvas.x / 2) << "the auto-assist switch is not on the right";
    for (const engine::UIRect& r : {clock, pause, health, assist})
        EXPECT_GT(r.y, canvas.y * 0.75f) << "a HUD widget is below the top of the screen";
    const std::pair<const char*, engine::UIRect> hud[] = {
        {"clock", clock}, {"pause", pause}, {"health", health}, {"auto assist", assist}};
    std::vector<std::pair<std::string, engine::UIRect>> controls;
    for (engine::Button* b : {scene_.driveButtons->gasButton, scene_.driveButtons->brakeButton,
                              scene_.driveButtons->leftButton, scene_.driveButtons->rightButton,
                              scene_.driveButtons->NOSButton, scene_.driveButtons->handbrakeButton})
        controls.emplace_back(b->gameObject()->name, RectOf(b).worldRect());
    controls.emplace_back("reset", scene_.resetButton->GetComponent<engine::RectTransform>()->worldRect());
    auto overlap = [](const engine::UIRect& a, const engine::UIRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (size_t i = 0; i < std::size(hud); ++i) {
        for (size_t j = i + 1; j < std::size(hud); ++j)
            EXPECT_FALSE(overlap(hud[i].second, hud[j].second)) << hud[i].first << " overlaps " << hud[j].first;
        for (const auto& [name, rect] : controls)
            EXPECT_FALSE(overlap(hud[i].second, rect)) << hud[i].first << " overlaps " << name;
    }

    ASSERT_TRUE(RunUntil([] { return MConstants::isGameOver; }, 300));
    ASSERT_TRUE(RunUntil([&] { return Shown(scene_.hud.results.nextLevel->gameObject()); }, 30));
    auto results = Picture("results_texts.png");
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(Legible(*results, scene_.hud.results.goldReward)) << "the gold reward cannot be read";
    EXPECT_TRUE(Legible(*results, Caption(scene_.hud.results.nextLevel))) << "the next-level caption cannot be read";
    // The win view's title, gold line and button come one under the other.
    engine::GameObject* winTitle = scene_.hud.results.manager->WinUI->FindChild("Title");
    const engine::UIRect title = winTitle->GetComponent<engine::RectTransform>()->worldRect();
    const engine::UIRect gold = RectOf(scene_.hud.results.goldReward).worldRect();
    const engine::UIRect next = RectOf(scene_.hud.results.nextLevel).worldRect();
    EXPECT_GE(title.y, gold.max().y) << "the gold line is not under the title";
    EXPECT_GE(gold.y, next.max().y) << "the next-level button is not under the gold line";
}

// The three shots of the README that show the game at its best: a car going
// up a loop, a jump seen by the stunt camera beside it, and a race with the
// opponents in view and the place shown.
class LoopPictureTest : public RunPicturesTest {
    std::pair<GAME_MODES, int> Run() const override { return {GAME_MODES::LEVEL, FirstLoopLevel()}; }

public:
    static int FirstLoopLevel() {
        for (const content::LevelLayout& l : content::LoadLadder(GAME_MODES::LEVEL).levels)
            for (const content::TrackPiece& p : l.pieces)
                if (p.type == content::PieceType::Loop) return l.number;
        return 0;
    }
};

// Up the loop's wall the car is drawn in its paint against the loop's road
// curving up over it.
TEST_F(LoopPictureTest, ACarGoingRoundTheLoop) {
    ASSERT_GT(FirstLoopLevel(), 0) << "no LEVEL level has a loop";
    ASSERT_TRUE(RunUntil([] { return MConstants::isGameStarted; }, 20)) << "the run never started";
    engine::GameObject* car = scene_.vehicles->PlayerVehicle;
    // Up the wall: the car's roof points back along the way it came.
    ASSERT_TRUE(RunUntil([&] { return car->transform.up().y < 0.35f && car->transform.forward().y > 0.6f; }, 90))
        << "the car never went up the loop";
    auto shot = Picture("loop.png");
    ASSERT_NE(shot, nullptr);
    Makeup makeup = MakeupOf(*shot);
    EXPECT_GT(makeup.colours, 20u) << "the loop shot looks blank";
    EXPECT_LT(makeup.largestShare, 0.5) << "one colour covers half the loop shot";
    // The chase camera keeps the car in the middle of the picture, in its paint.
    const int w = shot->width(), h = shot->height();
    int painted = 0;
    for (int y = int(h * 0.2f); y < int(h * 0.75f); y += 6)
        for (int x = int(w * 0.3f); x < int(w * 0.7f); x += 6)
            if (SameHue(shot->GetPixel(x, y), content::VehicleDesignOf(1).paint)) ++painted;
    EXPECT_GE(painted, 40) << "no car in its paint in the middle of the loop shot";
    // Over the car the loop's road towers up where a straight road has sky.
    engine::RenderSettings* look = engine::RenderSettings::Current();
    const Color zenith = look->skybox->GetColor("_TopColor"), horizon = look->skybox->GetColor("_HorizonColor");
    int sky = 0, samples = 0;
    for (int y = int(h * 0.82f); y < int(h * 0.97f); y += 4)
        for (int x = int(w * 0.45f); x < int(w * 0.6f); x += 3, ++samples)
            if (Between(shot->GetPixel(x, y), zenith, horizon, 0.04f)) ++sky;
    EXPECT_LT(sky, samples / 2) << "sky over the car where the loop's road should be: " << sky << " of " << samples;
}

// Over the first jump the stunt camera cuts to its own view from beside the
// flight: the car, in its paint, is in that picture, off the road.
TEST_F(RunPicturesTest, AJumpSeenByTheStuntCamera) {
    ASSERT_TRUE(RunUntil([] { return MConstants::isGameStarted; }, 20)) << "the run never started";
    engine::GameObject* car = scene_.vehicles->PlayerVehicle;
    engine::GameObject* stunt = car->FindChild("StuntCamera");
    ASSERT_NE(stunt, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(stunt); }, 60)) << "no jump brought the stunt camera";
    RunFor(0.4f);  // the car well in the air, the camera on it
    ASSERT_TRUE(Shown(stunt)) << "the stunt camera's shot was over at once";
    auto shot = Picture("jump_camera.png");
    ASSERT_NE(shot, nullptr);
    Makeup makeup = MakeupOf(*shot);
    EXPECT_GT(makeup.colours, 20u) << "the jump shot looks blank";
    // The camera that drew the frame: of those switched on, the one drawn last.
    engine::Camera* camera = nullptr;
    for (engine::Camera* c : engine::FindObjectsOfType<engine::Camera>())
        if (c->isActiveAndEnabled() && (!camera || c->depth >= camera->depth)) camera = c;
    ASSERT_NE(camera, nullptr);
    const engine::Transform& body = car->transform;
    const engine::Vec3 seen = camera->WorldToScreenPoint(body.position() + body.up() * 0.2f);
    ASSERT_GT(seen.z, 0) << "the stunt camera looks away from the car";
    EXPECT_GT(seen.x, 0);
    EXPECT_LT(seen.x, shot->width());
    int painted = 0;
    for (float dx : {-6.0f, 0.0f, 6.0f})
        for (float dy : {-6.0f, 0.0f, 6.0f})
            if (SameHue(PixelOf(*shot, seen + engine::Vec3{dx, dy, 0}), content::VehicleDesignOf(1).paint)) ++painted;
    EXPECT_GE(painted, 3) << "the car is not in the stunt camera's picture";
}

class RacePictureTest : public RunPicturesTest {
    std::pair<GAME_MODES, int> Run() const override { return {GAME_MODES::MULTIPLAYER, 1}; }
};

// A race under way: the opponents ahead in the picture, and the place among
// the cars at the top of the screen where it can be read. The player starts
// at the front of the grid, so the autopilot lets the others by first.
TEST_F(RacePictureTest, ARaceWithTheOpponentsInViewAndThePlaceShown) {
    ASSERT_TRUE(RunUntil([] { return MConstants::isGameStarted; }, 20)) << "the race never started";
    LevelsManager* levels = LevelsManager::instance;
    ASSERT_TRUE(levels && levels->enemyCreator);
    ASSERT_FALSE(levels->enemyCreator->aiCars.empty());
    engine::Camera* camera = scene_.chase->cameraObject->GetComponent<engine::Camera>();
    const engine::Vec2 screen{1280, 720};  // the fixture's window
    auto inView = [&] {
        int n = 0;
        for (CarAIControl* ai : levels->enemyCreator->aiCars) {
            const engine::Vec3 p = camera->WorldToScreenPoint(ai->transform().position() + ai->transform().up() * 0.6f);
            if (p.z > 4 && p.z < 45 && p.x > screen.x * 0.1f && p.x < screen.x * 0.9f && p.y > screen.y * 0.3f &&
                p.y < screen.y * 0.8f)
                ++n;
        }
        return n;
    };
    scene_.autopilot->SetEnabled(false);
    RunFor(1.5f);
    scene_.autopilot->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return inView() > 0; }, 20)) << "no opponent came into the chase camera's view";
    auto shot = Picture("race.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(Shown(scene_.hud.placeBox)) << "a race without its place";
    EXPECT_TRUE(Legible(*shot, scene_.hud.place)) << "the place cannot be read";
    Makeup makeup = MakeupOf(*shot);
    EXPECT_GT(makeup.colours, 20u) << "the race looks blank";
}

}  // namespace
