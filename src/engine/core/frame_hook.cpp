#include "engine/core/frame_hook.h"

#include "engine/core/lifecycle.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

FrameHook& FrameHook::Create(std::string name) {
    return World::CreateObject(std::move(name)).AddComponent<FrameHook>();
}

void FrameHook::OnEnable() {
    // The connection is owned by the hook, so it also ends if the hook goes without being disabled.
    endOfFrame.Disconnect();
    endOfFrame = Lifecycle::EndOfFrame.Connect(*this, [this] {
        if (onEndOfFrame && !IsDestroying()) onEndOfFrame();
    });
}

void FrameHook::OnDisable() {
    endOfFrame.Disconnect();
}

void FrameHook::OnUpdate() {
    if (onUpdate) onUpdate();
}

void FrameHook::OnLateUpdate() {
    if (onLateUpdate) onLateUpdate();
}

void FrameHook::OnDestroy() {
    endOfFrame.Disconnect();
    if (onDestroyed) onDestroyed();
}
