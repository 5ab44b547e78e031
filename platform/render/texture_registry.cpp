// Named textures and the maker of the ones asked for later.
#include "platform/render/texture_registry.h"

#include <algorithm>

namespace engine {

void TextureRegistry::Register(const std::string& name, TexturePtr texture) {
    if (texture) textures_[name] = std::move(texture);
    else textures_.erase(name);
}

void TextureRegistry::SetMaker(Maker maker) {
    // Null entries stand for names the old maker did not know. Textures it did make are kept.
    maker_ = std::move(maker);
    std::erase_if(textures_, [](const auto& entry) { return entry.second == nullptr; });
}

TexturePtr TextureRegistry::Find(const std::string& name) {
    // A stored null also counts as a hit, so an unknown name asked for every frame does not call
    // the maker again.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TexturePtr made = maker_ ? maker_(name) : nullptr;
    textures_.emplace(name, made);
    return made;
}

size_t TextureRegistry::size() const {
    // Remembered unknown names are not counted.
    return size_t(std::count_if(textures_.begin(), textures_.end(), [](const auto& e) { return e.second != nullptr; }));
}

}  // namespace engine
