// IkTarget: one aim per frame.
#include "vehicle/ik_target.h"

void IkTarget::LateUpdate() {
    if (bone && targetTransform) bone->LookAt(targetTransform->position());
}
