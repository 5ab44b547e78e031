// Frame cost of a level-sized scene through SDL's offscreen driver: about 500
// static track pieces in four shared materials on a floor, a gradient sky, a
// sun and 20 UI widgets drawn through the ImGui overlay. Runs batched and
// unbatched at quality 2 and 4; reports draw calls per frame as counters.
// The time of one iteration is one whole frame (build, draw, UI, swap).
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batching.h"
#include "platform/render/texture_factory.h"
#include "platform/runtime/runtime.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <string>

namespace {

using namespace engine;

void BuildLevel(bool batched) {
    auto* cam = CreateGameObject("Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 25, -60});
    cam->transform.LookAt(Vec3{0, 0, 60});
    cam->AddComponent<Camera>()->farClipPlane = 800;
    auto* sun = CreateGameObject("Sun");
    sun->transform.SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();

    MaterialPtr mats[4];
    for (int i = 0; i < 4; ++i) {
        mats[i] = std::make_shared<Material>(Shader::Find("Standard"), "piece" + std::to_string(i));
        mats[i]->mainTexture = TextureFactory::Checker(128, 8, Color::white(), Color{0.3f + 0.15f * i, 0.4f, 0.5f});
    }
    auto* level = CreateGameObject("Level");
    auto* floor = level->CreateChild("Floor");
    AddMeshRenderer(*floor, MeshBuilder::Plane(600, 600, 20), mats[0]);
    MeshPtr box = MeshBuilder::Box({4, 1, 8});
    MeshPtr ramp = MeshBuilder::Wedge({6, 3, 12});
    // A grid of pieces along a winding course: 25 rows of 20.
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 20; ++col) {
            auto* piece = level->CreateChild("Piece");
            piece->transform.SetPosition({float(col) * 9 - 90, float((row + col) % 5), float(row) * 14});
            piece->transform.SetEulerAngles({0, float((row * 7 + col * 13) % 40) - 20, 0});
            AddMeshRenderer(*piece, (row + col) % 3 == 0 ? ramp : box, mats[(row + col) % 4]);
        }
    }
    if (batched) StaticBatching::Combine(level);
}

void UiWidgets() {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    for (int i = 0; i < 20; ++i) {
        float x = 20.0f + float(i % 5) * 250, y = 20.0f + float(i / 5) * 60;
        dl->AddRectFilled({x, y}, {x + 220, y + 48}, IM_COL32(20, 40, 90, 200), 8);
        dl->AddText({x + 12, y + 16}, IM_COL32(255, 255, 255, 255), "BUTTON LABEL");
    }
}

void BM_LevelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bool batched = state.range(0) != 0;
    const int quality = int(state.range(1));
    Engine engine;
    RenderOptions o;
    o.backend = RenderBackendKind::OpenGL;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.reuseStillScene = false;  // the scene stands still, but each frame must draw it
    o.qualityLevel = quality;
    auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(o));
    if (rs->headless()) {
        state.SkipWithError("no GL context (offscreen driver unavailable)");
        return;
    }
    rs->settings.skybox = Material::GradientSky({0.1f, 0.3f, 0.9f}, {0.8f, 0.85f, 0.9f}, {0.4f, 0.4f, 0.4f});
    BuildLevel(batched);
    rs->AddOverlay(UiWidgets);
    engine.RunFrames(3);  // uploads happen on the first frames
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["draw_calls"] = rs->stats().drawCalls;
    state.counters["shadow_draws"] = rs->stats().shadowDrawCalls;
    state.counters["visible"] = rs->stats().visibleRenderers;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"batched", "quality"})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The null backend's cost of the same frame: culling, batching and sorting only.
void BM_LevelFrameHeadless(benchmark::State& state) {
    Engine engine;
    RenderOptions o;
    o.backend = RenderBackendKind::Null;
    o.imgui = false;
    auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(o));
    BuildLevel(state.range(0) != 0);
    engine.RunFrames(1);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["draw_calls"] = rs->stats().drawCalls;
}
BENCHMARK(BM_LevelFrameHeadless)->ArgNames({"batched"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
