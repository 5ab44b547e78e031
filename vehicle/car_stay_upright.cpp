// CarStayUpright: the watchdog and the righting.
#include "vehicle/car_stay_upright.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

using namespace engine;

void CarStayUpright::Start() {
    m_rigidbody = gameObject()->GetComponent<Rigidbody>();
    m_transform = &transform();
}

void CarStayUpright::Update() {
    if (!m_transform) return;
    float speed = m_rigidbody ? m_rigidbody->velocity().Magnitude() : 0.0f;
    bool ok = m_transform->up().y > 0 || speed > velocityThreshold;
    if (ok) lastOkTime = Time::time;
    if (Time::time > lastOkTime + waitTime) {
        m_transform->SetPosition(m_transform->position() + Vec3(0, 1, 0));
        m_transform->SetRotation(Quat::LookRotation(m_transform->forward(), Vec3::up()));
    }
}
