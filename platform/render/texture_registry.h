// TextureRegistry: textures known by name, the pictures the UI draws
// ("ui/button", "hud/gas"). A name is registered up front, or made the first
// time it is asked for by the maker, which knows whole families of names (one
// picture per promoted game, say); what the maker does not know stays unknown.
// Made textures are kept, so a picture is drawn the same way every frame.
#pragma once

#include "platform/render/texture.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class TextureRegistry {
public:
    // Makes the picture for a name, or gives null for a name it does not know.
    using Maker = std::function<TexturePtr(const std::string& name)>;

    // Replaces any texture of that name; null removes the name.
    void Register(const std::string& name, TexturePtr texture);
    // Asked once for each name that is not registered; replacing the maker
    // forgets the names the old one did not know.
    void SetMaker(Maker maker);

    // The texture of a name (made on first use), or null when nobody knows it.
    TexturePtr Find(const std::string& name);
    bool Contains(const std::string& name) { return Find(name) != nullptr; }
    // Textures held so far, registered and made.
    size_t size() const;

private:
    std::unordered_map<std::string, TexturePtr> textures_;  // null: asked for, unknown
    Maker maker_;
};

}  // namespace engine
