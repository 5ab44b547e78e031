// A small headless engine with a null-backend render system and helpers to
// put boxes and cameras in it.
#pragma once

#include "platform/render/camera.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace render_test {

class NullRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderOptions o;
        o.backend = engine::RenderBackendKind::Null;
        o.width = 640;
        o.height = 360;
        render = engine_.AddSystem(std::make_unique<engine::RenderSystem>(o));
    }

    engine::GameObject* AddCamera(engine::Vec3 pos, engine::Vec3 lookAt, std::string tag = "MainCamera") {
        auto* go = engine::CreateGameObject("Camera");
        go->tag = std::move(tag);
        go->transform.SetPosition(pos);
        go->transform.LookAt(lookAt);
        go->AddComponent<engine::Camera>();
        return go;
    }

    engine::MeshRenderer* AddBox(std::string name, engine::Vec3 pos, engine::MaterialPtr mat, int layer = 0) {
        auto* go = engine::CreateGameObject(std::move(name));
        go->layer = layer;
        go->transform.SetPosition(pos);
        return engine::AddMeshRenderer(*go, box_, std::move(mat));
    }

    // The draws of the first camera pass of the last frame.
    const engine::CameraPass& Pass(int i = 0) {
        EXPECT_GT(render->lastFrame().passCount, i);
        return render->lastFrame().passes[size_t(i)];
    }

    // Draw items of the first pass that belong to renderer r (directly or in a batch run).
    int DrawsOf(const engine::Renderer* r) {
        int n = 0;
        for (const auto& d : Pass().opaque)
            if (d.renderer == r) ++n;
        return n;
    }

    engine::Engine engine_;
    engine::RenderSystem* render = nullptr;
    engine::MeshPtr box_ = engine::MeshBuilder::Box({1, 1, 1});
};

}  // namespace render_test
