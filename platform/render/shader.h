// The renderer's built-in shaders, looked up by the names the content uses.
// A Shader is a description (what the draw needs); the GPU programs behind
// each kind live in the GL backend.
//
//   "Standard", "Legacy Shaders/Diffuse"  per-pixel lit, textured, fog, shadows
//   "Mobile/Diffuse"                      the cheap path: per-vertex light, no shadows
//   "Unlit/Color", "Unlit/Texture"        no lighting (glows, brake lights, signs)
//   "Skybox/Gradient"                     procedural sky: _TopColor, _HorizonColor,
//                                         _BottomColor, _Exponent
//   "Particles/Standard Unlit"            alpha-blended billboards
//   "Unlit/Transparent"                   unlit, textured, alpha blended after the
//                                         opaque geometry (tyre marks, overlays)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderKind { Lit, MobileDiffuse, UnlitColor, UnlitTexture, SkyGradient, Particles };

class Shader {
public:
    std::string name;
    ShaderKind kind;
    bool lit;         // takes the sun and ambient light
    bool castShadows; // drawn into the sun's shadow map at high quality
    bool receiveShadows;
    bool transparent; // alpha blended, drawn after opaque geometry

    // Null (and a warning in the engine log) when no shader has that name.
    static const Shader* Find(std::string_view name);
    static const std::vector<Shader>& All();
};

}  // namespace engine
