// Material properties, blending and the gradient sky helper.
#include "platform/render/material.h"

#include "platform/runtime/log.h"

namespace engine {
namespace {

// Stores material properties by name and blends whole materials. Set and Get calls route "_Color"
// and "_MainTex" to the public fields color and mainTexture, and other names to small lists of
// pairs searched in order by FindProp, which gives null when a name is absent. SetProp overwrites
// an existing entry or adds one, so a name occurs once per list. A material falls back to the
// Standard shader when it is created with none.
template <class V>
V* FindProp(std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}
template <class V>
const V* FindProp(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}
template <class V>
void SetProp(std::vector<std::pair<std::string, V>>& list, std::string_view key, V value) {
    if (V* v = FindProp(list, key)) *v = std::move(value);
    else list.emplace_back(std::string(key), std::move(value));
}

// Looked up once, on first use, and then kept for the life of the process.
const Shader* StandardShader() {
    static const Shader* standard = Shader::Find("Standard");
    return standard;
}

}  // namespace

Material::Material(const Shader* shader, std::string n)
    : name(std::move(n)), shader_(shader ? shader : StandardShader()) {}

// A null shader is refused, so the material keeps the one it had.
void Material::SetShader(const Shader* shader) {
    if (!shader) {
        Log::Warning("material '" + name + "': no shader given, keeping " + shader_->name);
        return;
    }
    shader_ = shader;
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == "_Color") color = value;
    else SetProp(colors_, property, value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    const Color* c = FindProp(colors_, property);
    // An unset colour reads as black, just as an unset float reads as 0 and an unset texture as
    // null.
    return c ? *c : Color::black();
}

void Material::SetFloat(std::string_view property, float value) { SetProp(floats_, property, value); }

float Material::GetFloat(std::string_view property) const {
    const float* f = FindProp(floats_, property);
    return f ? *f : 0.0f;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    if (property == "_MainTex") mainTexture = std::move(texture);
    else SetProp(textures_, property, std::move(texture));
}

TexturePtr Material::GetTexture(std::string_view property) const {
    if (property == "_MainTex") return mainTexture;
    const TexturePtr* t = FindProp(textures_, property);
    return t ? *t : nullptr;
}

// True for "_MainTex" even when no texture is set.
bool Material::HasProperty(std::string_view property) const {
    return property == "_Color" || property == "_MainTex" || FindProp(colors_, property) ||
           FindProp(floats_, property) || FindProp(textures_, property);
}

void Material::Lerp(const Material& a, const Material& b, float t) {
    // Writing to this would change an input halfway through, so both are copied first. The copies
    // are distinct from this, so the inner call does not recurse again.
    if (this == &a || this == &b) {
        Material ca = a, cb = b;
        Lerp(ca, cb, t);
        return;
    }
    t = Mathf::Clamp01(t);
    // Shaders and textures cannot be mixed, so they switch at the midpoint; t = 0.5 already takes
    // b's.
    const Material& nearer = t < 0.5f ? a : b;
    shader_ = nearer.shader_;
    mainTexture = nearer.mainTexture;
    textures_ = nearer.textures_;
    color = Color::Lerp(a.color, b.color, t);
    mainTextureScale = a.mainTextureScale + (b.mainTextureScale - a.mainTextureScale) * t;
    mainTextureOffset = a.mainTextureOffset + (b.mainTextureOffset - a.mainTextureOffset) * t;
    // Starts from a's properties and blends those that b also has: 2 and 4 at t = 0.25 give 2.5. A
    // property that b lacks keeps a's value.
    colors_ = a.colors_;
    for (auto& [k, v] : colors_)
        if (const Color* other = FindProp(b.colors_, k)) v = Color::Lerp(v, *other, t);
    floats_ = a.floats_;
    for (auto& [k, v] : floats_)
        if (const float* other = FindProp(b.floats_, k)) v = Mathf::Lerp(v, *other, t);
}

std::shared_ptr<Material> Material::GradientSky(Color top, Color horizon, Color bottom,
                                                float exponent, std::string n) {
    auto m = std::make_shared<Material>(Shader::Find("Skybox/Gradient"), std::move(n));
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    m->SetFloat("_Exponent", exponent);
    return m;
}

}  // namespace engine
