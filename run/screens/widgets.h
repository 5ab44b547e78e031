// Small builders for the run's screens: panels, labels, pictures and buttons
// on detached object trees, placed on the 1280x720 canvas and coloured the
// way the menus are (dark blue panels, orange buttons, white text, gold for
// gold). Positions are canvas units from the parent's centre unless a widget
// is anchored to a corner or an edge with `Anchor`.
#pragma once

#include "platform/render/color.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <functional>
#include <string>

namespace screens {

// The run's colours, matching the menu scene's.
namespace colours {
inline constexpr engine::Color kPanel{0.05f, 0.09f, 0.20f, 0.92f};   // boxes and backdrops
inline constexpr engine::Color kScreen{0.05f, 0.09f, 0.20f, 0.98f};  // a whole screen's box
inline constexpr engine::Color kFrame{0.11f, 0.16f, 0.32f, 0.98f};   // popup boxes over a panel
inline constexpr engine::Color kDim{0, 0, 0, 0.55f};                  // behind a modal screen
inline constexpr engine::Color kButton{0.96f, 0.55f, 0.10f, 1};       // the action buttons
inline constexpr engine::Color kSecondary{0.28f, 0.33f, 0.50f, 1};    // declining, backing off
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.15f, 1};
inline constexpr engine::Color kHealth{0.22f, 0.85f, 0.38f, 1};
inline constexpr engine::Color kCheck{0.22f, 0.85f, 0.38f, 1};
inline constexpr engine::Color kEmptyStar{0.32f, 0.33f, 0.40f, 1};
inline constexpr engine::Color kAdvert{0.24f, 0.30f, 0.52f, 1};
}  // namespace colours

inline engine::RectTransform* RectOf(engine::GameObject* object) {
    return object->GetComponent<engine::RectTransform>();
}

// Puts a widget at `position` from its parent's centre, `size` big.
inline void Place(engine::GameObject* object, engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform* rect = RectOf(object);
    rect->AnchorAt({0.5f, 0.5f});
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}

// Pins a widget to a point of its parent ({0, 1} top left, {0.5, 1} top
// centre, {1, 1} top right...), the widget's own matching corner on it,
// moved by `offset` and `size` big: the HUD keeps to the screen's corners
// whatever the screen's shape.
inline void Anchor(engine::GameObject* object, engine::Vec2 point, engine::Vec2 offset, engine::Vec2 size) {
    engine::RectTransform* rect = RectOf(object);
    rect->AnchorAt(point);
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
}

// A full-screen panel, active or not, with nothing drawn.
inline engine::GameObject* Panel(engine::GameObject& parent, const std::string& name, bool active = true) {
    engine::GameObject* panel = parent.CreateChild(name);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->SetActive(active);
    return panel;
}

// Gives a full-screen panel a backdrop: a dim over the game for a modal
// screen (it also keeps touches from what is behind), or an opaque curtain.
inline engine::Image* Backdrop(engine::GameObject* panel, engine::Color colour = colours::kDim) {
    engine::Image* image = panel->AddComponent<engine::Image>();
    image->color = colour;
    return image;
}

inline engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                           int fontSize = 32, engine::Vec2 position = {0, 0}, engine::Vec2 size = {400, 60}) {
    engine::GameObject* object = parent.CreateChild(name);
    object->AddComponent<engine::RectTransform>();
    Place(object, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = colours::kText;
    label->raycastTarget = false;
    return label;
}

inline engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite = "",
                              engine::Vec2 position = {0, 0}, engine::Vec2 size = {100, 100},
                              engine::Color colour = colours::kText) {
    engine::GameObject* object = parent.CreateChild(name);
    object->AddComponent<engine::RectTransform>();
    Place(object, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = colour;
    return image;
}

// A dark box that the widgets made after it sit on. Boxes draw but do not
// catch touches, so a box never hides a button beside it.
inline engine::Image* Box(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, engine::Color colour = colours::kPanel) {
    engine::Image* box = Picture(parent, name, "ui/panel", position, size, colour);
    box->raycastTarget = false;
    return box;
}

// A button with its caption; `onClick` is the operation it is bound to.
inline engine::Button* ButtonWithCaption(engine::GameObject& parent, const std::string& name,
                                         const std::string& caption, std::function<void()> onClick,
                                         engine::Vec2 position = {0, 0}, engine::Vec2 size = {240, 80},
                                         engine::Color face = colours::kButton, int fontSize = 28) {
    engine::GameObject* object = parent.CreateChild(name);
    object->AddComponent<engine::RectTransform>();
    Place(object, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = "ui/button";
    image->color = face;
    auto* button = object->AddComponent<engine::Button>();
    Label(*object, "Caption", caption, fontSize, {0, 0}, size);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

// A star as the results screen draws it: a square and the same square
// turned by 45 degrees, an eight-pointed star in `colour`.
inline engine::GameObject* Star(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                float size, engine::Color colour) {
    engine::Image* star = Picture(parent, name, "star", position, {size, size}, colour);
    star->raycastTarget = false;
    engine::Image* point = Picture(*star->gameObject(), "Point", "star", {0, 0}, {size, size}, colour);
    point->raycastTarget = false;
    point->gameObject()->transform.SetLocalEulerAngles({0, 0, 45});
    return star->gameObject();
}

}  // namespace screens
