// The UI font: DejaVu Sans from the system's fonts, added to Dear ImGui's atlas
// once an ImGui context exists, with ImGui's built-in font as the fallback.
// Runs in BeginFrame, outside the ImGui frame, because the atlas cannot change
// while a frame is being built.
#include "platform/ui/ui_system.h"

#include "platform/runtime/log.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {
// Reads the whole file into ImGui-owned memory; null when it cannot be read.
void* ReadFontFile(const std::string& path, int& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12) return nullptr;  // not even a font header
    void* mem = ImGui::MemAlloc(bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(mem));
    size = static_cast<int>(bytes.size());
    return mem;
}
}  // namespace

void UISystem::EnsureFont() {
    if (fontTried_ || !ImGui::GetCurrentContext()) return;
    ImGuiIO& io = ImGui::GetIO();
    if (io.Fonts->Locked) return;  // inside a frame; try again next time
    fontTried_ = true;
    // ImGui's own windows keep the built-in font as the first one.
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    ImFont* font = nullptr;
    int size = 0;
    if (void* data = ReadFontFile(fontPath, size)) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = true;
        font = io.Fonts->AddFontFromMemoryTTF(data, size, fontBakeSize, &config);
    }
    if (font) {
        fontReady_ = true;
    } else {
        Log::Warning("ui: cannot read the font " + fontPath + "; using the built-in font");
        font = io.Fonts->Fonts[0];
    }
    font_ = font;
    io.Fonts->Build();
    // The renderer's backend may already hold the old atlas on the GPU.
    if (io.BackendRendererUserData && io.Fonts->TexID) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
}

UISystem::~UISystem() = default;

}  // namespace engine
