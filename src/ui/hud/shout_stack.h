#pragma once

class HudFrame;

/// Draws the queued shouts (GameHUD::Shout) one under another across the screen: each pops in, holds and
/// fades before its time in the queue is up.
class ShoutStack {
public:
    /// Drops the expired shouts, then draws the rest.
    static void Draw(const HudFrame& frame, float now);
    /// The top of the first shout.
    static float FirstRow(const HudFrame& frame);
};
