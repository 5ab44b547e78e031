// The table of built-in shaders.
#include "platform/render/shader.h"

#include "platform/runtime/log.h"

namespace engine {

// Holds the fixed list of built-in shaders and looks them up by name. The table is built once, on
// first use, and never changes, so pointers from Find stay good for the rest of the run.
const std::vector<Shader>& Shader::All() {
    static const std::vector<Shader> table = {
        {"Standard", ShaderKind::Lit, true, true, true, false},
        {"Legacy Shaders/Diffuse", ShaderKind::Lit, true, true, true, false},
        {"Mobile/Diffuse", ShaderKind::MobileDiffuse, true, true, false, false},
        {"Unlit/Color", ShaderKind::UnlitColor, false, true, false, false},
        {"Unlit/Texture", ShaderKind::UnlitTexture, false, true, false, false},
        {"Skybox/Gradient", ShaderKind::SkyGradient, false, false, false, false},
        {"Particles/Standard Unlit", ShaderKind::Particles, false, false, false, true},
        {"Unlit/Transparent", ShaderKind::UnlitTexture, false, false, false, true},
    };
    return table;
}

const Shader* Shader::Find(std::string_view name) {
    // The match is exact, including case. "Mobile/Diffuse" finds an entry that is lit and casts
    // shadows but receives none.
    for (const Shader& s : All())
        if (s.name == name) return &s;
    Log::Warning("shader '" + std::string(name) + "' not found");
    return nullptr;
}

}  // namespace engine
