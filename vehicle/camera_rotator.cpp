// CameraRotator: drag, turn, fade.
#include "vehicle/camera_rotator.h"

#include "platform/input/input_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"

using namespace engine;

// Dragging feeds a turn rate that outlives the touch and decays toward zero, on top of the steady
// spin.
void CameraRotator::Update() {
    auto* input = Engine::Current().GetSystem<InputSystem>();
    if (input && input->touchCount() > 0) velocityY += input->GetTouch(0).deltaPosition.x * dragDegreesPerPixel;
    rotationYAxis += velocityY;
    // velocityY is already per frame, so only speed is scaled by frame time.
    transform().Rotate(Vec3::up(), velocityY + speed * Time::deltaTime);
    velocityY = Mathf::Lerp(velocityY, 0, 2 * Time::deltaTime);
}
