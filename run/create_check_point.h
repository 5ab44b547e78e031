// A level-building aid: copies an authored object to a marker, under a parent.
// Nothing in the run calls it; it can be bound to a button.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/game_object.h"

class CreateCheckPoint : public engine::Behaviour {
public:
    engine::Prefab clone;  // "a copy of the template" is a fresh build
    engine::GameObject* transformPos = nullptr;
    engine::GameObject* parent = nullptr;

    engine::GameObject* createObject();
};
