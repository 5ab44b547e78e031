// The component of one exact type on an object. For a final class this is
// what GetComponent finds, at the price of a type comparison instead of a
// dynamic_cast through every component: the UI asks the objects above a
// widget for their canvas, canvas group and rectangle several times a frame.
#pragma once

#include "platform/runtime/game_object.h"

#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T>
T* ExactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "only a final class has no subclass GetComponent would also find");
    for (auto& c : object.components())
        if (!c->destroyRequested() && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
