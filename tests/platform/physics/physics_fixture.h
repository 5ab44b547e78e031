// Small worlds for physics tests: an engine with a physics world, and builders
// for floors, boxes, spheres and triggers placed directly in the scene.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace physics_test {

// Builds a fresh engine with a physics world for each test and puts simple box objects into its
// scene. The builders return raw pointers that tests use to adjust or watch an object, then Step
// runs frames of 0.02 seconds. Floor, StaticBox and Trigger add a collider but no Rigidbody;
// DynamicBox adds both.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        world_ = engine_->AddSystem(std::make_unique<engine::PhysicsWorld>());
    }
    void TearDown() override { engine_.reset(); }

    // One physics step per frame.
    void Step(int n = 1) { engine_->RunFrames(n, 0.02f); }

    engine::GameObject* Floor(float size = 200, float y = 0) {
        auto* o = engine::CreateGameObject("Floor");
        // The box is 1 high and centred half a unit below y, so its top face lies at y: with y = 0
        // it spans -1 to 0.
        o->transform.SetPosition({0, y - 0.5f, 0});
        o->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
        return o;
    }
    engine::GameObject* StaticBox(engine::Vec3 pos, engine::Vec3 size, const char* name = "Wall") {
        auto* o = engine::CreateGameObject(name);
        o->transform.SetPosition(pos);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    engine::GameObject* Trigger(engine::Vec3 pos, engine::Vec3 size, const char* name = "Trigger") {
        auto* o = engine::CreateGameObject(name);
        o->transform.SetPosition(pos);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = true;
        return o;
    }
    engine::Rigidbody* DynamicBox(engine::Vec3 pos, float mass = 1, engine::Vec3 size = {1, 1, 1},
                                  const char* name = "Box") {
        auto obj = std::make_unique<engine::GameObject>(name);
        obj->transform.SetPosition(pos);
        obj->AddComponent<engine::BoxCollider>()->size = size;
        auto* rb = obj->AddComponent<engine::Rigidbody>();
        rb->mass = mass;
        // Size and mass are set before the object is handed over, unlike in the other builders,
        // which create it first. The move gives up ownership, so rb is kept as a plain pointer.
        engine::Instantiate(std::move(obj));
        return rb;
    }

    std::unique_ptr<engine::Engine> engine_;
    // Not owned: it points at the system given to engine_, so use it only until TearDown.
    engine::PhysicsWorld* world_ = nullptr;
};

// Counts the trigger and collision messages an object receives.
class ContactCounter : public engine::Behaviour {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    // Written by all three trigger handlers, exit included: entering A and then leaving B leaves B
    // here. Collision handlers don't touch it.
    engine::Collider* lastOther = nullptr;
    // Assigned from the message by each collision handler, so it holds the latest of enter, stay
    // or exit.
    engine::Collision lastCollision;
    void OnTriggerEnter(engine::Collider& c) override { ++triggerEnter; lastOther = &c; }
    void OnTriggerStay(engine::Collider& c) override { ++triggerStay; lastOther = &c; }
    void OnTriggerExit(engine::Collider& c) override { ++triggerExit; lastOther = &c; }
    void OnCollisionEnter(engine::Collision& c) override { ++collisionEnter; lastCollision = c; }
    void OnCollisionStay(engine::Collision& c) override { ++collisionStay; lastCollision = c; }
    void OnCollisionExit(engine::Collision& c) override { ++collisionExit; lastCollision = c; }
};

}  // namespace physics_test
