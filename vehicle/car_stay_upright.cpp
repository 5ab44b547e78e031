// CarStayUpright: the watchdog and the righting.
#include "vehicle/car_stay_upright.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

#include <cmath>

using namespace engine;

void CarStayUpright::Start() {
    m_rigidbody = gameObject()->GetComponent<Rigidbody>();
    m_transform = &transform();
}

void CarStayUpright::Update() {
    if (!m_transform) return;
    float speed = m_rigidbody ? m_rigidbody->velocity().Magnitude() : 0.0f;
    bool onItsWheels = m_transform->up().y > std::cos(tippedTilt * Mathf::Deg2Rad);
    bool ok = onItsWheels || speed > velocityThreshold;
    if (ok) lastOkTime = Time::time;
    if (Time::time > lastOkTime + waitTime) {
        m_transform->SetPosition(m_transform->position() + Vec3(0, 1, 0));
        SetLevel();
    }
}

void CarStayUpright::SetLevel() {
    // The heading is where the nose points on the ground; a vehicle standing
    // on its nose or tail takes it from where its roof faces.
    Vec3 forward = m_transform->forward(), up = m_transform->up();
    Vec3 heading{forward.x, 0, forward.z};
    if (heading.SqrMagnitude() < 0.01f) heading = forward.y < 0 ? Vec3{up.x, 0, up.z} : Vec3{-up.x, 0, -up.z};
    if (heading.SqrMagnitude() < 1e-6f) heading = Vec3::forward();
    m_transform->SetRotation(Quat::LookRotation(heading, Vec3::up()));
    // Its tumble would tip it straight over again.
    if (m_rigidbody) m_rigidbody->SetAngularVelocity({});
}
