// GPU copies of meshes and textures, keyed by their process-unique ids and
// refreshed when their version changes; entries unused for a while are freed.
// Also the offscreen render targets (scene, resolve, shadow map). Private to
// the GL backend.
#pragma once

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

#include <GL/glcorearb.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
};

struct GlTexture {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
};

class GlResources {
public:
    // Degree of anisotropic filtering given to mipmapped textures (0 or 1:
    // none), so road markings and ground seen at a grazing angle stay
    // sharp instead of shimmering or blurring; set where the driver has it.
    int anisotropy = 0;

    void Release();
    // Uploads on first use or after a change.
    const GlMesh& Mesh(const engine::Mesh& mesh, uint64_t frame);
    GLuint Texture(const Texture2D* texture, uint64_t frame);  // null = white
    // Frees what was not used in the last `frames` frames.
    void Evict(uint64_t frame, uint64_t frames);

private:
    std::unordered_map<uint64_t, GlMesh> meshes_;
    std::unordered_map<uint64_t, GlTexture> textures_;
    GLuint white_ = 0;
};

// A framebuffer with a colour and a depth attachment, possibly multisampled.
struct GlTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    bool Ensure(int w, int h, int samples);
    void Release();
};

// The sun's depth texture for shadow lookups.
struct GlShadowMap {
    GLuint fbo = 0, depth = 0;
    int size = 0;
    bool Ensure(int size);
    void Release();
};

}  // namespace engine
