// The render system: backend choice, the frame's order, overlays, captures.
#include "platform/render/render_system.h"

#include "platform/render/frame_builder.h"
#include "platform/render/frame_signature.h"
#include "platform/render/imgui_layer.h"
#include "platform/render/render_backend.h"
#include "platform/render/screen_capture.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {
namespace {
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

RenderOptions RenderOptions::FromArgs(int argc, const char* const* argv) {
    return FromArgs(argc, argv, RenderOptions{});
}

RenderOptions RenderOptions::FromArgs(int argc, const char* const* argv, const RenderOptions& given) {
    RenderOptions base = given;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i] ? argv[i] : "";
        if (a == "--headless") base.backend = RenderBackendKind::Null;
        else if (a == "--gles") base.backend = RenderBackendKind::OpenGLES;
        else if (a.rfind("--quality=", 0) == 0) base.qualityLevel = std::atoi(std::string(a.substr(10)).c_str());
    }
    return base;
}

bool RenderOptions::NoDisplay() {
    return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER");
}

RenderSystem::RenderSystem(RenderOptions options) : options_(std::move(options)) {
    qualityLevel_ = std::clamp(options_.qualityLevel, 0, int(QualitySettings::Levels().size()) - 1);
    StartBackend();
}

RenderSystem::~RenderSystem() {
    if (!headless() && framesRendered_ > 0) {
        // One line for whoever measures the window's pace (bench/, a tester).
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
        char line[128];
        std::snprintf(line, sizeof line, "drew %d frames in %.1f s (%.1f a second)", framesRendered_, seconds,
                      seconds > 0 ? framesRendered_ / seconds : 0.0);
        Log::Info(line);
    }
    imgui_.reset();
    backend_.reset();
    if (sdlVideoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// "DISPLAY=:99" and/or "WAYLAND_DISPLAY=wayland-0": where a window was looked for.
std::string DisplayNames() {
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!EnvSet(name)) continue;
        if (!names.empty()) names += " or ";
        names += std::string(name) + "=" + std::getenv(name);
    }
    return names.empty() ? std::string("no display") : names;
}

}  // namespace

void RenderSystem::StartBackend() {
    RenderBackendKind want = options_.backend;
    if (want == RenderBackendKind::Auto)
        want = RenderOptions::NoDisplay() ? RenderBackendKind::Null : RenderBackendKind::OpenGL;
    if (want != RenderBackendKind::Null) {
        // SDL counts subsystem starts, so input and audio may start and stop theirs freely.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fallbackReason_ = std::string("no video: ") + SDL_GetError();
        } else {
            sdlVideoStarted_ = true;
            // When the display cannot be reached SDL quietly moves on to its
            // offscreen (EGL, no window) or dummy driver: a game nobody can see
            // that runs until it is killed. Those drivers are kept only when
            // asked for by name (the picture tests ask for offscreen).
            const char* driver = SDL_GetCurrentVideoDriver();
            const std::string_view picked = driver ? driver : "";
            if (!EnvSet("SDL_VIDEODRIVER") && (picked == "offscreen" || picked == "dummy")) {
                fallbackReason_ = DisplayNames() + " cannot be opened (SDL found only its " + std::string(picked) +
                                  " driver, which shows no window)";
            } else {
                std::string error;
                backend_ = MakeGlBackend(options_, want == RenderBackendKind::OpenGLES, error);
                if (!backend_) fallbackReason_ = error.empty() ? std::string("no GL window could be made") : error;
            }
        }
        if (!backend_) Log::Error("no window: " + fallbackReason_ + "; running without a window");
    }
    if (!backend_) {
        if (sdlVideoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            sdlVideoStarted_ = false;
        }
        backend_ = MakeNullBackend(options_.width, options_.height);
    }
    if (options_.imgui) {
        imgui_ = std::make_unique<ImGuiLayer>();
        if (!imgui_->Init(backend_->window(), backend_->glContext(), backend_->glslVersion())) imgui_.reset();
    }
}

RenderBackendKind RenderSystem::backend() const { return backend_->kind(); }

const QualityLevel& RenderSystem::quality() const { return QualitySettings::Levels()[size_t(qualityLevel_)]; }

void RenderSystem::SetQualityLevel(int level, bool applyExpensiveChanges) {
    int clamped = std::clamp(level, 0, int(QualitySettings::Levels().size()) - 1);
    if (clamped != level) Log::Warning("quality level " + std::to_string(level) + " out of range");
    qualityLevel_ = clamped;
    backend_->OnQualityChanged();
}

RenderSystem::OverlayId RenderSystem::AddOverlay(std::function<void()> draw) {
    overlays_.push_back({nextOverlay_, std::move(draw)});
    return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

bool RenderSystem::hasImGui() const { return imgui_ && imgui_->ready(); }

void RenderSystem::ReloadFonts() {
    lastUiValid_ = false;  // the same draw lists, other glyphs
    if (imgui_) imgui_->ReloadFonts();
}

std::uintptr_t RenderSystem::UiTextureId(const std::string& name) {
    TexturePtr texture = textures_.Find(name);
    // A picture repainted in place keeps its GL name: its edit version tells.
    uiTextures_.Value(texture ? texture->id() : 0);
    uiTextures_.Value(texture ? texture->version() : 0);
    return texture ? backend_->UiTexture(*texture) : 0;
}

PixelSize RenderSystem::windowSize() const { return backend_->windowSize(); }
PixelSize RenderSystem::drawableSize() const { return backend_->drawableSize(); }
void RenderSystem::OnWindowResized(int width, int height) { backend_->OnResized(width, height); }
void* RenderSystem::nativeWindow() const { return backend_->window(); }

bool RenderSystem::CaptureScreenshot(const std::string& path) {
    if (headless()) {
        Log::Warning("screenshot '" + path + "' not taken: no window to capture");
        return false;
    }
    pendingCaptures_.push_back(path);
    return true;
}

std::shared_ptr<Texture2D> RenderSystem::ReadScreen() {
    if (headless() || framesRendered_ == 0) return nullptr;
    if (!backend_->FrameReadable()) {
        // Drawn straight into the window and shown: the same frame again, to read.
        backend_->DrawSceneForReading(frame_);
        if (imgui_) imgui_->Draw();
    }
    auto tex = std::make_shared<Texture2D>(1, 1, "Screen");
    if (!backend_->ReadPixels(*tex)) return nullptr;
    return tex;
}

void RenderSystem::BeginFrame() {
    if (framesRendered_ == 0) world_.AdoptActiveComponents();
}

void RenderSystem::Render() {
    if (framesRendered_ == 0) world_.AdoptActiveComponents();
    PixelSize drawable = backend_->drawableSize();
    frameBuilder_.Build(world_, settings, qualityLevel_, drawable.width, drawable.height, frame_);
    stats_ = {};
    for (int i = 0; i < frame_.passCount; ++i) {
        const CameraPass& p = frame_.passes[size_t(i)];
        for (const auto* list : {&p.opaque, &p.transparent})
            for (const DrawItem& d : *list) stats_.visibleRenderers += d.batch ? d.batchMembers : 1;
        stats_.culledRenderers += p.culledByDistance + p.culledByFrustum;
    }
    NoteScenePicture();

    // The UI is laid out first (on the CPU only), so that a frame whose whole
    // picture is the last one's is not drawn at all: the finished image of the
    // last frame is presented again.
    uiTextures_ = SignatureHash();
    if (imgui_) {
        imgui_->BeginFrame(backend_->windowSize(), drawable, Time::unscaledDeltaTime);
        // A snapshot of the ids: an overlay may add or remove overlays while it
        // runs; removed ones are skipped, added ones start next frame.
        overlayIds_.clear();
        for (const Overlay& o : overlays_) overlayIds_.push_back(o.id);
        for (OverlayId id : overlayIds_) {
            auto it = std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
            if (it != overlays_.end() && it->draw) it->draw();
        }
        imgui_->EndFrame();
    }
    NoteUiPicture();
    const bool reuse = options_.reuseStillScene && sceneStill_;
    if (reuse && stillFrames_ > 0 && backend_->ShowLastFrame()) {
        stats_.sceneReused = true;
    } else {
        DrawOrReuseScene(reuse);
        if (imgui_) imgui_->Draw();
    }

    if (!pendingCaptures_.empty()) {
        Texture2D shot(1, 1, "Screenshot");
        bool ok = backend_->ReadPixels(shot);
        for (const std::string& path : pendingCaptures_) {
            if (ok) WritePng(path, shot);
            else Log::Error("screenshot '" + path + "' failed: the frame could not be read");
        }
        pendingCaptures_.clear();
    }
    ++framesRendered_;
}

void RenderSystem::EndFrame() {
    backend_->Present(stats_);
    if (failure_.empty()) {
        failure_ = backend_->failure();
        if (!failure_.empty()) {
            // Nothing more can be drawn: the game stops rather than run on blind.
            Log::Error(failure_ + "; the game stops");
            if (Engine::HasCurrent()) Engine::Current().RequestQuit();
        }
    }
    HoldToFrameRate();
}

void RenderSystem::HoldToFrameRate() {
    if (headless() || !options_.vsync) return;
    pacer_.Hold(Application::targetFrameRate());
}

// Whether the 3D picture is the last frame's.
void RenderSystem::NoteScenePicture() {
    const uint64_t scene = SceneSignature(frame_);
    sceneStill_ = lastSceneValid_ && scene == lastScene_;
    lastScene_ = scene;
    lastSceneValid_ = true;
}

// The 3D picture of a frame that matches the last one is shown again from the
// backend's copy. The copy is made on the second frame in a row that matches,
// so a run, whose picture changes every frame, never pays for it.
void RenderSystem::DrawOrReuseScene(bool reuse) {
    if (reuse && backend_->ShowKeptScene(stats_)) {
        stats_.sceneReused = true;
        return;
    }
    backend_->KeepScene(reuse);
    backend_->DrawScene(frame_, stats_);
}

// The UI's part of "the picture stood still": the draw lists ImGui produced.
void RenderSystem::NoteUiPicture() {
    SignatureHash ui = uiTextures_;
    if (const ImDrawData* data = hasImGui() ? ImGui::GetDrawData() : nullptr) {
        ui.Value(data->DisplaySize);
        for (int i = 0; i < data->CmdListsCount; ++i) {
            const ImDrawList* list = data->CmdLists[i];
            ui.Bytes(list->VtxBuffer.Data, size_t(list->VtxBuffer.Size) * sizeof(ImDrawVert));
            ui.Bytes(list->IdxBuffer.Data, size_t(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                ui.Value(cmd.ClipRect);
                ui.Value(cmd.TextureId);
                ui.Value(cmd.VtxOffset);
                ui.Value(cmd.IdxOffset);
                ui.Value(cmd.ElemCount);
            }
        }
    }
    const bool uiStill = lastUiValid_ && ui.value() == lastUi_;
    lastUi_ = ui.value();
    lastUiValid_ = true;
    stillFrames_ = sceneStill_ && uiStill ? stillFrames_ + 1 : 0;
}

void RenderSystem::OnSceneUnloaded() {
    world_.PruneBatches();
    // Another scene: nothing of the last picture is taken on trust.
    lastSceneValid_ = lastUiValid_ = false;
    backend_->KeepScene(false);
}

}  // namespace engine
