// MultiPlayerId: an empty marker put on objects of the race levels, so they
// can be found by type.
#pragma once

#include "platform/runtime/behaviour.h"

class MultiPlayerId : public engine::Behaviour {};
