// A small course inside a test level: three checkpoints and a finish along
// the +z axis, two stars between them and a fail zone beside the road, with
// a player vehicle that tests move through the volumes frame by frame.
//
//   spawn z=0 | CP1 z=20 | star z=30 | CP2 z=40 | star z=50 | CP3 z=60 | finish z=80
//   fail zone at x=30, z=40
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/vehicle/vehicle_controller.h"
#include "run/check_point.h"
#include "run/check_point_controller.h"
#include "run/fail_trigger.h"
#include "run/level.h"
#include "run/stars_check_point.h"

#include <memory>
#include <string>
#include <vector>

struct TestCourse {
    std::vector<CheckPoint*> checkPoints;  // 0..2 ordinary, 3 the finish
    std::vector<engine::GameObject*> targets;
    std::vector<StarsCheckPoint*> stars;
    engine::GameObject* winEffect = nullptr;
    engine::GameObject* failZone = nullptr;
};

inline engine::BoxCollider* AddTriggerBox(engine::GameObject& object, engine::Vec3 size, bool enabled = true) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->SetEnabled(enabled);
    return box;
}

// Lays the course out under the level object (detached, before the scene starts).
inline void BuildTestCourse(Level& level, TestCourse& out) {
    engine::GameObject& root = *level.gameObject();
    const float z[] = {20, 40, 60, 80};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* point = root.CreateChild(i == 3 ? "Finish" : "CheckPoint" + std::to_string(i + 1));
        point->transform.SetPosition({0, 1, z[i]});
        // Only the first one starts armed; each arms the next.
        AddTriggerBox(*point, {12, 6, 2}, i == 0);
        auto* cp = point->AddComponent<CheckPoint>();
        cp->isStartPoint = i == 0;
        cp->isFinishPoint = i == 3;
        engine::GameObject* target = root.CreateChild("Target" + std::to_string(i + 1));
        target->transform.SetPosition({0, 0, z[i] + 2});
        cp->target = target;
        out.targets.push_back(target);
        out.checkPoints.push_back(cp);
    }
    for (int i = 0; i < 3; ++i) out.checkPoints[i]->nextPoint = out.checkPoints[i + 1]->gameObject();
    out.winEffect = root.CreateChild("WinEffect");
    out.winEffect->SetActive(false);
    out.checkPoints[3]->nextPoint = out.winEffect;

    for (float starZ : {30.0f, 50.0f}) {
        engine::GameObject* star = root.CreateChild("Star");
        star->transform.SetPosition({0, 1, starZ});
        AddTriggerBox(*star, {6, 6, 2});
        auto* s = star->AddComponent<StarsCheckPoint>();
        s->starModel = star->CreateChild("Model");
        s->effectPosition = star->CreateChild("Effect");
        s->effectPosition->SetActive(false);
        out.stars.push_back(s);
    }

    out.failZone = root.CreateChild("FailZone");
    out.failZone->tag = "FailTrigger";
    out.failZone->transform.SetPosition({30, 0, 40});
    AddTriggerBox(*out.failZone, {10, 10, 10});
}

// The player's vehicle as a template: a kinematic body the test moves, with
// the vehicle controller the course recognises and a collider tagged
// "PlayerCollider".
inline std::unique_ptr<engine::GameObject> BuildTestCar(const std::string& name = "PlayerCar", bool ai = false) {
    auto car = std::make_unique<engine::GameObject>(name);
    car->tag = ai ? "Untagged" : "Player";
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* controller = car->AddComponent<engine::VehicleController>();
    controller->aiController = ai;
    controller->canControl = !ai;
    if (!ai) car->AddComponent<FailTrigger>();
    engine::GameObject* shell = car->CreateChild("Body");
    shell->tag = ai ? "AICarCollider" : "PlayerCollider";
    shell->AddComponent<engine::BoxCollider>()->size = {2, 1.2f, 4};
    return car;
}

// Moves a kinematic car to `to` in steps of at most `step` metres per frame,
// so every volume on the way sees it enter.
inline void DriveTo(engine::Engine& engine, engine::GameObject& car, engine::Vec3 to, float step = 0.5f) {
    for (int guard = 0; guard < 10000; ++guard) {
        engine::Vec3 at = car.transform.position();
        engine::Vec3 d = to - at;
        float length = d.Magnitude();
        if (length < 1e-4f) break;
        car.transform.SetPosition(length <= step ? to : at + d * (step / length));
        engine.RunFrames(1);
    }
    engine.RunFrames(2);
}
