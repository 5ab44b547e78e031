// The OpenGL backend: an SDL2 window with a GL 3.3 core or GLES 3.0 context.
//
// A frame: for each camera pass, the sun's shadow map (when the quality level
// has shadows), then the opaque draws, the sky behind them, particles and
// transparent draws.
//
// Where the quality level asks for neither scaling nor samples (the default)
// and the picture moves, everything, UI included, is drawn straight into the
// window's back buffer: no copy at all, which on a software rasteriser is a
// fifth of the frame saved per full-window copy. A frame drawn so is read back
// from the back buffer until it is shown; after that, a read draws the same
// frame again into the frame target (only tests and tools read the screen).
//
// Otherwise the scene goes into the scene target, which has the quality
// level's resolution scale and MSAA samples, is resolved and scaled into the
// frame target, where the UI is drawn at full resolution afterwards, and the
// frame target is copied to the window when the frame is shown. While the
// picture stands still the frame target is used too (even without scaling):
// a copy of the 3D image is kept there and shown again in place of drawing
// the scene.
#include "platform/render/gl_loader.h"
#include "platform/render/gl_programs.h"
#include "platform/render/gl_resources.h"
#include "platform/render/render_backend.h"
#include "platform/render/particle_system.h"
#include "platform/render/view_math.h"
#include "platform/render/x11_errors.h"
#include "platform/runtime/log.h"

#include <SDL.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <string>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

constexpr uint64_t kEvictAfterFrames = 600;
// GL_MAX_TEXTURE_MAX_ANISOTROPY, and the degree asked of it: 4 keeps the
// road's lines clean to the horizon at a fraction of 16's cost.
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;
constexpr GLint kAnisotropy = 4;

// A GL driver that draws on the CPU (Mesa's llvmpipe and softpipe, SwiftShader).
// Anisotropic filtering there takes several texture fetches per pixel in
// software: two thirds of a run's frame at 1280x720, for lines that mipmaps
// alone already keep from shimmering. A GPU does it for next to nothing.
bool DrawsOnTheCpu(const char* renderer) {
    const std::string_view r = renderer ? renderer : "";
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (r.find(soft) != std::string_view::npos) return true;
    return false;
}

class GlBackend final : public RenderBackend {
public:
    ~GlBackend() override {
        if (context_) {
            SDL_GL_MakeCurrent(window_, context_);
            if (lastFrameDone_) gl::DeleteSync(lastFrameDone_);
            programs_.Release();
            resources_.Release();
            scene_.Release();
            resolve_.Release();
            final_.Release();
            shadow_.Release();
            if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
            if (particleVao_) gl::DeleteVertexArrays(1, &particleVao_);
            if (particleVbo_) gl::DeleteBuffers(1, &particleVbo_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
    }

    // Opens the window and context; false with `error` saying what failed.
    // X errors are caught for the whole start: a driver that raises one has
    // failed, even where SDL carries on as if nothing happened.
    bool Start(const RenderOptions& o, bool gles, std::string& error) {
        gles_ = gles;
        x11::CatchErrors();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The scene is drawn straight into the window where nothing is scaled,
        // so the window has the depth buffer; the frame target's own is freed
        // while the window's is in use.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
        if (XError("the GL driver failed while the window was made", error)) return false;
        if (!window_) {
            error = std::string("the GL window cannot be made: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (XError(gles ? "the GL driver failed to make an OpenGL ES 3.0 context" : "the GL driver failed to make an OpenGL 3.3 context", error))
            return false;
        if (!context_) {
            error = std::string(gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
        // A visual without depth cannot take the scene straight: the frame target's is used then.
        int depthBits = 0;
        windowHasDepth_ = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits >= 16;
        const char* missing = nullptr;
        if (!gl::Load(&missing)) {
            error = std::string("OpenGL function missing: ") + (missing ? missing : "?");
            return false;
        }
        if (!programs_.Build(gles)) {
            error = "the game's shaders do not build on this GL driver";
            return false;
        }
        gl::GenVertexArrays(1, &emptyVao_);
        gl::GenVertexArrays(1, &particleVao_);
        gl::GenBuffers(1, &particleVbo_);
        gl::BindVertexArray(particleVao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        const GLsizei stride = sizeof(ParticleVertex);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        gl::BindVertexArray(0);
        const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
        const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
        // Anisotropic filtering, where the driver knows the limit's name. Not
        // on a CPU rasteriser: there a frame with road seen edge-on (the foot
        // of a loop, a long bend) could take minutes to filter; the mipmaps
        // alone keep the stripes from shimmering.
        while (gl::GetError() != GL_NO_ERROR) {
        }
        GLint most = 0;
        gl::GetIntegerv(kMaxTextureMaxAnisotropy, &most);
        if (gl::GetError() == GL_NO_ERROR && most > 1 && !DrawsOnTheCpu(renderer))
            resources_.anisotropy = std::min<GLint>(most, kAnisotropy);
#ifndef __EMSCRIPTEN__
        // A browser paces its own frames and may not wait on the GPU at all.
        holdToOneFrame_ = DrawsOnTheCpu(renderer);
#endif
        if (XError("the GL driver failed while the renderer was set up", error)) return false;
        Log::Info(std::string("renderer: ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
        return true;
    }

    // After a frame: an X error raised while drawing or swapping.
    std::string failure() const override { return failure_; }

    RenderBackendKind kind() const override { return gles_ ? RenderBackendKind::OpenGLES : RenderBackendKind::OpenGL; }
    void* window() const override { return window_; }
    void* glContext() const override { return context_; }
    const char* glslVersion() const override { return gles_ ? "#version 300 es" : "#version 330 core"; }

    PixelSize windowSize() const override {
        PixelSize s;
        SDL_GetWindowSize(window_, &s.width, &s.height);
        return s;
    }
    PixelSize drawableSize() const override {
        PixelSize s;
        SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
        return s;
    }
    void OnResized(int, int) override {}  // sizes are read back from SDL every frame

    void DrawScene(const FrameList& frame, FrameStats& stats) override { Draw(frame, stats, false); }

    // Draws the frame shown last into the frame target, where it can be read.
    void DrawSceneForReading(const FrameList& frame) override {
        FrameStats ignored;
        Draw(frame, ignored, true);
    }

    bool FrameReadable() const override { return where_ != FrameAt::Shown; }

    void KeepScene(bool keep) override {
        keep_ = keep;
        if (!keep) kept_.Release();
    }

    // The frame target still holds the last frame, UI and all: nothing to draw.
    bool ShowLastFrame() override {
        const PixelSize out = drawableSize();
        return keep_ && where_ == FrameAt::FrameTarget && kept_.fbo && final_.fbo && out.width == final_.width && out.height == final_.height;
    }

    // One copy of the kept image instead of the whole scene.
    bool ShowKeptScene(FrameStats& stats) override {
        if (!keep_ || !kept_.fbo) return false;
        const PixelSize out = drawableSize();
        if (out.width != kept_.width || out.height != kept_.height || !final_.Ensure(out.width, out.height, 0))
            return false;
        SDL_GL_MakeCurrent(window_, context_);
        WaitForLastFrame();
        CopyTarget(kept_, final_);
        ++stats.fullFrameCopies;
        where_ = FrameAt::FrameTarget;
        gl::BindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
        gl::Viewport(0, 0, final_.width, final_.height);
        return true;
    }

    bool ReadPixels(Texture2D& outTex) override {
        const bool window = where_ == FrameAt::Window;
        if (where_ == FrameAt::Shown || (!window && !final_.fbo)) return false;
        SDL_GL_MakeCurrent(window_, context_);
        // Errors left by earlier calls (the UI backend's, say) are not this read's.
        while (gl::GetError() != GL_NO_ERROR) {
        }
        PixelSize size = window ? drawableSize() : PixelSize{final_.width, final_.height};
        outTex = Texture2D(size.width, size.height, "Screen");
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, window ? 0 : final_.fbo);
        gl::ReadBuffer(window ? GL_BACK : GL_COLOR_ATTACHMENT0);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, outTex.pixels().data());
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The window has no alpha to speak of; screenshots are opaque.
        auto& px = outTex.pixels();
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        return gl::GetError() == GL_NO_ERROR;
    }

    // The finished frame (scene and UI) goes to the window; it stays readable
    // in the frame target until the next frame is drawn.
    void Present(FrameStats& stats) override {
        if (where_ == FrameAt::FrameTarget) {
            if (!final_.fbo) return;
            SDL_GL_MakeCurrent(window_, context_);
            gl::BindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
            gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            gl::BlitFramebuffer(0, 0, final_.width, final_.height, 0, 0, final_.width, final_.height,
                                GL_COLOR_BUFFER_BIT, GL_NEAREST);
            ++stats.fullFrameCopies;
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        } else if (where_ == FrameAt::Window) {
            SDL_GL_MakeCurrent(window_, context_);
            // After the swap the back buffer holds nothing to speak of.
            where_ = FrameAt::Shown;
        } else {
            return;
        }
        SDL_GL_SwapWindow(window_);
        if (holdToOneFrame_) lastFrameDone_ = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (failure_.empty()) {
            const std::string x = x11::TakeError();
            if (!x.empty()) failure_ = "the GL driver failed while drawing: X error " + x;
        }
    }

    // Called while the UI draws (inside the ImGui frame); the context is current.
    std::uintptr_t UiTexture(const Texture2D& texture) override {
        return std::uintptr_t(resources_.Texture(&texture, frameNo_));
    }

private:
    // True (with `error` set to "<what>: X error <which>") when the steps so
    // far raised an X error.
    bool XError(const char* what, std::string& error) {
        x11::Sync(window_);
        const std::string x = x11::TakeError();
        if (x.empty()) return false;
        error = std::string(what) + ": X error " + x;
        return true;
    }

    void Draw(const FrameList& frame, FrameStats& stats, bool forReading) {
        ++frameNo_;
        SDL_GL_MakeCurrent(window_, context_);
        WaitForLastFrame();
        if (frameNo_ % kEvictAfterFrames == 0) resources_.Evict(frameNo_, kEvictAfterFrames);
        const QualityLevel& q = frame.quality;
        PixelSize out = drawableSize();
        out.width = std::max(out.width, 1);
        out.height = std::max(out.height, 1);
        int w = std::max(1, int(std::lround(frame.width * q.resolutionScale)));
        int h = std::max(1, int(std::lround(frame.height * q.resolutionScale)));
        // With no scaling and no samples to resolve, the scene is drawn straight
        // into the window, or into the frame target where it must be kept or
        // read: on a software rasteriser a full-window copy costs about as much
        // as the shading of the whole scene.
        const bool unscaled = q.antiAliasing == 0 && w == out.width && h == out.height;
        const bool toWindow = unscaled && windowHasDepth_ && !keep_ && !forReading;
        const bool direct = unscaled && !toWindow;
        GLuint target = 0;
        if (toWindow) {
            scene_.Release();
            resolve_.Release();
            // Kept a while: a menu whose picture stops and starts would otherwise
            // make and free it time after time.
            if (++framesToWindow_ > kEvictAfterFrames) final_.Release();
        } else {
            framesToWindow_ = 0;
            if (direct) {
                if (!final_.Ensure(out.width, out.height, 0)) return;
                scene_.Release();
                resolve_.Release();
            } else if (!scene_.Ensure(w, h, q.antiAliasing) && !scene_.Ensure(w, h, 0)) {
                return;
            }
            target = direct ? final_.fbo : scene_.fbo;
        }
        where_ = toWindow ? FrameAt::Window : FrameAt::FrameTarget;
        stats.drawnToWindow = toWindow;

        gl::BindFramebuffer(GL_FRAMEBUFFER, target);
        gl::Viewport(0, 0, w, h);
        gl::ClearColor(0, 0, 0, 1);
        gl::DepthMask(GL_TRUE);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < frame.passCount; ++i) DrawPass(frame, frame.passes[size_t(i)], target, w, h, stats);
        if (toWindow) {
            // The UI goes over it in the same buffer.
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            gl::Viewport(0, 0, out.width, out.height);
            return;
        }

        if (!direct) {
            // Into the frame target: resolve the samples, then scale to the window size.
            if (!final_.Ensure(out.width, out.height, 0)) return;
            GLuint source = scene_.fbo;
            if (scene_.samples > 0 && (w != out.width || h != out.height)) {
                if (resolve_.Ensure(w, h, 0)) {
                    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
                    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
                    gl::BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                    source = resolve_.fbo;
                }
            }
            gl::BindFramebuffer(GL_READ_FRAMEBUFFER, source);
            gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, final_.fbo);
            gl::BlitFramebuffer(0, 0, w, h, 0, 0, final_.width, final_.height, GL_COLOR_BUFFER_BIT,
                                (w == final_.width && h == final_.height) ? GL_NEAREST : GL_LINEAR);
            ++stats.fullFrameCopies;
        }
        // A picture that stands still is kept before the UI covers it.
        if (!forReading) {
            if (keep_ && kept_.Ensure(final_.width, final_.height, 0)) {
                CopyTarget(final_, kept_);
                ++stats.fullFrameCopies;
            } else {
                kept_.Release();
            }
        }
        // The UI is drawn next, into the frame target, at full resolution.
        gl::BindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
        gl::Viewport(0, 0, final_.width, final_.height);
    }

    // A CPU rasteriser takes the frame's commands at once and draws them in
    // its own threads while the game goes on; nothing else stops the game
    // from queuing frame after frame, each holding its share of memory (about
    // 10 MB a run frame at 1280x720). Holding the next frame's drawing until
    // the last one is done keeps one frame in flight; the game's own work
    // for the next frame still overlaps the drawing of the last.
    void WaitForLastFrame() {
        if (!lastFrameDone_) return;
        constexpr GLuint64 kNoLongerThan = 2'000'000'000;  // ns: a stuck driver is not waited on for ever
        gl::ClientWaitSync(lastFrameDone_, GL_SYNC_FLUSH_COMMANDS_BIT, kNoLongerThan);
        gl::DeleteSync(lastFrameDone_);
        lastFrameDone_ = nullptr;
    }

    static void CopyTarget(const GlTarget& from, const GlTarget& to) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
        gl::BlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
    }

    void SetCommon(const GlProgram& p, const FrameList& frame, const CameraPass& pass) {
        gl::UseProgram(p.id);
        if (p.viewProj >= 0) gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
        const SunLight& sun = frame.sun;
        Vec3 dir = sun.present ? sun.direction.Normalized() : Vec3::down();
        Color sc = sun.present ? sun.color * sun.intensity : Color::black();
        if (p.sunDir >= 0) gl::Uniform3f(p.sunDir, dir.x, dir.y, dir.z);
        if (p.sunColor >= 0) gl::Uniform3f(p.sunColor, sc.r, sc.g, sc.b);
        const Color& a = frame.settings.ambientLight;
        if (p.ambient >= 0) gl::Uniform3f(p.ambient, a.r, a.g, a.b);
        if (p.cameraPos >= 0) gl::Uniform3f(p.cameraPos, pass.position.x, pass.position.y, pass.position.z);
        const RenderSettings& s = frame.settings;
        int fogMode = !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;
        if (p.fogMode >= 0) gl::Uniform1i(p.fogMode, fogMode);
        if (p.fogParams >= 0) gl::Uniform3f(p.fogParams, s.fogStartDistance, s.fogEndDistance, s.fogDensity);
        if (p.fogColor >= 0) gl::Uniform3f(p.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
        if (p.mainTex >= 0) gl::Uniform1i(p.mainTex, 0);
        if (p.shadowMap >= 0) gl::Uniform1i(p.shadowMap, 1);
        if (p.shadowStrength >= 0) gl::Uniform1f(p.shadowStrength, sun.shadowStrength);
        if (p.sunViewProj >= 0) gl::UniformMatrix4fv(p.sunViewProj, 1, GL_FALSE, glm::value_ptr(sunViewProj_));
    }

    void DrawMeshItem(const GlProgram& p, const DrawItem& d, FrameStats& stats) {
        if (p.model >= 0) gl::UniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
        if (p.normalMatrix >= 0) {
            glm::mat3 n = glm::inverseTranspose(glm::mat3(d.model));
            gl::UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
        }
        if (p.color >= 0) gl::Uniform4f(p.color, d.color.r, d.color.g, d.color.b, d.color.a);
        if (p.texST >= 0) {
            const Material& m = *d.material;
            gl::Uniform4f(p.texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                          m.mainTextureOffset.y);
        }
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, resources_.Texture(d.texture, frameNo_));
        const GlMesh& gm = resources_.Mesh(*d.mesh, frameNo_);
        gl::BindVertexArray(gm.vao);
        gl::DrawElements(GL_TRIANGLES, GLsizei(d.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(uintptr_t(d.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(d.indexCount / 3);
        if (d.batch) ++stats.batchDraws;
    }

    void DrawShadowMap(const FrameList& frame, const CameraPass& pass, FrameStats& stats) {
        const QualityLevel& q = frame.quality;
        if (!shadow_.Ensure(q.shadowResolution)) return;
        // A square around the part of the view nearest the camera.
        float radius = q.shadowDistance * 0.5f;
        Vec3 centre = pass.position + pass.forward * radius;
        sunViewProj_ = SunViewProjection(frame.sun.direction, centre, radius);
        sunBox_ = Frustum::FromViewProjection(sunViewProj_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
        gl::Viewport(0, 0, shadow_.size, shadow_.size);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Disable(GL_CULL_FACE);  // thin track pieces cast from both sides
        gl::Enable(GL_POLYGON_OFFSET_FILL);
        gl::PolygonOffset(1.5f, 4.0f);
        const GlProgram& p = programs_.Get(GlProgramId::Depth);
        gl::UseProgram(p.id);
        gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(sunViewProj_));
        for (const DrawItem& d : pass.opaque) {
            // Outside the sun's box a caster's shadow falls on nothing drawn with it.
            if (!d.castShadows || !sunBox_.Intersects(d.bounds)) continue;
            gl::UniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
            const GlMesh& gm = resources_.Mesh(*d.mesh, frameNo_);
            gl::BindVertexArray(gm.vao);
            gl::DrawElements(GL_TRIANGLES, GLsizei(d.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(uintptr_t(d.firstIndex) * sizeof(uint32_t)));
            ++stats.shadowDrawCalls;
        }
        gl::Disable(GL_POLYGON_OFFSET_FILL);
        shadowReady_ = true;
    }

    // The sky behind everything opaque: drawn after it at the far plane with
    // the depth test on, so only the pixels nothing covers are shaded (on a
    // software rasteriser the covered ones would cost as much as the visible).
    void DrawSky(const FrameList& frame, const CameraPass& pass, const Material* sky, FrameStats& stats) {
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::DepthMask(GL_FALSE);
        gl::Disable(GL_CULL_FACE);
        const GlProgram& p = programs_.Get(GlProgramId::Sky);
        gl::UseProgram(p.id);
        glm::mat4 inv = glm::inverse(pass.viewProjection);
        gl::UniformMatrix4fv(p.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
        Color t = sky->GetColor("_TopColor"), z = sky->GetColor("_HorizonColor"), b = sky->GetColor("_BottomColor");
        gl::Uniform3f(p.skyTop, t.r, t.g, t.b);
        gl::Uniform3f(p.skyHorizon, z.r, z.g, z.b);
        gl::Uniform3f(p.skyBottom, b.r, b.g, b.b);
        float e = sky->HasProperty("_Exponent") ? std::max(sky->GetFloat("_Exponent"), 0.01f) : 1.5f;
        gl::Uniform1f(p.skyExponent, e);
        // The sky's sun disc sits where the scene's sun shines from.
        Vec3 sunDir = frame.sun.present ? frame.sun.direction.Normalized() : Vec3::down();
        Color disc = sky->HasProperty("_SunColor") && frame.sun.present ? sky->GetColor("_SunColor") : Color::black();
        float size = sky->HasProperty("_SunSize") ? sky->GetFloat("_SunSize") : 0.0f;
        gl::Uniform3f(p.sunDir, sunDir.x, sunDir.y, sunDir.z);
        gl::Uniform4f(p.sunDisc, disc.r, disc.g, disc.b, size);
        gl::BindVertexArray(emptyVao_);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        gl::Enable(GL_CULL_FACE);
        gl::DepthMask(GL_TRUE);
    }

    void DrawPass(const FrameList& frame, const CameraPass& pass, GLuint target, int w, int h,
                  FrameStats& stats) {
        shadowReady_ = false;
        if (frame.quality.shadows && frame.sun.present && frame.sun.shadows && frame.sun.shadowStrength > 0)
            DrawShadowMap(frame, pass, stats);
        gl::BindFramebuffer(GL_FRAMEBUFFER, target);
        gl::Viewport(0, 0, w, h);

        gl::DepthMask(GL_TRUE);
        const Material* sky = frame.settings.skybox.get();
        bool drawSky = pass.clearFlags == CameraClearFlags::Skybox && sky &&
                       sky->shader()->kind == ShaderKind::SkyGradient;
        if (pass.clearFlags == CameraClearFlags::DepthOnly) {
            gl::Clear(GL_DEPTH_BUFFER_BIT);
        } else {
            // A skybox camera without a sky material clears to its background colour.
            Color bg = pass.background;
            gl::ClearColor(bg.r, bg.g, bg.b, 1);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::DepthMask(GL_TRUE);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::FrontFace(GL_CW);  // meshes wind clockwise seen from the front (see mesh.h)
        gl::Disable(GL_BLEND);
        if (shadowReady_) {
            gl::ActiveTexture(GL_TEXTURE1);
            gl::BindTexture(GL_TEXTURE_2D, shadow_.depth);
            gl::ActiveTexture(GL_TEXTURE0);
        }
        DrawList(frame, pass, pass.opaque, stats);
        if (drawSky) DrawSky(frame, pass, sky, stats);

        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
        if (!pass.particles.empty()) {
            gl::Disable(GL_CULL_FACE);
            const GlProgram& p = programs_.Get(GlProgramId::Particles);
            gl::UseProgram(p.id);
            gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
            gl::Uniform1i(p.mainTex, 0);
            gl::BindVertexArray(particleVao_);
            gl::BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
            gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(pass.particleVertices.size() * sizeof(ParticleVertex)),
                           pass.particleVertices.data(), GL_STREAM_DRAW);
            for (const ParticleDraw& pd : pass.particles) {
                gl::ActiveTexture(GL_TEXTURE0);
                gl::BindTexture(GL_TEXTURE_2D, resources_.Texture(pd.texture, frameNo_));
                gl::DrawArrays(GL_TRIANGLES, GLint(pd.firstVertex), GLsizei(pd.vertexCount));
                ++stats.drawCalls;
                stats.particles += int(pd.vertexCount / 6);
            }
            gl::Enable(GL_CULL_FACE);
        }
        DrawList(frame, pass, pass.transparent, stats);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
        gl::BindVertexArray(0);
    }

    void DrawList(const FrameList& frame, const CameraPass& pass, const std::vector<DrawItem>& list,
                  FrameStats& stats) {
        const GlProgram* current = nullptr;
        for (const DrawItem& d : list) {
            // Outside the sun's box every lookup would say "lit": the cheaper program draws the same.
            bool shadowed = shadowReady_ && d.receiveShadows && d.shader->receiveShadows && sunBox_.Intersects(d.bounds);
            const GlProgram& p =
                programs_.Get(GlPrograms::ForShader(d.shader->kind, shadowed, frame.quality.pixelLighting));
            if (&p != current) {
                SetCommon(p, frame, pass);
                current = &p;
            }
            DrawMeshItem(p, d, stats);
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    std::string failure_;
    GlPrograms programs_;
    GlResources resources_;
    GlTarget scene_, resolve_, final_;
    GlTarget kept_;      // the last 3D image, while the picture stands still
    bool keep_ = false;
    GlShadowMap shadow_;
    // Where the last frame drawn is: the frame target (read there, copied to
    // the window when shown), the window's back buffer, or the window's back
    // buffer already shown (nothing left to read).
    enum class FrameAt { FrameTarget, Window, Shown };
    FrameAt where_ = FrameAt::FrameTarget;
    bool windowHasDepth_ = false;
    bool holdToOneFrame_ = false;
    GLsync lastFrameDone_ = nullptr;
    uint64_t framesToWindow_ = 0;
    GLuint emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0;
    glm::mat4 sunViewProj_{1.0f};
    Frustum sunBox_{};  // the sun's view of the shadow map, for culling casters and receivers
    bool shadowReady_ = false;
    uint64_t frameNo_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeGlBackend(const RenderOptions& options, bool gles, std::string& error) {
    auto b = std::make_unique<GlBackend>();
    if (b->Start(options, gles, error)) return b;
    b.reset();
    x11::TakeError();  // what closing the half-made window raised adds nothing to the reason
    return nullptr;
}

}  // namespace engine
