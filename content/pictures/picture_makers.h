// The makers of the game's pictures, one family each, and the looks they
// share. Each gives null for a name outside its family. Private to
// content/pictures; the rest of the game asks game_pictures.h.
#pragma once

#include "content/pictures/picture_canvas.h"

#include <string>

namespace pictures {

// "ui/...": the menus' buttons, panels, popups, locks, stars, toggles, bars.
engine::TexturePtr MakeMenuPicture(const std::string& name);
// The run's pictures: the HUD's badges and bars, the results' stars and the
// driving controls' faces and icons ("hud/...").
engine::TexturePtr MakeRunPicture(const std::string& name);
// "promo/...": one picture per promoted game name, made from the name.
engine::TexturePtr MakePromoPicture(const std::string& name);

// The rounded button every menu button shares: a white face (it takes the
// image's colour), a darker rim and a shaded lip along the bottom. Nine-sliced.
engine::TexturePtr ButtonFace(const std::string& name);
// A bar with round ends, white, shaded towards the bottom; stretched, so a
// filled bar shows its fraction of it.
engine::TexturePtr BarFace(const std::string& name);
// A padlock `size` pixels tall centred on `centre`: silver shackle, gold body, keyhole.
void PaintPadlock(PictureCanvas& canvas, Vec2 centre, float size);

}  // namespace pictures
