#pragma once

#include <optional>

class HudFrame;

/// Draws the queued shouts (GameHUD::Shout) one under another across the screen: each pops in, holds and
/// fades before its time in the queue is up.
class ShoutStack {
public:
    /// Drops the expired shouts, then draws the rest, starting below `below` when it is lower than their
    /// own row (under the banner's title while it shows, which stands where the shouts would).
    static void Draw(const HudFrame& frame, float now, std::optional<float> below);
    /// The top of the first shout.
    static float FirstRow(const HudFrame& frame, std::optional<float> below);
};
