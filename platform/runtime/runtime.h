// Everything game code needs from the engine runtime, in one include.
#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/event.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/math.h"
#include "platform/runtime/random.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "platform/runtime/transform.h"
