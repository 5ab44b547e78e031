// GLSL sources of the built-in shaders and their compilation. One source per
// stage; the shader kinds are #define variants of it.
#include "platform/render/gl_programs.h"

#include "platform/render/gl_loader.h"
#include "platform/runtime/log.h"

#include <string>

namespace engine {
namespace {

// Builds GL programs from the GLSL text held here and keeps their ids and uniform locations. Build
// puts a version header and a set of #defines in front of a vertex and a fragment source, and Link
// compiles the pair through CompileStage and fills the programs_ slot chosen by GlProgramId.
// ForShader later maps a shader kind and its lighting choices to one of those slots. The GL
// functions must be loaded and the context current before Build or Release runs. The mesh
// attribute locations 0, 1 and 2 must match the layout that GlResources::Mesh uploads.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform mat4 uSunViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec3 vLight;
out vec3 vSun;
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uTexST.xy + uTexST.zw;
    vShadow = uSunViewProj * w;
    vSun = uSunColor * max(dot(vNormal, -uSunDir), 0.0);
    vLight = uAmbient + vSun;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec3 vLight;
in vec3 vSun;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
float SunVisibility() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * texel;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z - 0.0015));
    }
    lit *= 0.25;
#else
    // One lookup: the sampler's filter still blends the four nearest texels' tests.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
#endif
    return mix(1.0 - uShadowStrength, 1.0, lit);
}
#endif
out vec4 fragColor;
void main() {
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uMainTex, vUv);
#endif
    vec3 c = albedo.rgb;
#if defined(LIT_PIXEL)
    float sun = max(dot(normalize(vNormal), -uSunDir), 0.0);
#ifdef SHADOWS
    sun *= SunVisibility();
#endif
    c = albedo.rgb * (uAmbient + uSunColor * sun);
#elif defined(LIT_VERTEX_SUN)
#ifdef SHADOWS
    c = albedo.rgb * (uAmbient + vSun * SunVisibility());
#else
    c = albedo.rgb * vLight;
#endif
#elif defined(LIT_VERTEX)
    c = albedo.rgb * vLight;
#endif
    if (uFogMode > 0) {
        float d = length(vWorld - uCameraPos);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, albedo.a);
}
)";

// The view ray from the near to the far plane is an affine function of the
// screen position, so it is found at the corners and interpolated: the
// pixels only normalise it.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;  // w is 1 at every corner: interpolated linearly
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind whatever was drawn
}
)";

// Keep in step with SkyColor() in sky.cpp.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uSkyExponent;
uniform vec3 uSunDir;
uniform vec4 uSunDisc;  // rgb: the disc's colour (black: none); a: its angular radius (cosine gap)
out vec4 fragColor;
void main() {
    vec3 d = normalize(vRay);
    float y = clamp(d.y, -1.0, 1.0);
    vec3 c = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, 1.0 - pow(1.0 - y, uSkyExponent))
                      : mix(uSkyHorizon, uSkyBottom, 1.0 - pow(1.0 + y, uSkyExponent));
    // The sun (or moon) where the light comes from: a soft-edged disc and its glow.
    float toSun = max(dot(d, -uSunDir), 0.0);
    float disc = smoothstep(1.0 - uSunDisc.a, 1.0 - uSunDisc.a * 0.8, toSun);
    float t2 = toSun * toSun, t4 = t2 * t2, t16 = t4 * t4 * t4 * t4;
    float glow = t16 * t16 * t16 * 0.35 + t4 * t2 * 0.08;  // toSun^48 and toSun^6
    c = mix(c, uSunDisc.rgb, disc) + uSunDisc.rgb * glow * (1.0 - disc);
    fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix, so the particle positions must already be in world space when they are
// uploaded.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The vertex colour tints the texture, alpha included; neither lighting nor fog is applied.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uMainTex, vUv); }
)";

// Reads just the position at location 0, so it can draw the same vertex arrays as the mesh
// shaders.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// The colour does not matter in a depth pass: GlShadowMap's framebuffer has no colour buffer, and
// the depth comes from gl_Position.
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Returns 0 on failure, which GL never uses as a shader name, so Link can test for it.
GLuint CompileStage(GLenum stage, const std::string& source, const char* label) {
    GLuint s = gl::CreateShader(stage);
    const char* text = source.c_str();
    // A null length array tells GL that the text ends at its terminating zero.
    gl::ShaderSource(s, 1, &text, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit the buffer, terminator included.
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("shader '") + label + "' did not compile: " + log);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// On success the program id and its uniform locations are in p; on failure the reason has been
// logged under the label.
bool Link(GlProgram& p, const std::string& header, const std::string& defines, const char* vs,
          const char* fs, const char* label) {
    // The order is fixed: GLSL wants #version before anything else, and the defines must precede
    // the #ifdefs that test them. Both stages get the same defines.
    GLuint v = CompileStage(GL_VERTEX_SHADER, header + defines + vs, label);
    GLuint f = CompileStage(GL_FRAGMENT_SHADER, header + defines + fs, label);
    if (!v || !f) return false;
    p.id = gl::CreateProgram();
    gl::AttachShader(p.id, v);
    gl::AttachShader(p.id, f);
    gl::LinkProgram(p.id);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        // The id stays in p, so GlPrograms::Release still deletes a program that failed to link.
        Log::Error(std::string("shader '") + label + "' did not link: " + log);
        return false;
    }
    // A name that is not active in the program gives -1, and GL ignores uniform writes to -1. One
    // list of lookups therefore serves all the programs, even Depth, which has just uModel and
    // uViewProj.
    auto at = [&](const char* n) { return gl::GetUniformLocation(p.id, n); };
    p.model = at("uModel");
    p.viewProj = at("uViewProj");
    p.normalMatrix = at("uNormalMatrix");
    p.texST = at("uTexST");
    p.color = at("uColor");
    p.mainTex = at("uMainTex");
    p.sunDir = at("uSunDir");
    p.sunColor = at("uSunColor");
    p.ambient = at("uAmbient");
    p.cameraPos = at("uCameraPos");
    p.fogMode = at("uFogMode");
    p.fogParams = at("uFogParams");
    p.fogColor = at("uFogColor");
    p.sunViewProj = at("uSunViewProj");
    p.shadowMap = at("uShadowMap");
    p.shadowStrength = at("uShadowStrength");
    p.invViewProj = at("uInvViewProj");
    p.skyTop = at("uSkyTop");
    p.skyHorizon = at("uSkyHorizon");
    p.skyBottom = at("uSkyBottom");
    p.skyExponent = at("uSkyExponent");
    p.sunDisc = at("uSunDisc");
    return true;
}

}  // namespace

bool GlPrograms::Build(bool gles) {
    // ESSL 300 has no default float precision in fragment shaders, so the GLES header must set one
    // or they would not compile.
    std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                              : "#version 330 core\n";
    struct ProgramDef { GlProgramId id; const char* defines; const char* vs; const char* fs; const char* label; };
    // Each row names its own slot, so the row order is free. The LIT_ defines exclude each other,
    // since the shader takes the first one that matches.
    const ProgramDef defs[] = {
        {GlProgramId::Lit, "#define LIT_PIXEL\n#define TEXTURED\n", kMeshVertex, kMeshFragment, "Standard"},
        {GlProgramId::LitShadowed, "#define LIT_PIXEL\n#define TEXTURED\n#define SHADOWS\n#define SOFT_SHADOWS\n",
         kMeshVertex, kMeshFragment, "Standard+shadows"},
        {GlProgramId::LitVertex, "#define LIT_VERTEX_SUN\n#define TEXTURED\n", kMeshVertex, kMeshFragment,
         "Standard, lit per vertex"},
        {GlProgramId::LitVertexShadowed, "#define LIT_VERTEX_SUN\n#define TEXTURED\n#define SHADOWS\n", kMeshVertex,
         kMeshFragment, "Standard+shadows, lit per vertex"},
        {GlProgramId::MobileDiffuse, "#define LIT_VERTEX\n#define TEXTURED\n", kMeshVertex, kMeshFragment,
         "Mobile/Diffuse"},
        {GlProgramId::UnlitColor, "", kMeshVertex, kMeshFragment, "Unlit/Color"},
        {GlProgramId::UnlitTexture, "#define TEXTURED\n", kMeshVertex, kMeshFragment, "Unlit/Texture"},
        {GlProgramId::Sky, "", kSkyVertex, kSkyFragment, "Skybox/Gradient"},
        {GlProgramId::Particles, "", kParticleVertex, kParticleFragment, "Particles"},
        {GlProgramId::Depth, "", kDepthVertex, kDepthFragment, "shadow depth"},
    };
    // Stops at the first failure; programs linked before it stay in their slots until Release.
    for (const ProgramDef& s : defs)
        if (!Link(programs_[int(s.id)], header, s.defines, s.vs, s.fs, s.label)) return false;
    return true;
}

void GlPrograms::Release() {
    // Resetting each slot clears the id and puts the locations back to -1, so a second Release
    // does nothing and Build can run again.
    for (GlProgram& p : programs_) {
        if (p.id) gl::DeleteProgram(p.id);
        p = {};
    }
}

// The two flags matter only for Lit; the other kinds have a single program each.
GlProgramId GlPrograms::ForShader(ShaderKind kind, bool shadowed, bool pixelLighting) {
    switch (kind) {
        case ShaderKind::Lit:
            if (pixelLighting) return shadowed ? GlProgramId::LitShadowed : GlProgramId::Lit;
            return shadowed ? GlProgramId::LitVertexShadowed : GlProgramId::LitVertex;
        case ShaderKind::MobileDiffuse: return GlProgramId::MobileDiffuse;
        case ShaderKind::UnlitColor: return GlProgramId::UnlitColor;
        case ShaderKind::UnlitTexture: return GlProgramId::UnlitTexture;
        case ShaderKind::SkyGradient: return GlProgramId::Sky;
        case ShaderKind::Particles: return GlProgramId::Particles;
    }
    // Reached only by a value outside the listed kinds.
    return GlProgramId::Lit;
}

}  // namespace engine
