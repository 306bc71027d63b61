#pragma once

#include "engine/core/object.h"

#include <cstdint>
#include <functional>

/// Calls after a delay, on scaled or unscaled time. A timer with an owner is dropped as soon as its owner is
/// marked for destruction, so a callback never reaches a component that is going. Timers run right after
/// the updates.
class Timers {
public:
    enum class Clock { Scaled, Unscaled };
    using Id = std::uint64_t;

    static Id After(float seconds, std::function<void()> callback, Clock clock = Clock::Scaled,
                    const Object* owner = nullptr);
    /// Calls every period seconds until cancelled or the owner goes.
    static Id Every(float period, std::function<void()> callback, Clock clock = Clock::Scaled,
                    const Object* owner = nullptr);
    static void Cancel(Id id);
    static bool Pending(Id id);

    /// Runs what is due. The host calls this once a frame.
    static void Tick();
    static void Clear();
};

/// Work handed to the main thread from elsewhere (the mixer, asynchronous services). Post is safe from any
/// thread; what is posted runs at the start of the next frame, in order.
class MainThread {
public:
    static void Post(std::function<void()> work);
    static void Drain();
};
