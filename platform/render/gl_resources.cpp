// Mesh and texture uploads, render targets.
#include "platform/render/gl_resources.h"

#include "platform/render/gl_loader.h"
#include "platform/runtime/log.h"

#include <vector>

namespace engine {

// GL_TEXTURE_MAX_ANISOTROPY (core in 4.6, an extension before and on GLES).
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;

// Needs the GL context current. Both caches and the white texture are emptied, so the next Mesh or
// Texture call uploads afresh.
void GlResources::Release() {
    for (auto& [id, m] : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    for (auto& [id, t] : textures_) gl::DeleteTextures(1, &t.id);
    textures_.clear();
    if (white_) gl::DeleteTextures(1, &white_);
    white_ = 0;
}

// The returned reference stays valid while other meshes are added, because unordered_map does not
// move its elements. It ends when Evict or Release removes the entry.
const GlMesh& GlResources::Mesh(const engine::Mesh& mesh, uint64_t frame) {
    // The first request for an id creates an entry with zero GL names.
    GlMesh& g = meshes_[mesh.id()];
    // Set before the early return, so a mesh that is drawn but never changed still counts as used
    // and is not evicted.
    g.lastUsed = frame;
    if (g.version == mesh.version()) return g;
    // Names are generated once; a later version refills the same buffers, and the vertex array
    // keeps its name.
    if (!g.vao) {
        gl::GenVertexArrays(1, &g.vao);
        gl::GenBuffers(1, &g.vbo);
        gl::GenBuffers(1, &g.ibo);
    }
    // Interleaved position, normal, uv: 8 floats a vertex.
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 8);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec3 p = mesh.vertices[i];
        // Normal and uv arrays may be shorter than the vertex array: missing normals point up and
        // missing uvs are zero, so every vertex still has 8 floats.
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
        Vec2 t = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute set-up that follow.
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles.size() * sizeof(uint32_t)),
                   mesh.triangles.data(), GL_STATIC_DRAW);
    // 8 floats are 32 bytes; the position starts at byte 0, the normal at 12 and the uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that later index buffer bindings do not alter this mesh's vertex array.
    gl::BindVertexArray(0);
    g.version = mesh.version();
    return g;
}

// Binds the texture only when it uploads, so callers must bind the returned name themselves.
GLuint GlResources::Texture(const Texture2D* texture, uint64_t frame) {
    if (!texture) {
        if (!white_) {
            // One white texel leaves a colour unchanged when multiplied, so textured shaders also
            // work for materials without a texture.
            const uint8_t px[4] = {255, 255, 255, 255};
            gl::GenTextures(1, &white_);
            gl::BindTexture(GL_TEXTURE_2D, white_);
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white_;
    }
    GlTexture& g = textures_[texture->id()];
    g.lastUsed = frame;
    if (g.version == texture->version()) return g.id;
    if (!g.id) gl::GenTextures(1, &g.id);
    gl::BindTexture(GL_TEXTURE_2D, g.id);
    // Rows are read without padding between them. This is context state and stays set after the
    // call.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture->pixels().data());
    // Only trilinear textures get mipmaps. Filter, wrap and anisotropy are applied at upload, so a
    // change to them shows once the texture's version changes.
    bool mips = texture->filterMode == FilterMode::Trilinear;
    if (mips) gl::GenerateMipmap(GL_TEXTURE_2D);
    GLint mag = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter on a texture without mipmaps would make it incomplete, so the others use the
    // plain filter for both directions.
    GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
    GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mips && anisotropy > 1) gl::TexParameteri(GL_TEXTURE_2D, kTextureMaxAnisotropy, anisotropy);
    g.version = texture->version();
    return g.id;
}

// With frame 100 and frames 60, an entry last used in frame 40 is kept and one from frame 39 is
// freed. The frame must not be lower than a stored lastUsed, because the unsigned difference would
// wrap to a huge age. The white texture is not subject to eviction.
void GlResources::Evict(uint64_t frame, uint64_t frames) {
    std::erase_if(meshes_, [&](auto& kv) {
        if (frame - kv.second.lastUsed <= frames) return false;
        gl::DeleteVertexArrays(1, &kv.second.vao);
        gl::DeleteBuffers(1, &kv.second.vbo);
        gl::DeleteBuffers(1, &kv.second.ibo);
        return true;
    });
    std::erase_if(textures_, [&](auto& kv) {
        if (frame - kv.second.lastUsed <= frames) return false;
        gl::DeleteTextures(1, &kv.second.id);
        return true;
    });
}

// Rebuilds only when the size or sample count differs from the current one. After a rebuild the
// default framebuffer is bound, so the caller has to bind fbo before drawing.
bool GlTarget::Ensure(int w, int h, int s) {
    if (fbo && w == width && h == height && s == samples) return true;
    // Must come before the new values are stored, since it resets them to zero.
    Release();
    width = w;
    height = h;
    samples = s;
    gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::GenRenderbuffers(1, &color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color);
    // A sample count of 0 gives plain storage. Colour and depth have to use the same count or the
    // framebuffer is incomplete.
    if (s > 0) gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    else gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    gl::GenRenderbuffers(1, &depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    if (s > 0) gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
    else gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("render target " + std::to_string(w) + "x" + std::to_string(h) + " with " +
                   std::to_string(s) + " samples is not supported");
        // Drops the partial target, so fbo is 0 and the next Ensure tries again.
        Release();
    }
    return ok;
}

void GlTarget::Release() {
    if (fbo) gl::DeleteFramebuffers(1, &fbo);
    if (color) gl::DeleteRenderbuffers(1, &color);
    if (depth) gl::DeleteRenderbuffers(1, &depth);
    // A zero fbo is what makes Ensure build the target anew.
    fbo = color = depth = 0;
    width = height = samples = 0;
}

// As with GlTarget, an unchanged size returns at once, and a rebuild leaves the default
// framebuffer bound.
bool GlShadowMap::Ensure(int s) {
    if (fbo && s == size) return true;
    Release();
    size = s;
    gl::GenTextures(1, &depth);
    gl::BindTexture(GL_TEXTURE_2D, depth);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    // Together with the compare mode below, linear filtering blends the results of four depth
    // tests, not four depths.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader's sampler2DShadow needs compare mode. A lookup gives 1, meaning lit, when the
    // tested depth is less than or equal to the stored one.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // With no colour attachment, drawing and reading colour must be turned off, or desktop GL 3.3
    // may report the framebuffer incomplete.
    GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("shadow map of " + std::to_string(s) + " pixels is not supported; no shadows");
        Release();
    }
    return ok;
}

// Here depth is a texture, not a renderbuffer as in GlTarget, because the shaders sample it.
void GlShadowMap::Release() {
    if (fbo) gl::DeleteFramebuffers(1, &fbo);
    if (depth) gl::DeleteTextures(1, &depth);
    fbo = depth = 0;
    size = 0;
}

}  // namespace engine
