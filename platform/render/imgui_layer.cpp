// Dear ImGui set-up and per-frame calls.
#include "platform/render/imgui_layer.h"

#include "platform/runtime/log.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

namespace engine {

// Owns a Dear ImGui context and runs its frames, with the SDL and OpenGL backends or on the CPU
// alone. Init comes first, then BeginFrame, the UI calls, EndFrame and Draw in each frame; the
// flags make calls without a context, or Draw inside an open frame, do nothing. The destructor
// closes an open frame and shuts down the backends that started before it destroys the context
// they depend on.
ImGuiLayer::~ImGuiLayer() {
    if (!context_) return;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    if (inFrame_) ImGui::EndFrame();
    if (gl_) ImGui_ImplOpenGL3_Shutdown();
    if (sdl_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

bool ImGuiLayer::Init(void* window, void* glContext, const char* glslVersion) {
    IMGUI_CHECKVERSION();
    ImGuiContext* ctx = ImGui::CreateContext();
    context_ = ctx;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the UI layout is code, not a saved file
    io.LogFilename = nullptr;
    if (window && glContext) {
        sdl_ = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window), glContext);
        // The OpenGL backend starts only if the SDL one did, so gl_ implies sdl_. If it fails, the
        // context remains and BeginFrame takes the CPU path.
        gl_ = sdl_ && ImGui_ImplOpenGL3_Init(glslVersion);
        if (!gl_) {
            Log::Error("ImGui: the OpenGL backend did not start; the UI will not be drawn");
            return false;
        }
    } else {
        // No renderer will build the font atlas here, and NewFrame needs it built; the pixels
        // themselves are not used.
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    return true;
}

void ImGuiLayer::BeginFrame(PixelSize window, PixelSize drawable, float deltaSeconds) {
    if (!context_) return;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGuiIO& io = ImGui::GetIO();
    if (gl_) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        if (!io.Fonts->IsBuilt()) {
            unsigned char* pixels = nullptr;
            int w = 0, h = 0;
            io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        }
        io.DisplaySize = ImVec2(float(window.width), float(window.height));
        // A window of zero size would divide by zero. A drawable 1600 wide in a window 800 wide
        // gives a scale of 2.
        if (window.width > 0 && window.height > 0)
            io.DisplayFramebufferScale = ImVec2(float(drawable.width) / float(window.width),
                                                float(drawable.height) / float(window.height));
    }
    // ImGui refuses a zero frame time; headless loops may step with 0.
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::EndFrame() {
    if (!context_ || !inFrame_) return;
    ImGui::Render();
    inFrame_ = false;
}

void ImGuiLayer::Draw() {
    // The draw data is complete only after EndFrame.
    if (!context_ || !gl_ || inFrame_) return;
    if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
}

void ImGuiLayer::ReloadFonts() {
    if (!context_) return;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    if (gl_) {
        // The font texture is a GPU copy of the atlas, so it must be recreated for changed fonts
        // to show.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    } else {
        ImGui::GetIO().Fonts->ClearTexData();
    }
}

}  // namespace engine
