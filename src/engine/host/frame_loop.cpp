/*
 * Runs one frame's steps in a fixed order, reading the clock between them so that differences give
 * the timings. Drawing and GUI work go through the stages.
 */
#include "engine/host/frame_loop.h"

#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/world.h"
#include "engine/host/frame_stages.h"
#include "engine/input/input.h"

namespace {

constexpr double MillisecondsPerSecond = 1000.0;

}  // namespace

void FrameLoop::Run(const std::vector<InputEvent>& events, float seconds, int width, int height) {
    Time::Advance(seconds);

    Input::BeginFrame();
    for (const InputEvent& event : events) {
        Input::Apply(event);
        stages.FeedGui(event);
    }
    MainThread::Drain();

    const double updateStart = Time::Realtime();
    World::RunStarts();
    World::RunUpdates();
    Timers::Tick();
    World::RunLateUpdates();
    const double updateEnd = Time::Realtime();

    stages.RenderWorld(width, height);
    const double worldEnd = Time::Realtime();
    stages.RunGui(width, height);
    const double guiEnd = Time::Realtime();
    stages.RenderGui(width, height);
    if (finishEachFrame) stages.Finish();
    // Read before the swap, so time spent waiting in present is not counted.
    const double renderEnd = Time::Realtime();

    Lifecycle::EndOfFrame.Emit();
    // Calling an empty std::function throws, and a loop without a window may have none.
    if (present) present();
    World::EndFrame();

    last.updateMs = (updateEnd - updateStart) * MillisecondsPerSecond;
    last.guiMs = (guiEnd - worldEnd) * MillisecondsPerSecond;
    // Two spans, as the GUI passes run between them: marks at 10, 14, 17 and 19 ms give 4 + 2 = 6.
    last.renderMs = ((worldEnd - updateEnd) + (renderEnd - guiEnd)) * MillisecondsPerSecond;
}
