#pragma once

struct SessionReadout;
class HudFrame;

/// The memories the run has earned so far, counting up under the resource bar while the run is played.
class MemoryChip {
public:
    static void Draw(const HudFrame& frame, const SessionReadout& session);
};
