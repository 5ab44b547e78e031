// Widget makers of the menu screens.
#include "menus/screens/widgets.h"

#include "platform/ui/rect_transform.h"

namespace menu_widgets {

namespace {

// Makes the named UI objects from which the screen builders compose their layouts. Placed is the
// common base: it creates a child with a position and size, and the makers other than Panel go
// through it, directly or by way of Label and Picture, before setting up their own components.
// Most makers return the component a caller goes on to wire, while Panel and Group return the
// object itself. Child names are part of the contract, since mode selection finds a button's text
// by the name "Caption".
engine::GameObject* Placed(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size) {
    engine::GameObject* object = parent->CreateChild(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

}  // namespace

// Fills its parent instead of taking a position and size. The picture follows from the name, so
// "ModeSelection" loads "ui/ModeSelection", and a caller may replace it afterwards.
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, bool active) {
    engine::GameObject* object = parent->CreateChild(name);
    object->AddComponent<engine::RectTransform>()->Stretch();
    object->AddComponent<engine::Image>()->sprite = "ui/" + name;
    object->SetActive(active);
    return object;
}

engine::GameObject* Group(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size) {
    return Placed(parent, name, position, size);
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                    engine::Vec2 position, engine::Vec2 size, int fontSize) {
    auto* label = Placed(parent, name, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 position, engine::Vec2 size) {
    auto* image = Placed(parent, name, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    return image;
}

// The fill settings let the bar's level change without resizing the object; the level itself is
// left to the caller.
engine::Image* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    engine::Image* bar = Picture(parent, name, "ui/bar", position, size);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::Left;
    return bar;
}

// With an empty caption no "Caption" child is made, so callers that look it up must pass a text. A
// null onClick is allowed, as for the promotion button.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vec2 position, std::function<void()> onClick, engine::Vec2 size) {
    engine::GameObject* object = Placed(parent, name, position, size);
    object->AddComponent<engine::Image>()->sprite = "ui/button";
    auto* button = object->AddComponent<engine::Button>();
    if (!caption.empty()) {
        engine::Text* text = Label(object, "Caption", caption, {0, 0}, size);
        // The caption is as large as the button, so as a raycast target it would be hit in place
        // of the button's image.
        text->raycastTarget = false;
    }
    // Calling an empty std::function throws, so an empty one is never registered.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Toggle* MakeToggle(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = Placed(parent, name, position, size);
    object->AddComponent<engine::Image>()->sprite = "ui/toggle_back";
    auto* toggle = object->AddComponent<engine::Toggle>();
    // The empty box stays when the tick goes, so an "off" switch still shows
    // where to tap and that it is a switch.
    const engine::Vec2 box{size.x / 2 - size.y / 2, 0};
    // The square sits at the right end. With the default 260 by 60 its centre is at 130 - 30 =
    // 100, and the box is 48 wide inside the 60 wide area of the tick.
    Picture(object, "Box", "ui/panel", box, {size.y * 0.8f, size.y * 0.8f})->raycastTarget = false;
    // Only the tick is the toggle's graphic, so it alone follows the on and off state.
    toggle->graphic = Picture(object, "Checkmark", "ui/toggle_check", box, {size.y, size.y});
    // The caption takes the remaining width: at 260 by 60 it is 200 wide and centred at -30, so it
    // runs from -130 to 70, where the tick begins.
    Label(object, "Caption", caption, {-size.y / 2, 0}, {size.x - size.y, size.y});
    return toggle;
}

}  // namespace menu_widgets
