#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <optional>

struct GuiEvent;

/// The touch-tap assist. A short, still touch becomes one pending tap for a frame; in that frame's
/// paint pass the first kit button whose rectangle holds it takes it, small buttons get a hit area of
/// at least 52 x 52, and a tap that missed every button but landed in such a hit area is handed in the
/// next frame to the nearest of them. Static and main thread only.
class UiTap {
public:
    static constexpr float MinHit = 52;
    /// How far, in framebuffer pixels, a button may have moved and still take its re-issued tap.
    static constexpr float RetargetSlack = 2;

    /// The kit works by taps rather than the mouse: at first on phones only, then as the last input was.
    static bool TouchMode();
    static void SetTouchMode(bool on);

    static bool Pending();
    /// A tap at a screen point in pixels from the bottom left, for this frame.
    static void Push(Vec2 screen);
    /// Once a frame before any GUI code: re-issues last frame's missed tap for its nearest button.
    static void Advance();
    /// The pending tap in the caller's GUI coordinates.
    static Vec2 GuiPosition();
    /// r grown to at least 52 x 52 about its centre.
    static Rect HitRect(const Rect& r);
    /// The button at r claims the pending tap; only in the paint pass and while input is not suppressed.
    static bool Consume(const Rect& r);
    /// Claims a pending tap that lands outside r (paint pass), to close an overlay by tapping beside it.
    static bool ConsumeOutside(const Rect& r);
    /// A mouse event, or a paint pass while a tap is pending.
    static bool IsInputPass(const GuiEvent& e);
    /// The pointer of a mouse event, else the pending tap.
    static Vec2 InputPosition(const GuiEvent& e);

    /// Forgets every tap and the mode; between tests.
    static void ResetForTests();

private:
    static inline std::optional<bool> touchMode;
    static inline Vec2 screenPos{0};
    static inline long long frame = -10;
    static inline bool consumed = false;
    static inline std::optional<Rect> best;
    static inline float bestDist = 0;
    static inline bool retarget = false;
    static inline Rect target;
};
