#pragma once

#include "engine/core/component.h"

#include <functional>

/// A heavy moment's near-freeze: the time scale drops to SlowScale for a few hundredths of a second of real
/// time, then comes back. One per run scene; without it every request is ignored. It times itself on
/// unscaled time, so the slow-down it causes does not stretch it. A stop never undoes what something else
/// did to the time scale meanwhile (a choice screen's pause stays), and double speed never comes back after
/// a stop that ran into the night.
class HitStop : public Component {
public:
    static constexpr float SlowScale = 0.05f;
    /// Requests shorter than this, in seconds, are small.
    static constexpr float BigStop = 0.08f;
    /// After a stop, small requests are refused for this many seconds.
    static constexpr float SmallGap = 0.8f;
    /// The time scale must be at least this for a stop to start: a paused or slowed game is left alone.
    static constexpr float NormalScale = 0.99f;
    /// Scales above this are double speed, which the clock never lets run at night.
    static constexpr float FastScale = 1.5f;

    /// Asks for a stop of that many seconds of real time; a request during a stop can only lengthen it.
    static void Request(float seconds);
    static HitStop* Instance() { return instance; }

    /// Requests received while a component existed, refused ones included, and stops started. Statistics.
    static inline int Requests = 0;
    static inline int Stops = 0;

    /// Answers whether night has fallen. The run scene wires it to its day/night clock; left empty (as in
    /// a scene without a clock), the scale saved before a stop is always the one restored.
    void SetNightQuery(std::function<bool()> query) { nightHasFallen = std::move(query); }

    bool Stopping() const { return saved >= 0; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void Accept(float seconds);
    float ScaleToRestore() const;

    static inline HitStop* instance = nullptr;

    float until = 0;
    float nextSmall = 0;
    float saved = -1;
    std::function<bool()> nightHasFallen;
};
