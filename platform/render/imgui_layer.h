// The Dear ImGui context the UI draws with, and its SDL2 + OpenGL3 backends.
// Without a window (null backend) the context still runs frames on the CPU,
// so UI drawing code is exercised headless; nothing is drawn. Private to
// platform/render.
#pragma once

#include "platform/render/render_system.h"

namespace engine {

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    // window and glContext null: CPU-only frames.
    bool Init(void* window, void* glContext, const char* glslVersion);
    void BeginFrame(PixelSize window, PixelSize drawable, float deltaSeconds);
    // Ends the frame: its draw data is made (ImGui::GetDrawData), not drawn.
    void EndFrame();
    // Draws the ended frame's draw data into the bound framebuffer.
    void Draw();
    void ReloadFonts();
    bool ready() const { return context_ != nullptr; }

private:
    void* context_ = nullptr;  // ImGuiContext*
    bool sdl_ = false, gl_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
