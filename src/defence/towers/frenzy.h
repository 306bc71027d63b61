#pragma once

/// A timed speed-up of every tower's attacks, earned by kill streaks and bosses. It lives for the whole
/// process and runs on scaled game time, so a pause holds it.
class Frenzy {
public:
    /// How much faster towers attack while it runs.
    static constexpr float SpeedFactor = 1.5f;

    /// Starts a frenzy, or lengthens the running one; the remaining share then measures against the whole
    /// lengthened span from the first start.
    static void Trigger(float seconds);
    /// Ends it at once: at the start of each run and before a checkpoint restore.
    static void Reset();
    static bool Active();
    /// SpeedFactor while active, else 1.
    static float Multiplier();
    /// 0 while inactive; else the share of the span still to come, 0..1.
    static float Remaining01();
    static float Started() { return started; }
    static float Until() { return until; }

private:
    static constexpr float Never = -10;

    static inline float started = Never;
    static inline float until = Never;
};
