#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class HarborAnimator;

/// An animal in a ranch's pen: it rests (grazing or idling) for a few seconds, walks to a random spot inside
/// its rectangle, and rests again, for as long as it lives. Positions are local to its parent; it runs on game
/// time. Without an animator it still wanders, only without grazing and walking motions.
class PenAnimal : public Component {
public:
    static constexpr float DefaultSpeed = 0.2f;
    static constexpr float Arrived = 0.03f;

    /// The pen in the parent's local x and z.
    Vec2 areaMin{0};
    Vec2 areaMax{0};
    float speed = DefaultSpeed;

    bool Walking() const { return walking; }
    Vec3 Target() const { return target; }
    float RestLeft() const { return timer; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void Rest();
    void Walk();
    void Fade(const char* state);

    HarborAnimator* animator = nullptr;
    float timer = 0;
    bool walking = false;
    Vec3 target{0};
};
