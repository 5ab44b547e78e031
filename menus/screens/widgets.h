// Small makers for the widgets of the menu screens: a panel, a label, a
// picture, a button, a toggle. Positions and sizes are canvas units of the
// 1280x720 reference layout, measured from the parent's centre; the content
// pass places and dresses them.
#pragma once

#include "platform/runtime/game_object.h"
#include "platform/runtime/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <functional>
#include <string>

namespace menu_widgets {

// A full-screen (stretched) panel with a background picture; inactive when
// `active` is false so the navigator decides when it shows.
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, bool active = false);
// An empty placeholder object (a reserved popup slot, a group of widgets).
engine::GameObject* Group(engine::GameObject* parent, const std::string& name, engine::Vec2 position = {0, 0},
                          engine::Vec2 size = {100, 100});
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                    engine::Vec2 position, engine::Vec2 size = {300, 50}, int fontSize = 28);
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 position, engine::Vec2 size = {100, 100});
// A statistic bar: a filled picture growing from the left.
engine::Image* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                   engine::Vec2 size = {300, 20});
// A button with a caption; `onClick` is bound as its click listener.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vec2 position, std::function<void()> onClick,
                           engine::Vec2 size = {260, 80});
engine::Toggle* MakeToggle(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vec2 position, engine::Vec2 size = {260, 60});

}  // namespace menu_widgets
