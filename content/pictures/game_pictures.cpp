// The families of pictures, asked in turn, and the hand-off to the UI.
#include "content/pictures/game_pictures.h"

#include "content/pictures/picture_makers.h"

namespace pictures {

// Resolves a picture by name, the first maker to return non-null winning, so a name known to two
// families gets the menu's version; the UI's lookup reaches the same textures through the
// renderer.
engine::TexturePtr MakePicture(const std::string& name) {
    for (auto* maker : {MakeMenuPicture, MakeRunPicture, MakePromoPicture})
        if (engine::TexturePtr picture = maker(name)) return picture;
    return nullptr;
}

void InstallPictures(engine::RenderSystem& render, engine::UISystem& ui) {
    render.textures().SetMaker(MakePicture);
    engine::RenderSystem* renderer = &render;
    // Captures a copied pointer, since the lookup runs after this function returns.
    ui.SetTextureLookup([renderer](const std::string& name) {
        engine::UISystem::Picture picture;
        // When nothing is found, the UI gets a default-constructed Picture.
        if (engine::TexturePtr texture = renderer->textures().Find(name)) {
            picture.texture = renderer->UiTextureId(name);
            picture.size = {float(texture->width()), float(texture->height())};
            picture.border = texture->sliceBorder;
        }
        return picture;
    });
}

}  // namespace pictures
