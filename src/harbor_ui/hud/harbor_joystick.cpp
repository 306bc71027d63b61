/*
 * Turns raw touches into a stick output: Update claims a finger, follows it and hands its distance
 * from the centre to Deflection. The finger id and centre carry over between frames, while the
 * output is worked out anew each time.
 */
#include "harbor_ui/hud/harbor_joystick.h"

#include "engine/input/touch.h"

#include <algorithm>
#include <cmath>

// With a radius of 48, an offset of 24 is half way; less the dead zone that is about 0.46, and the
// curve lifts it to about 0.62.
Vec2 HarborJoystick::Deflection(Vec2 offset, float radius) {
    if (radius <= 0) return Vec2(0);
    Vec2 l = offset / radius;
    const float length = glm::length(l);
    if (length > 1) l /= length;
    const float m = std::min(length, 1.0f);
    // Also keeps a finger exactly on the centre from dividing by zero below.
    if (m < DeadZone) return Vec2(0);
    const float k = std::pow(std::clamp((m - DeadZone) / (1 - DeadZone), 0.0f, 1.0f), Curve);
    return l / m * k;
}

void HarborJoystick::Update(const std::vector<Touch>& touches, float scale, int screenHeight, bool blocked) {
    if (blocked) {
        // Only a touch that begins can claim the stick, so a finger held through the block must
        // lift and land again.
        finger = -1;
        output = Vec2(0);
        return;
    }
    const float radius = Reach * scale;
    Vec2 v(0);
    for (const Touch& touch : touches) {
        const Vec2 p = touch.position;
        if (touch.phase == TouchPhase::Began && finger < 0) {
            const Vec2 gui(p.x / scale, (static_cast<float>(screenHeight) - p.y) / scale);
            if (zone.Contains(gui)) {
                finger = touch.id;
                center = p;
            }
        }
        if (touch.id != finger) continue;
        if (!touch.Active()) {
            finger = -1;
            continue;
        }
        const Vec2 away = p - center;
        const float reach = StrayReaches * radius;
        // At scale 1 a finger 100 away pulls the centre to 60 behind it, so turning back responds
        // quickly.
        if (glm::length(away) > reach) center = p - glm::normalize(away) * reach;
        v = Deflection(p - center, radius);
    }
    output = v;
}
