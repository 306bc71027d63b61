#pragma once

#include <memory>

/// The base of everything that lives in a scene: scene objects and their components. It owns the token
/// that handles and signal connections watch, so they read as empty once the object is gone.
class Object {
public:
    Object();
    virtual ~Object();
    /// A copy is a new object: it gets its own token, so handles to the original never see it.
    Object(const Object&);
    Object& operator=(const Object&) = delete;

    /// True from the moment the object is marked for destruction until it is deleted at the end of the frame.
    bool IsDestroying() const { return destroying; }

private:
    template <typename T>
    friend class Handle;
    template <typename... Args>
    friend class Signal;
    friend class World;

    std::shared_ptr<const Object*> life;
    bool destroying = false;
};
