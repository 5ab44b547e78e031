// The press state shared by every touchable widget, and the tint it gives
// its target graphic.
#include "platform/ui/selectable.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupStateOf(*gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Graphic* Selectable::ResolvedTarget() const {
    if (targetGraphic) return targetGraphic;
    GameObject* o = gameObject();
    if (!o) return nullptr;
    // Asked every frame, and finding a Graphic is a dynamic_cast per
    // component: remembered until a component of a scene comes or goes
    // (a detached object's components come unannounced).
    if (!o->scene()) return o->GetComponent<Graphic>();
    if (ownGraphicTree_ != Engine::TreeVersion()) {
        ownGraphic_ = o->GetComponent<Graphic>();
        ownGraphicTree_ = Engine::TreeVersion();
    }
    return ownGraphic_;
}

void Selectable::OnPointerDown(int pointer, Vec2 position) {
    pressed_ = true;
    pointerInside_ = true;
    pointerId_ = pointer;
    pressPosition_ = pointerPosition_ = position;
}

void Selectable::OnPointerDrag(Vec2 position, bool inside) {
    pointerPosition_ = position;
    pointerInside_ = inside;
}

void Selectable::OnPointerUp(Vec2 position, bool inside, bool released) {
    pressed_ = false;
    pointerInside_ = inside;
    pointerPosition_ = position;
}

void Selectable::OnDisable() {
    pressed_ = false;
    pointerInside_ = false;
}

void Selectable::LateUpdate() {
    Graphic* g = ResolvedTarget();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(colors.disabled);
    else if (pressed_ && pointerInside_)
        g->SetTint(colors.pressed);
    else
        g->SetTint(colors.normal);
}

}  // namespace engine
