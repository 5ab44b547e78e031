// Garage camera: the input step every frame, the placement after it.
#include "menus/orbit_camera.h"

#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/math.h"
#include "platform/runtime/time.h"

#include <algorithm>

namespace {
// The engine's "Mouse ScrollWheel" axis moves 0.1 per wheel notch.
constexpr float kScrollAxisPerNotch = 0.1f;
}  // namespace

void OrbitCamera::Start() {
    autoRotateValue = 1;
    rkeyActive = autoRotateOn;
    rotationYAxis = -90;
    rotationXAxis = transform().eulerAngles().x;
    originalAutoRotateSpeed = autoRotateSpeed;
    // The camera is placed by hand; a rigid body on it must not spin it.
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>())
        body->constraints = body->constraints | engine::RigidbodyConstraints::FreezeRotation;
}

void OrbitCamera::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (autoRotateOn) velocityX += autoRotateSpeed * autoRotateValue * engine::Time::deltaTime;
    if (Input::GetKeyUp(KeyCode::R)) {
        autoRotateOn = !autoRotateOn;
        rkeyActive = autoRotateOn;
    }
    if (Input::GetKeyDown(KeyCode::LeftShift) && !faster) {
        faster = true;
        autoRotateOn = true;
        autoRotateSpeed = autoRotateSpeedFast;
    }
    if (Input::GetKeyUp(KeyCode::LeftShift) && faster) {
        faster = false;
        autoRotateSpeed = originalAutoRotateSpeed;
        if (!rkeyActive) autoRotateOn = false;
    }
    autoRotateValue = autoRotateReverse ? -1.0f : 1.0f;
}

float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void OrbitCamera::LateUpdate() {
    if (!target) return;
    using engine::Input;
    if (Input::touchCount() > 0) {
        const engine::Vec2 d = Input::GetTouch(0).deltaPosition;  // pixels since the last frame
        velocityX += xSpeed * d.x * speed * 0.02f;
        velocityY += ySpeed * d.y * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    rotationYAxis = ClampAngle(rotationYAxis, xMinLimit, xMaxLimit);

    distance = std::clamp(distance - Input::mouseScrollDelta().y * kScrollAxisPerNotch * 5.0f, distanceMin,
                          distanceMax);
    if (collision) {
        // An obstacle between the vehicle and the camera pulls the camera in
        // to the obstacle, never closer than the nearest distance allowed.
        const engine::Vec3 from = target->position();
        const engine::Vec3 line = transform().position() - from;
        engine::RaycastHit hit;
        if (line.Magnitude() > 0 && engine::Physics::Raycast(from, line.Normalized(), hit, line.Magnitude()))
            distance = std::clamp(hit.distance, distanceMin, distance);
    }

    const engine::Quat rotation = engine::Quat::Euler(rotationXAxis, rotationYAxis, 0);
    const engine::Vec3 position = target->position() + rotation * engine::Vec3{0, 0, -distance};
    transform().SetRotation(rotation);
    transform().SetPosition(position);

    const float t = std::clamp(engine::Time::deltaTime * smoothTime, 0.0f, 1.0f);
    velocityX += (0 - velocityX) * t;
    velocityY += (0 - velocityY) * t;
}
