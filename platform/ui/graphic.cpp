// What makes a graphic visible: its object, its enabled flag and the canvas
// groups above it.
#include "platform/ui/graphic.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool Graphic::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    return GroupStateOf(*gameObject()).alpha > 0;
}

}  // namespace engine
