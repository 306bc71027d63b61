#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"

/// The global shake "trauma", 0..1, that heavy moments raise and the camera samples once a frame. It
/// outlives scenes and decays only while a camera samples it.
class CameraShake {
public:
    /// Amounts from here up may push the trauma to 1; smaller ones only fill it to SmallCap.
    static constexpr float BigAmount = 0.25f;
    static constexpr float SmallCap = 0.35f;
    /// Trauma lost per unscaled second.
    static constexpr float DecayPerSecond = 1.6f;
    /// The offset grows with trauma to this power, so small trauma barely shows.
    static constexpr float Exponent = 1.5f;
    /// Noise steps per second of unscaled time.
    static constexpr float Frequency = 18;

    /// Raises the trauma: a big amount adds up to 1; a small one adds up to SmallCap, and nothing once the
    /// trauma is there already. Negative amounts count as nothing.
    static void Add(float amount);
    /// Decays the trauma by dt seconds and returns this frame's offset, each axis in -1..1 times trauma^1.5.
    static Vec3 Sample(float dt);
    static float Trauma() { return trauma; }
    static void Reset() { trauma = 0; }

    /// Raised by every Add with its amount.
    static inline Signal<float> Added;

private:
    static inline float trauma = 0;
};
