#pragma once

#include "engine/core/math.h"

/// What the game may know of the machine it runs on. The host fills it when the window opens; tests and the
/// play-test driver's phone mode set it themselves. Unknown amounts are 0.
struct DeviceInfo {
    /// A phone or tablet: touch first, battery-minded defaults.
    bool phone = false;
    /// A mouse is attached. Phones have none.
    bool mouse = true;
    /// Pixels per inch of the screen; 0 when the system does not say.
    float dpi = 0;
    int systemMemoryMb = 0;
    int graphicsMemoryMb = 0;
    /// The drawable size of the window in pixels.
    int screenWidth = 0;
    int screenHeight = 0;
    /// The part of the screen not covered by notches and rounded corners: x, y, width, height in pixels
    /// from the bottom left. The whole screen where the system reports nothing.
    Vec4 safeArea{0};

    static const DeviceInfo& Current();
    static void Set(const DeviceInfo& info);
    /// The screen size changed (the window was resized); the safe area follows when it was the whole screen.
    static void SetScreenSize(int width, int height);
};
