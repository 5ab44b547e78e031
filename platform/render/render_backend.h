// The interface between the render system and what draws: the GL backend
// (gl_backend.cpp) or the null backend. Private to platform/render.
#pragma once

#include "platform/render/render_frame.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual RenderBackendKind kind() const = 0;
    // Draws the 3D scene of the frame and counts what it did.
    virtual void DrawScene(const FrameList& frame, FrameStats& stats) = 0;
    // While the 3D picture stands still, DrawScene keeps a copy of the image it
    // draws, and ShowKeptScene puts that copy in place of drawing the scene
    // again (the UI is drawn over it as usual). False when no copy is kept (or
    // it no longer fits the window): draw the scene instead.
    virtual void KeepScene(bool keep) = 0;
    virtual bool ShowKeptScene(FrameStats& stats) = 0;
    // Leaves the last frame's finished image (3D and UI) to be presented
    // again, drawing nothing; false when it cannot (no kept picture, another
    // size): draw the frame instead.
    virtual bool ShowLastFrame() = 0;
    // Reads the last frame (scene and UI) into a texture, bottom row first;
    // false when it cannot be read (FrameReadable).
    virtual bool ReadPixels(Texture2D& out) = 0;
    // False once a frame drawn straight into the window has been shown: its
    // pixels are gone. DrawSceneForReading then draws the same frame list
    // again where it can be read (the UI is to be drawn over it after).
    virtual bool FrameReadable() const { return true; }
    virtual void DrawSceneForReading(const FrameList&) {}
    // Shows the frame; full-window copies it made are counted in `stats`.
    virtual void Present(FrameStats& stats) = 0;
    // A handle ImGui's draw list can draw the texture with (the GL texture
    // name, uploaded on first use and after a change); never 0.
    virtual std::uintptr_t UiTexture(const Texture2D& texture) = 0;
    virtual PixelSize windowSize() const = 0;
    virtual PixelSize drawableSize() const = 0;
    virtual void OnResized(int width, int height) = 0;
    // Sizes of render targets follow the quality level; called when it changes.
    virtual void OnQualityChanged() {}
    virtual void* window() const { return nullptr; }
    virtual void* glContext() const { return nullptr; }
    virtual const char* glslVersion() const { return nullptr; }
    // Why the backend can draw no more (its driver failed); empty while it can.
    virtual std::string failure() const { return {}; }
};

// Keeps the window size it is told and draws nothing.
std::unique_ptr<RenderBackend> MakeNullBackend(int width, int height);
// Opens the window and GL context; null, with `error` saying why, when it cannot.
std::unique_ptr<RenderBackend> MakeGlBackend(const RenderOptions& options, bool gles, std::string& error);

}  // namespace engine
