// Trigger volumes and collisions: enter, stay and exit delivered once per
// change to both sides, and to the object of a collider's body.
#include "tests/platform/physics/physics_fixture.h"

using namespace engine;
using physics_test::ContactCounter;
using physics_test::PhysicsTest;

namespace {
// A body with its collider on a child, the way vehicles are built.
Rigidbody* BodyWithChildCollider(Vec3 pos, GameObject** colliderObject) {
    // The object is put together before it enters the scene, so the body and its child collider
    // arrive as one.
    auto obj = std::make_unique<GameObject>("Vehicle");
    obj->transform.SetPosition(pos);
    auto* rb = obj->AddComponent<Rigidbody>();
    rb->useGravity = false;
    GameObject* child = obj->CreateChild("Body");
    child->AddComponent<BoxCollider>()->size = {1, 1, 1};
    *colliderObject = child;
    // Ownership passes on here. The returned body and the collider object are plain pointers into
    // the same object, so callers can use them only while it lives.
    Instantiate(std::move(obj));
    return rb;
}
}  // namespace

TEST_F(PhysicsTest, TriggerEnterAndExitFireOnceOnEverySide) {
    GameObject* zone = Trigger({0, 0, 10}, {4, 4, 2}, "Zone");
    auto* zoneSide = zone->AddComponent<ContactCounter>();
    GameObject* bodyCollider = nullptr;
    Rigidbody* rb = BodyWithChildCollider({0, 0, 0}, &bodyCollider);
    auto* colliderSide = bodyCollider->AddComponent<ContactCounter>();
    auto* bodySide = rb->gameObject()->AddComponent<ContactCounter>();
    // With sizes as full extents the zone spans z 9 to 11 and the unit box reaches 0.5 ahead, so
    // they overlap while the body is between z 8.5 and 11.5. The loop must run long enough to
    // carry it past the far end.
    rb->SetVelocity({0, 0, 10});
    int staysWhileInside = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        // Copies the stay count only between enter and exit, so the later check proves that stays
        // arrived while the body was inside.
        if (zoneSide->triggerEnter == 1 && zoneSide->triggerExit == 0) staysWhileInside = zoneSide->triggerStay;
    }
    // The child that carries the collider and the parent that carries the body each get the full
    // set of events, and a trigger must not count as a collision.
    for (ContactCounter* c : {zoneSide, colliderSide, bodySide}) {
        EXPECT_EQ(c->triggerEnter, 1);
        EXPECT_EQ(c->triggerExit, 1);
        EXPECT_GT(c->triggerStay, 0);
        EXPECT_EQ(c->collisionEnter, 0);
    }
    EXPECT_GT(staysWhileInside, 0);
    // The zone is told of the collider that touched it, so the other object is the child and not
    // the body's own object.
    EXPECT_EQ(zoneSide->lastOther->gameObject(), bodyCollider);
    EXPECT_EQ(colliderSide->lastOther->gameObject(), zone);
}

TEST_F(PhysicsTest, StaticColliderInsideAStaticTriggerSendsNothing) {
    GameObject* zone = Trigger({0, 0, 0}, {4, 4, 4});
    auto* counter = zone->AddComponent<ContactCounter>();
    StaticBox({0, 0, 0}, {1, 1, 1});
    // The two overlap from the start, so the silence cannot be put down to a lack of contact.
    Step(10);
    EXPECT_EQ(counter->triggerEnter + counter->triggerStay, 0);
}

TEST_F(PhysicsTest, DisabledTriggerSendsNothingAndReEnabledOneEntersAgain) {
    GameObject* zone = Trigger({0, 0, 0}, {4, 4, 4});
    auto* counter = zone->AddComponent<ContactCounter>();
    Rigidbody* rb = DynamicBox({0, 0, 0});
    // Keeps the box in place inside the zone, so the second enter below can come only from
    // enabling the collider again.
    rb->useGravity = false;
    Step(3);
    EXPECT_EQ(counter->triggerEnter, 1);
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(3);
    EXPECT_EQ(counter->triggerExit, 0);  // a disabled collider leaves silently
    // Taken after the collider went off; three more steps must add nothing to it.
    int stays = counter->triggerStay;
    Step(3);
    EXPECT_EQ(counter->triggerStay, stays);
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(3);
    EXPECT_EQ(counter->triggerEnter, 2);
}

TEST_F(PhysicsTest, CollisionEnterStayExitReachBothBodies) {
    Floor();
    Rigidbody* box = DynamicBox({0, 1.5f, 0});
    auto* boxSide = box->gameObject()->AddComponent<ContactCounter>();
    auto* floorSide = FindByName("Floor")->AddComponent<ContactCounter>();
    Step(60);
    EXPECT_EQ(boxSide->collisionEnter, 1);
    EXPECT_EQ(floorSide->collisionEnter, 1);
    EXPECT_GT(boxSide->collisionStay, 10);
    EXPECT_EQ(boxSide->lastCollision.gameObject, FindByName("Floor"));
    ASSERT_FALSE(boxSide->lastCollision.contacts.empty());
    // Read while the box rests, before the upward push below ends the contact.
    EXPECT_GT(boxSide->lastCollision.contacts[0].normal.y, 0.9f);  // the floor pushes up
    box->SetVelocity({0, 8, 0});
    Step(20);
    EXPECT_EQ(boxSide->collisionExit, 1);
    EXPECT_EQ(floorSide->collisionExit, 1);
}

TEST_F(PhysicsTest, ACallbackMayDestroyTheOtherObjectSafely) {
    // Destroys the whole tree of the object that entered, from inside the callback that reports
    // it.
    struct Eraser : Behaviour {
        void OnTriggerEnter(Collider& other) override { Destroy(other.gameObject()->root()); }
    };
    GameObject* zone = Trigger({0, 0, 0}, {4, 4, 4});
    zone->AddComponent<Eraser>();
    // A second listener on the same zone must still get its one enter, although the first one
    // destroys the other object.
    zone->AddComponent<ContactCounter>();
    Rigidbody* rb = DynamicBox({0, 0, 0});
    rb->useGravity = false;
    Step(3);
    EXPECT_EQ(FindByName("Box"), nullptr);
    EXPECT_EQ(zone->GetComponent<ContactCounter>()->triggerEnter, 1);
    // The box goes by being destroyed, and that counts as no exit.
    EXPECT_EQ(zone->GetComponent<ContactCounter>()->triggerExit, 0);
}
