// The description of one frame that the render system hands to its backend:
// per camera, the visible draws after culling and batching, plus the sun, the
// render settings and the quality level. The null backend keeps the last one
// so tests can see exactly what would have been drawn.
//
// Matrices map the game's left-handed world (z forward) into GL's
// right-handed clip space: view = mirror(z) * inverse(camera pose).
#pragma once

#include "platform/render/camera.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class StaticBatch;
class ParticleSystem;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    const Texture2D* texture = nullptr;  // the material's main texture (null = white)
    glm::mat4 model{1.0f};
    Color color;          // material colour times the renderer's colour
    int layer = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    const Renderer* renderer = nullptr;  // null for a run of a static batch
    const StaticBatch* batch = nullptr;
    int batchMembers = 0;                // renderers covered by this draw
    bool castShadows = true;
    bool receiveShadows = true;
    float sortDistance = 0;
    Bounds bounds;  // the world box of what this draw covers
};

struct ParticleVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

struct ParticleDraw {
    const ParticleSystem* system = nullptr;
    const Material* material = nullptr;
    const Texture2D* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // six per particle
};

struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vec3 position;
    Vec3 forward;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    std::vector<DrawItem> opaque;       // sorted to keep shader and material changes few
    std::vector<DrawItem> transparent;  // back to front
    std::vector<ParticleVertex> particleVertices;
    std::vector<ParticleDraw> particles;
    int culledByDistance = 0;
    int culledByFrustum = 0;
};

struct SunLight {
    bool present = false;
    Vec3 direction{0, -1, 0};  // where the light travels
    Color color = Color::white();
    float intensity = 0;
    bool shadows = false;
    float shadowStrength = 0;
};

struct FrameList {
    std::vector<CameraPass> passes;
    int passCount = 0;  // passes in use; the vector keeps spare ones for reuse
    SunLight sun;
    RenderSettings settings;
    int qualityLevel = 0;
    QualityLevel quality;
    int width = 0, height = 0;  // drawable pixels
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int batchDraws = 0;       // draws that came from static batches
    int shadowDrawCalls = 0;  // draws into the sun's shadow map
    int particles = 0;
    bool sceneReused = false;  // the 3D picture stood still: the last image was shown again
    bool drawnToWindow = false;  // the scene and UI went straight into the window's buffer
    int fullFrameCopies = 0;     // window-sized copies (scaling, keeping, showing), the frame's show included
};

}  // namespace engine
