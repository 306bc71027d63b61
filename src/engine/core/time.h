#pragma once

/// Game time. Scaled time stops at time scale 0; unscaled time never does. Game time does not restart
/// with a scene, and one frame's step is capped so that a stall does not become a leap.
class Time {
public:
    static constexpr float MaxDelta = 1.0f / 3.0f;

    /// Scaled seconds since the last frame.
    static float Delta() { return delta; }
    static float UnscaledDelta() { return unscaledDelta; }
    /// Scaled seconds since start-up.
    static float Now() { return static_cast<float>(now); }
    static float UnscaledNow() { return static_cast<float>(unscaledNow); }
    static float Scale() { return scale; }
    /// Negative scales are taken as 0.
    static void SetScale(float value);
    static long long FrameCount() { return frameCount; }
    /// Wall-clock seconds since start-up, for measurements only.
    static double Realtime();

    /// Begins a frame that lasted rawSeconds. The host and tests call this; nothing else does.
    static void Advance(float rawSeconds);
    static void Reset();

private:
    static inline float delta = 0;
    static inline float unscaledDelta = 0;
    static inline double now = 0;
    static inline double unscaledNow = 0;
    static inline float scale = 1;
    static inline long long frameCount = 0;
};
