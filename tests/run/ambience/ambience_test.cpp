// The rain emitter over the camera, brake lights, the pulsing material and
// the per-layer view distances.
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/ambience/layer_culling_script.h"
#include "run/ambience/lights_controller.h"
#include "run/ambience/material_controller.h"
#include "run/ambience/snow_controller.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs small scenes for a few frames and checks what the ambience components did to them. Each
// test builds its own Engine first, then the objects, sets the components' public fields and steps
// frames before reading results. The rain, brake light and material tests change the input or the
// time between frames, so they also cover the way back, not just the first state. ExpectNear
// compares positions per axis, since rotations leave small rounding errors.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(SnowController, KeepsTheRainAboveAndBehindTheCameraTurnedWithIt) {
    Engine engine;
    GameObject* eye = CreateGameObject("Camera");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform.SetPosition({10, 2, 5});
    eye->transform.SetEulerAngles({15, 90, 0});
    GameObject* rain = CreateGameObject("RainFall");
    auto* snow = CreateGameObject("SnowController")->AddComponent<SnowController>();
    snow->Camera = camera;
    snow->RainFallParticleSystem = rain;
    engine.RunFrames(2);
    // Facing +x like the camera (its pitch is not followed); 25 up and 7 back along +x.
    EXPECT_NEAR(rain->transform.eulerAngles().y, 90, 1e-2f);
    EXPECT_NEAR(rain->transform.eulerAngles().x, 0, 1e-2f);
    // From the camera at (10, 2, 5): x is 10 - 7 = 3, y is 2 + 25 = 27. Taking the offset along
    // the pitched view instead would shift the height by about 1.8, far outside the tolerance.
    ExpectNear(rain->transform.position(), {3, 27, 5});

    // It follows the camera as it moves and turns.
    eye->transform.SetPosition({0, 0, 0});
    eye->transform.SetEulerAngles({0, 180, 0});
    engine.RunFrames(2);
    // Turned by 180 degrees the camera faces -z, so 7 behind it is z = +7.
    ExpectNear(rain->transform.position(), {0, 25, 7});
}

TEST(SnowController, WithoutAnEmitterDoesNothing) {
    Engine engine;
    auto* snow = CreateGameObject("SnowController")->AddComponent<SnowController>();
    snow->Camera = CreateGameObject("Camera")->AddComponent<Camera>();
    engine.RunFrames(3);
    // The field stays null, so no emitter is made up in its place. The two defaults below are the
    // ones the positions in the test above are worked out from; a negative forward offset means
    // behind the camera.
    EXPECT_EQ(snow->RainFallParticleSystem, nullptr);
    EXPECT_EQ(snow->RainHeight, 25);
    EXPECT_EQ(snow->RainForwardOffset, -7);
}

TEST(LightsController, BrakeLightsComeOnAtAnyBrakeAndGoOffOnlyAtZero) {
    Engine engine;
    auto car = std::make_unique<GameObject>("Car");
    auto* controller = car->AddComponent<VehicleController>();
    GameObject* lights = car->CreateChild("BrakeLights");
    GameObject* left = lights->CreateChild("Left");
    GameObject* right = lights->CreateChild("Right");
    auto* brakeLights = lights->AddComponent<LightsController>();
    brakeLights->Lights = {left, right};
    Instantiate(std::move(car));
    engine.RunFrames(1, 0.02f);
    // The test never sets carController: the component has found the controller on its parent
    // object by the end of the first frame.
    EXPECT_EQ(brakeLights->carController, controller);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());

    struct Step {
        float brake;
        bool on;
    };
    // The steps build on each other, so the order matters: 0.001 comes straight after full brake
    // to show that a nearly released pedal keeps the lights on, and 0.5 after a zero shows that
    // they come on again.
    const Step steps[] = {{0, false}, {0.01f, true}, {1, true}, {0.001f, true}, {0, false}, {0.5f, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.brake);
        controller->brakeInput = s.brake;
        engine.RunFrames(1, 0.02f);
        EXPECT_EQ(brakeLights->isLightOn, s.on);
        EXPECT_EQ(left->activeSelf(), s.on);
        EXPECT_EQ(right->activeSelf(), s.on);
    }
}

TEST(MaterialController, SwingsTheSecondMaterialBetweenTheTwoEveryTwoDurations) {
    Engine engine;
    GameObject* sign = CreateGameObject("Sign");
    auto* renderer = sign->AddComponent<MeshRenderer>();
    auto base = std::make_shared<Material>(nullptr, "Base");
    // Green is neither end of the pulse, so a write to the wrong slot would show.
    base->color = Color::green();
    renderer->sharedMaterials = {base, std::make_shared<Material>(nullptr, "Pulse")};
    auto* pulse = sign->AddComponent<MaterialController>();
    pulse->material1 = std::make_shared<Material>(nullptr, "Red");
    pulse->material1->color = Color::red();
    pulse->material2 = std::make_shared<Material>(nullptr, "Blue");
    pulse->material2->color = Color::blue();
    pulse->rend = renderer;
    EXPECT_EQ(pulse->duration, 2);

    struct Sample {
        float time;
        Color color;
    };
    // With a duration of 2 the swing takes 2 s each way. At 1 s it is half way to blue, at 3 s
    // half way back with the same mix, at 4 s red again, and 6 s is the blue end of the second
    // round.
    const Sample samples[] = {{0, Color::red()},
                              {1, {0.5f, 0, 0.5f, 1}},
                              {2, Color::blue()},
                              {3, {0.5f, 0, 0.5f, 1}},
                              {4, Color::red()},
                              {6, Color::blue()}};
    // A frame of zero length lets the components run while time stays at 0, which the first sample
    // needs.
    engine.Frame(0);
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        while (Time::time < s.time - 1e-4f) engine.Frame(0.25f);
        // Steps of 0.25 s add up exactly in floating point, so time lands on each sample. If it
        // did not, the colours below would be compared at the wrong moment, hence the ASSERT.
        ASSERT_NEAR(Time::time, s.time, 1e-4f);
        const Color c = renderer->sharedMaterials[1]->color;
        EXPECT_NEAR(c.r, s.color.r, 1e-3f);
        EXPECT_NEAR(c.g, s.color.g, 1e-3f);
        EXPECT_NEAR(c.b, s.color.b, 1e-3f);
        // The first slot keeps the surface's own look.
        EXPECT_EQ(renderer->sharedMaterials[0]->color, Color::green());
    }
}

TEST(LayerCullingScript, GivesTheSceneryLayersTheirViewDistances) {
    Engine engine;
    GameObject* eye = CreateGameObject("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 900;
    eye->AddComponent<LayerCullingScript>();
    engine.RunFrames(1);
    for (int layer = 0; layer < 32; ++layer) {
        SCOPED_TRACE(layer);
        // 0 stands for a layer without a distance of its own, for which ViewDistance falls back to
        // the far plane, 900 here. Going through all 32 layers also catches a distance set on the
        // wrong one.
        const float expected = layer == 14 ? 120 : layer == 16 ? 80 : layer == 21 ? 60 : 0;
        EXPECT_EQ(camera->layerCullDistances[size_t(layer)], expected);
        EXPECT_EQ(camera->ViewDistance(layer), expected == 0 ? 900 : expected);
    }
}

}  // namespace
