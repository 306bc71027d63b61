#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

#include <functional>
#include <string>

/// Lets plain code that is not a component of its own run at the frame's moments. Each callback is
/// optional; one left empty is skipped.
class FrameHook : public Component {
public:
    /// Makes a scene object with this name and a hook on it. The object belongs to the current scene and
    /// goes with it.
    static FrameHook& Create(std::string name);

    /// Every frame, with the other updates.
    std::function<void()> onUpdate;
    /// Every frame, with the other late updates.
    std::function<void()> onLateUpdate;
    /// Once a frame, after the frame has been rendered; only while the hook is active and enabled.
    std::function<void()> onEndOfFrame;
    /// When the hook's object is destroyed.
    std::function<void()> onDestroyed;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    Connection endOfFrame;
};
