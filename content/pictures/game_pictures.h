// The game's pictures, all made by code (rounded buttons, panels, the popup
// box, stars, padlocks, coins, bars, the HUD's icons, the promoted games'
// pictures), and the hand-off that lets the UI draw them: the renderer keeps
// them by name and gives the UI its handle for each.
#pragma once

#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_system.h"

#include <string>

namespace pictures {

// The picture of a name the game's screens use, made now; null for a name no
// picture was made for.
engine::TexturePtr MakePicture(const std::string& name);

// The renderer makes the game's pictures the first time each is drawn, and
// the UI draws every image with its picture. Both systems must outlive the
// frames that draw.
void InstallPictures(engine::RenderSystem& render, engine::UISystem& ui);

}  // namespace pictures
