// Small builders for the run's screens: panels, labels, pictures and buttons
// on detached object trees. They give every widget a name, a rectangle and
// its text; the content work places them on the 1280x720 canvas.
#pragma once

#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <functional>
#include <string>

namespace screens {

// A full-screen panel, active or not.
inline engine::GameObject* Panel(engine::GameObject& parent, const std::string& name, bool active = true) {
    engine::GameObject* panel = parent.CreateChild(name);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->SetActive(active);
    return panel;
}

inline engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                           int fontSize = 32) {
    engine::GameObject* object = parent.CreateChild(name);
    object->AddComponent<engine::RectTransform>()->sizeDelta = {400, 60};
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

inline engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite = "") {
    engine::GameObject* object = parent.CreateChild(name);
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    return image;
}

// A button with its caption; `onClick` is the operation it is bound to.
inline engine::Button* ButtonWithCaption(engine::GameObject& parent, const std::string& name,
                                         const std::string& caption, std::function<void()> onClick) {
    engine::GameObject* object = parent.CreateChild(name);
    object->AddComponent<engine::RectTransform>()->sizeDelta = {240, 80};
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    Label(*object, "Caption", caption, 28);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace screens
