#pragma once

#include "engine/core/math.h"

/// One view of the pointer per frame, the same for mouse and touch. Everything that touches the world calls
/// Refresh before reading; the first call in a frame works the frame out and later ones do nothing, so every
/// reader sees the same gesture. On touch screens one primary finger makes taps, drags, presses and releases,
/// a second makes pinch, twist and two-finger pan, and a card carried out of a build bar may be dropped on
/// the map. In mouse mode only the position is reported; buttons are read by whoever needs them.
///
/// A gesture that begins on either HUD never drags the map, never taps and never pinches; only a carry may
/// end on the map. With neither mouse nor touch there is no position.
class PointerInput {
public:
    /// A finger that stays within this many pixels (or this fraction of the screen height, if more) of
    /// where it touched down has not moved.
    static constexpr float MoveThresholdPixels = 12;
    static constexpr float MoveThresholdOfHeight = 0.012f;
    /// A tap is shorter than this, in unscaled seconds.
    static constexpr float TapSeconds = 0.4f;
    /// A squared mouse movement above this in one frame, or a left click, goes back to mouse mode.
    static constexpr float MouseWakeSquared = 0.5f;
    /// A pinch needs both finger spacings above this many pixels.
    static constexpr float MinPinchSpacing = 1;
    /// While a building is placed by touch, the picked point sits this fraction of the screen height above
    /// the finger, so the finger does not hide it.
    static constexpr float PlacementLift = 0.055f;

    static void Refresh();
    /// Where a finger carrying a building touches down to aim at a point: below it by the lift. Both are
    /// measured from the top of a screen that high, in any one unit.
    static Vec2 FingerForAim(Vec2 aim, float screenHeight) { return aim + Vec2(0, PlacementLift * screenHeight); }
    /// The move threshold on a screen this many pixels high.
    static float MoveThreshold(int screenHeight);
    /// Marks the current primary gesture as a card carried out of a build bar; it ends when that finger lifts.
    static void BeginCarry();

    static inline bool TouchMode = false;
    static inline int TouchCount = 0;
    static inline bool HasPosition = false;
    /// The point to pick with, in pixels from the bottom left.
    static inline Vec2 Position{0};
    static inline bool Tapped = false;
    static inline bool ReleasedOnMap = false;
    static inline bool Began = false;
    static inline Vec2 StartPosition{0};
    static inline bool Released = false;
    static inline bool ReleaseMoved = false;
    static inline bool Dragging = false;
    static inline Vec2 DragDelta{0};
    static inline bool TwoFinger = false;
    /// Last frame's finger spacing over this frame's: above 1 when the fingers close.
    static inline float ZoomFactor = 1;
    /// Signed turn of the finger pair since last frame, anticlockwise positive.
    static inline float TwistDegrees = 0;
    static inline Vec2 TwoFingerDelta{0};
    static inline Vec2 TwoFingerCenter{0};
    static inline bool FingerDown = false;
    static inline Vec2 FingerPosition{0};
    /// Written by the build tools while a building is being placed by touch.
    static inline bool PlacementActive = false;
    /// One primary finger held on the map, alone and not on the interface.
    static inline bool Pressing = false;
    static inline bool PressStill = false;
    static inline float PressDuration = 0;
    static bool Carrying();

    /// The signed angle in degrees from one vector to another, anticlockwise positive; 0 for a zero vector.
    static float SignedAngle(Vec2 from, Vec2 to);

    /// Everything back to its state at start: between tests.
    static void Reset();

private:
    static void RefreshPrimary(float screenHeight);
    static void RefreshPair();
    static bool OverEitherHud(Vec2 screen);

    static inline long long frame = -1;
    static inline long long primaryId = -1;
    static inline Vec2 primaryStart{0};
    static inline Vec2 primaryLast{0};
    static inline float primaryStartTime = 0;
    static inline bool primaryMoved = false;
    static inline bool primaryOverUI = false;
    static inline bool gestureMulti = false;
    static inline bool carry = false;
    static inline Vec2 prevA{0};
    static inline Vec2 prevB{0};
    static inline long long prevIdA = -1;
    static inline long long prevIdB = -1;
    static inline bool hadTwo = false;
};
