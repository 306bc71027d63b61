#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <optional>
#include <vector>

struct Touch;

/// Turns the frame's short, still touches into the kit's pending tap, and switches the kit between
/// touch and mouse by the last kind of input. It lives on an object of its own that survives scene
/// loads, and runs before every other update.
class UiTapRunner : public Component {
public:
    static constexpr int Order = -1000;
    /// Pixels of movement are measured at this many dots per inch.
    static constexpr float BaseDpi = 160;

    /// Longest press, from touch-down to lift in seconds, that still counts as a tap.
    float maxDuration = 0.6f;
    /// Longest movement in pixels at 160 dpi that still counts as a tap.
    float maxMove = 28;

    /// Makes the runner once; later calls do nothing. A start-up hook after the first scene.
    static void Create();
    /// The tap among these touches: the last lifted one that was short and still enough; nothing when
    /// none was. A dpi of 0 (unknown) measures at 160.
    static std::optional<Vec2> TapOf(const std::vector<Touch>& touches, float dpi, float maxDuration, float maxMove);

    int UpdateOrder() const override { return Order; }

private:
    static constexpr float MouseMoveSquared = 0.5f;

    void OnUpdate() override;
    void OnDestroy() override;

    // The one runner; kept here because a runner made this frame is not yet found in the world.
    static inline UiTapRunner* instance = nullptr;
};
