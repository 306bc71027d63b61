#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <memory>

class SceneObject;

/// Behaviour attached to a scene object. The world calls the hooks below; a component never calls them itself.
///
/// In a scene that is being loaded, every OnCreate runs once the whole scene is built (so fields wired by
/// the scene are set), before any OnStart. A component added later is created at once and started before
/// its first update. Components on inactive objects wait until their object becomes active.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Components with a lower order run first; equal orders run in the order they were added. The
    /// UI tap runner uses this to run before everything else.
    virtual int UpdateOrder() const { return 0; }

protected:
    Component() = default;
    // A component belongs to one object and has one life; nothing copies it.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base versions of the three per-frame hooks run only for a component that has none of its own, and
    // note so: later frames pass it by, so the many renderers and markers of a busy scene cost nothing there.
    virtual void OnUpdate() { updates = false; }
    virtual void OnLateUpdate() { lateUpdates = false; }
    /// Called once for each GUI pass of the frame (layout, input, paint), in GUI depth order.
    virtual void OnGui() { drawsGui = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    // The flags every pass reads come first, beside the base's own, so that passing a component by reads
    // one cache line of it.
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not.
    bool updates = true;
    bool lateUpdates = true;
    bool drawsGui = true;
    SceneObject* owner = nullptr;
    std::uint64_t sequence = 0;
};
