#pragma once

#include <functional>
#include <vector>

class FrameStages;
struct InputEvent;

/// Where the last frame's CPU time went, in milliseconds.
struct FrameTimings {
    /// Starts, updates, timers and late updates.
    double updateMs = 0;
    double guiMs = 0;
    /// Drawing the world and the GUI, and waiting for the GPU when asked to.
    double renderMs = 0;
};

/// One frame of the game, always in the same order: input, work posted to the main thread, starts, updates,
/// timers, late updates, the world's drawing, the GUI passes, the GUI's drawing, the end-of-frame hook, the
/// swap, and last deferred destruction and any scene switch. The host runs it with the window's events; tests
/// run it with their own.
class FrameLoop {
public:
    explicit FrameLoop(FrameStages& frameStages) : stages(frameStages) {}

    /// Runs a frame that lasted seconds (capped by Time) for a framebuffer of width x height pixels.
    void Run(const std::vector<InputEvent>& events, float seconds, int width, int height);

    /// Shows the finished frame; the host swaps the window's buffers here.
    std::function<void()> present;
    /// Waits for the GPU at the end of each frame, so render timings are whole.
    bool finishEachFrame = false;

    const FrameTimings& Last() const { return last; }

private:
    FrameStages& stages;
    FrameTimings last;
};
