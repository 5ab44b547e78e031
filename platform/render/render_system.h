// RenderSystem: the engine system that owns the window and draws the frame.
//
// Backends: an SDL2 window with an OpenGL 3.3 core context (or OpenGL ES 3.0,
// the phones' path), or the null backend that draws nothing but keeps every
// piece of state and the last frame's draw list, for tests and CI. Auto picks
// the null backend when there is no display (no DISPLAY, WAYLAND_DISPLAY or
// SDL_VIDEODRIVER) and falls back to it, with an error in the log and the
// reason in fallbackReason(), when no window or GL context can be made: a
// display that cannot be reached (SDL would otherwise carry on with its
// windowless offscreen driver), a GL driver that fails or raises an X error.
// SDL_VIDEODRIVER=offscreen, asked for by name, gives real GL pixels without
// an X server.
//
// Each frame, in Render: the frame list of every enabled camera (by depth),
// the Dear ImGui frame laid out (NewFrame, the overlays added with AddOverlay),
// then the 3D scene drawn and the UI's draw data over it, then pending screen
// captures, then the swap and the
// hold to the scene's frame rate (Application::targetFrameRate; only with a
// window and vsync asked for: vsync alone is not honoured everywhere). A 3D
// picture that is the same as the last frame's (frame_signature.h) is not
// drawn again: the last image is shown under the UI; when the UI's draw lists
// are the same too, nothing is drawn and the last finished frame is shown.
//
// Events: this system never calls SDL_PollEvent; the input system owns the
// event queue. The window size is read back from SDL every frame, so resizes
// need no event; the input system may still call OnWindowResized at once.
#pragma once

#include "platform/render/frame_builder.h"
#include "platform/render/frame_signature.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"
#include "platform/render/texture_registry.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/frame_pacer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class RenderBackendKind { Auto, Null, OpenGL, OpenGLES };

struct RenderOptions {
    RenderBackendKind backend = RenderBackendKind::Auto;
    int width = 1280;
    int height = 720;
    std::string title = "Mega Ramp Stunts";
    bool vsync = true;
    bool resizable = true;
    bool imgui = true;      // create the Dear ImGui context the UI draws with
    int qualityLevel = 2;
    // While nothing in the 3D world moves, show the last 3D image again and
    // draw only the UI over it. Off for benchmarks that time the full frame.
    bool reuseStillScene = true;

    // "--headless" selects the null backend, "--gles" OpenGL ES 3.0,
    // "--quality=N" the start quality level; other arguments are ignored.
    static RenderOptions FromArgs(int argc, const char* const* argv, const RenderOptions& base);
    static RenderOptions FromArgs(int argc, const char* const* argv);
    // No display to open a window on and no SDL video driver asked for.
    static bool NoDisplay();
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

class RenderBackend;
class ImGuiLayer;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(RenderOptions options = {});
    ~RenderSystem() override;

    // The backend actually running (Null after a failed start).
    RenderBackendKind backend() const;
    bool headless() const { return backend() == RenderBackendKind::Null; }
    // Why a window was wanted but the null backend runs instead (the display
    // cannot be reached, the GL driver failed); empty otherwise.
    const std::string& fallbackReason() const { return fallbackReason_; }
    // Why a window that was open can draw no more (an X error from the GL
    // driver); the engine is asked to quit when it happens. Empty otherwise.
    const std::string& failure() const { return failure_; }

    RenderSettings settings;
    RenderWorld& world() { return world_; }

    int qualityLevel() const { return qualityLevel_; }
    const QualityLevel& quality() const;
    void SetQualityLevel(int level, bool applyExpensiveChanges = true);

    // UI drawing. Overlays run every frame inside the ImGui frame, after the
    // 3D scene, in the order added; they draw with ImGui (usually into
    // ImGui::GetForegroundDrawList()).
    using OverlayId = int;
    OverlayId AddOverlay(std::function<void()> draw);
    void RemoveOverlay(OverlayId id);
    bool hasImGui() const;
    // Call after adding fonts to ImGui's atlas so the GPU copy is rebuilt.
    void ReloadFonts();

    // The named textures the UI draws as pictures.
    TextureRegistry& textures() { return textures_; }
    // The handle ImGui's draw list draws the texture named `name` with: its GL
    // texture name, uploaded on first use; on the null backend a stand-in that
    // draws nothing; 0 for a name the registry does not know. Call it while
    // the UI draws (inside an overlay), where the GL context is current.
    std::uintptr_t UiTextureId(const std::string& name);

    // Window size in screen units and the drawable size in pixels (they differ
    // on high-density displays). The null backend reports the options' size.
    PixelSize windowSize() const;
    PixelSize drawableSize() const;
    void OnWindowResized(int width, int height);
    // The SDL_Window (as an opaque pointer, so game code never sees SDL), or null.
    void* nativeWindow() const;

    // Writes the next rendered frame (scene and UI) to a PNG file at `path`.
    // False when nothing can be captured (null backend); a failed write is logged.
    bool CaptureScreenshot(const std::string& path);
    // The pixels of the last rendered frame, bottom row first; null when headless.
    std::shared_ptr<Texture2D> ReadScreen();

    const FrameList& lastFrame() const { return frame_; }
    const FrameStats& stats() const { return stats_; }
    int framesRendered() const { return framesRendered_; }
    // Frames in a row, up to the last one, whose whole picture (3D and UI) was
    // the same as the frame before: 0 while anything on screen moves.
    int stillFrames() const { return stillFrames_; }
    // Seconds the frame-rate hold has slept, in all.
    double heldSeconds() const { return pacer_.totalHeld(); }

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;  // swaps the window's buffers, then holds to the scene's frame rate
    void OnSceneUnloaded() override;

private:
    void StartBackend();
    void HoldToFrameRate();
    void NoteScenePicture();
    void DrawOrReuseScene(bool reuse);
    void NoteUiPicture();

    RenderOptions options_;
    RenderWorld world_;
    TextureRegistry textures_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<ImGuiLayer> imgui_;
    int qualityLevel_ = 2;
    FrameBuilder frameBuilder_;
    FrameList frame_;
    FrameStats stats_;
    int framesRendered_ = 0;
    struct Overlay {
        OverlayId id;
        std::function<void()> draw;
    };
    std::vector<Overlay> overlays_;
    std::vector<OverlayId> overlayIds_;
    OverlayId nextOverlay_ = 1;
    std::vector<std::string> pendingCaptures_;
    bool sdlVideoStarted_ = false;
    std::string fallbackReason_;
    std::string failure_;
    FramePacer pacer_;
    uint64_t lastScene_ = 0, lastUi_ = 0;
    SignatureHash uiTextures_;  // the UI pictures asked for this frame, with their edit versions
    bool lastSceneValid_ = false, lastUiValid_ = false, sceneStill_ = false;
    int stillFrames_ = 0;
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
};

}  // namespace engine
