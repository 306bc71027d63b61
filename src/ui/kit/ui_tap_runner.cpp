/*
 * Runs the tap state's frame: Advance first, then the input mode, then a Push of any new tap,
 * which replaces one that Advance has just re-issued. Create keeps a single instance, and
 * OnDestroy clears it so that a later Create can make another.
 */
#include "ui/kit/ui_tap_runner.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "ui/kit/ui_tap.h"

void UiTapRunner::Create() {
    if (instance != nullptr) return;
    SceneObject& object = World::CreateObject("UiTap");
    World::KeepAcrossScenes(object);
    instance = &object.AddComponent<UiTapRunner>();
}

void UiTapRunner::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::optional<Vec2> UiTapRunner::TapOf(const std::vector<Touch>& touches, float dpi, float maxDuration, float maxMove) {
    // At 320 dpi the scale is 2, so a maxMove of 28 allows 56 pixels.
    const float scale = dpi > 0 ? dpi / BaseDpi : 1;
    std::optional<Vec2> tap;
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Ended) continue;
        if (t.endTime - t.startTime > maxDuration) continue;
        if (glm::length(t.position - t.startPosition) > scale * maxMove) continue;
        tap = t.position;
    }
    return tap;
}

void UiTapRunner::OnUpdate() {
    UiTap::Advance();
    if (Input::TouchCount() > 0) {
        UiTap::SetTouchMode(true);
    } else if (Input::MousePresent()) {
        const Vec2 d = Input::MouseDelta();
        // A delta of one pixel (1 > 0.5) returns to the mouse; jitter of half a pixel (0.25) does
        // not.
        if (glm::dot(d, d) > MouseMoveSquared) UiTap::SetTouchMode(false);
    }
    if (auto tap = TapOf(Input::Touches(), DeviceInfo::Current().dpi, maxDuration, maxMove)) UiTap::Push(*tap);
}
