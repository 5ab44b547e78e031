// Base of everything that lives in a scene (objects and their components),
// and Weak<T>, the handle game code keeps to something that may be destroyed.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True from creation until the end of the frame in which it was destroyed.
    bool alive() const { return life_ != nullptr && !destroyed_; }
    // Destroy was asked for; the object goes at the end of this frame.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    friend class Engine;
    template <class T>
    friend class Weak;
    std::shared_ptr<char> life_;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

// A non-owning reference that reads as null once its target is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->life_;
    }
    T* get() const { return (ptr_ && !life_.expired() && ptr_->alive()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
