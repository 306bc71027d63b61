#pragma once

#include "engine/core/component.h"

#include <functional>
#include <string>

/// The curtain of every scene switch: two bands close from the top and bottom, a midpoint action runs
/// while the screen is covered (the caller loads the other scene there), a caption shows on the closed
/// curtain, and the bands open again over the new scene. One curtain lives for the whole process on an
/// object that survives scene loads; it runs on unscaled time and draws in front of everything.
class ScreenTransition : public Component {
public:
    static constexpr float CloseTime = 0.42f;
    static constexpr float HoldTime = 0.28f;
    static constexpr float OpenTime = 0.55f;
    static constexpr float TotalTime = CloseTime + HoldTime + OpenTime;
    static constexpr int Depth = -100;

    /// Starts a transition; ignored entirely (action and caption) while one is running. The action
    /// runs once, in the first frame after the curtain has closed; it may be empty.
    static void Play(std::function<void()> midpoint, std::string caption = {});
    /// A transition is running: launches, returns and restarts refuse to act meanwhile.
    static bool Busy();
    /// How far the curtain covers the screen, 0..1, at that many seconds into a transition.
    static float Cover(float elapsed);
    /// The running curtain, or null before the first Play.
    static ScreenTransition* Instance() { return instance; }

private:
    void OnUpdate() override;
    void OnGui() override;
    void OnDestroy() override;

    static inline ScreenTransition* instance = nullptr;

    std::function<void()> midpoint;
    std::string caption;
    float start = -10;
    bool firedMidpoint = false;
};
