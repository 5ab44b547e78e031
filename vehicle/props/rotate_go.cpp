// RotateGO: the turn of the frame.
#include "vehicle/props/rotate_go.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

void RotateGO::Update() { transform().Rotate({0, -speed * engine::Time::deltaTime, 0}); }
