// The common frame of the menu popups: a dimmed full-screen panel with a
// title and a message box, built inactive.
#pragma once

#include "menus/screens/menu_screens.h"

#include <string>

InfoPopup PopupFrame(engine::GameObject* canvas, const std::string& name, const std::string& title,
                     const std::string& message);
