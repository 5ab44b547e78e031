// The GPU programs behind the built-in shaders and their uniform locations.
// Private to the GL backend.
#pragma once

#include "platform/render/shader.h"

#include <GL/glcorearb.h>

namespace engine {

struct GlProgram {
    GLuint id = 0;
    // Uniform locations (-1 when a program does not use one).
    GLint model = -1, viewProj = -1, normalMatrix = -1, texST = -1, color = -1, mainTex = -1;
    GLint sunDir = -1, sunColor = -1, ambient = -1, cameraPos = -1;
    GLint fogMode = -1, fogParams = -1, fogColor = -1;
    GLint sunViewProj = -1, shadowMap = -1, shadowStrength = -1;
    GLint invViewProj = -1, invViewProjNear = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyExponent = -1, sunDisc = -1;
};

// Lit and LitShadowed light per pixel with soft shadow edges; the Vertex
// variants light the sun per vertex and take one shadow lookup.
enum class GlProgramId {
    Lit, LitShadowed, LitVertex, LitVertexShadowed, MobileDiffuse, UnlitColor, UnlitTexture, Sky, Particles, Depth,
    Count
};

class GlPrograms {
public:
    // Compiles every program for GLSL 330 core or ESSL 300; false (logged) on failure.
    bool Build(bool gles);
    void Release();
    const GlProgram& Get(GlProgramId id) const { return programs_[int(id)]; }
    // The program a shader kind draws with.
    static GlProgramId ForShader(ShaderKind kind, bool shadowed, bool pixelLighting);

private:
    GlProgram programs_[int(GlProgramId::Count)];
};

}  // namespace engine
