#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <map>
#include <string>
#include <string_view>

class SceneObject;

/// The motions of a code-built creature: a named state ("Idle", "Graze", "Walk") that is faded into, and
/// bool parameters ("Moving"). It poses the creature's "Body" and "Head" children itself: walking bobs the
/// body, grazing lowers the head, idling breathes. A creature without those children keeps the state only.
class HarborAnimator : public Component {
public:
    static constexpr float StateSeconds = 2.0f;

    const std::string& State() const { return state; }
    /// The state's play time as a share of StateSeconds, 0..1.
    float NormalizedTime() const;
    /// Fades from the current state into another over the given seconds; the same state keeps playing.
    void CrossFade(std::string_view name, float seconds);
    /// Plays the current state from a share of its length, so a herd does not move in step.
    void Restart(float normalizedTime);
    void SetBool(std::string_view name, bool value);
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const;
    /// The weight of the current state, rising from 0 to 1 over the fade.
    float Weight() const { return weight; }
    /// How fast the states play: 1 is their own pace, 2 twice as fast.
    void SetSpeed(float playback) { speed = playback; }
    float Speed() const { return speed; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void Pose();

    std::string state = "Idle";
    std::map<std::string, bool, std::less<>> bools;
    float stateTime = 0;
    float fadeSeconds = 0;
    float weight = 1;
    float speed = 1;
    Handle<SceneObject> body;
    Handle<SceneObject> head;
    Vec3 bodyRest{0};
    Vec3 headRest{0};
};
