// Material: how a surface looks (shader, colour, main texture and named
// properties). Materials are shared through std::shared_ptr: every renderer
// that holds the same material changes at once when its texture or shader is
// swapped, which is how a level is re-dressed for another environment.
#pragma once

#include "platform/render/color.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/runtime/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Material {
public:
    // A null shader falls back to "Standard".
    explicit Material(const Shader* shader = nullptr, std::string name = "Material");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;
    Color color = Color::white();  // "_Color"
    TexturePtr mainTexture;        // "_MainTex"; null samples white
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};

    const Shader* shader() const { return shader_; }
    // A null shader (a failed Shader::Find) is reported and ignored.
    void SetShader(const Shader* shader);

    // Named properties. "_Color" and "_MainTex" are the fields above.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr texture);
    TexturePtr GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // Becomes the blend of a and b at t (0..1): colours and floats are
    // interpolated; shader and textures are taken from a (below 0.5) or b.
    void Lerp(const Material& a, const Material& b, float t);

    // A procedural sky: top colour overhead, horizon colour at eye level,
    // bottom colour below; `exponent` sharpens the change near the horizon.
    static std::shared_ptr<Material> GradientSky(Color top, Color horizon, Color bottom,
                                                 float exponent = 1.5f, std::string name = "Sky");

private:
    const Shader* shader_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, TexturePtr>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
