// Tapping through the UI's hit-testing.
#include "content/walkthrough/finger.h"

#include "platform/input/input_system.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

#include <cstdio>

namespace walkthrough {

namespace {

// A finger number no real touch of a test machine uses (the mouse takes the
// lowest free one).
constexpr int kFingerId = 9;

// The selectable a touch on `hit` would press: the nearest active one at or above it.
const engine::Selectable* PressedThrough(const engine::Graphic* hit) {
    // The topmost graphic may be a label or icon inside a button, so the search climbs from it
    // through its parents. A disabled selectable does not end the climb, since one further up may
    // still take the press. With no hit the loop never starts and the result is null.
    for (const engine::GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
        if (auto* s = o->GetComponent<engine::Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string PathOf(const engine::GameObject* object) {
    if (!object) return "(nothing)";
    std::string path = object->name;
    // Each parent's name goes in front, so the root ends up first: Next under WinUI under Canvas
    // gives Canvas/WinUI/Next.
    for (const engine::GameObject* o = object->parent(); o; o = o->parent()) path = o->name + "/" + path;
    return path;
}

std::string CaptionOf(const engine::Button* button) {
    if (!button) return "(no button)";
    const engine::Text* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    return caption && !caption->text.empty() ? caption->text : button->gameObject()->name;
}

// Each test relies on the ones before it, and the first that fails supplies the reason. The point
// stays at zero until a canvas has been found to convert it.
Reach Finger::Check(const engine::Button* button) const {
    Reach r;
    if (!button) {
        r.why = "the screen has no such button";
        return r;
    }
    const engine::GameObject* object = button->gameObject();
    const std::string name = Quoted(CaptionOf(button)) + " (" + PathOf(object) + ")";
    if (!object->activeInHierarchy()) {
        r.why = name + " is not on screen";
        return r;
    }
    if (!button->IsInteractable()) {
        r.why = name + " cannot be pressed";
        return r;
    }
    const engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) {
        r.why = name + " is on no canvas";
        return r;
    }
    r.point = canvas->CanvasToScreen(rect->worldRect().center());
    const engine::Vec2 screen = ui_.screenSize();
    // The edges count as on screen: x = 0 and x = screen.x both pass.
    if (r.point.x < 0 || r.point.y < 0 || r.point.x > screen.x || r.point.y > screen.y) {
        char where[96];
        std::snprintf(where, sizeof where, " is off the %.0fx%.0f screen at (%.0f, %.0f)", screen.x, screen.y,
                      r.point.x, r.point.y);
        r.why = name + where;
        return r;
    }
    const engine::Graphic* hit = ui_.RaycastAt(r.point);
    const engine::Selectable* pressed = PressedThrough(hit);
    // A null result differs from the button too, so a graphic with no selectable above it blocks
    // the tap just as another button does.
    if (pressed != button) {
        r.why = name + " is covered by " + (hit ? PathOf(hit->gameObject()) : std::string("nothing that takes touches"));
        return r;
    }
    r.ok = true;
    return r;
}

bool Finger::Tap(const engine::Button* button) {
    // Checked afresh at the moment of the tap, so no earlier Check by the caller is relied on.
    const Reach r = Check(button);
    if (!r.ok) return false;
    // Down and up share one finger number and one point, so they pair up as a single tap.
    input_.InjectTouchDown(kFingerId, r.point);
    input_.InjectTouchUp(kFingerId, r.point);
    return true;
}

}  // namespace walkthrough
