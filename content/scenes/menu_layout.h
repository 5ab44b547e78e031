// The content pass over the menu screens' layout on the 1280x720 canvas:
// moves the widgets that would overlap, and adds the small captions that
// tell the player what a bare number is.
#pragma once

struct MenuScene;

namespace scenes {

void LayOutMenus(MenuScene& menu);

}  // namespace scenes
