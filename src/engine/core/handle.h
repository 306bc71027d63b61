#pragma once

#include "engine/core/object.h"

#include <memory>

/// A reference to a scene object or component that outlives the current call. It reads as empty once its
/// object has been destroyed, so targets, selections and cached finds never dangle.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : target(object) {
        if (object != nullptr) life = static_cast<const Object*>(object)->life;
    }
    Handle(T& object) : Handle(&object) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The object, or null once it has been destroyed.
    T* Get() const { return life.expired() ? nullptr : target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Alive and not marked for destruction this frame.
    bool IsLive() const {
        T* object = Get();
        return object != nullptr && !static_cast<const Object*>(object)->IsDestroying();
    }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::weak_ptr<const Object*> life;
    T* target = nullptr;
};
