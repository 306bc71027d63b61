#pragma once

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"

#include <vector>

/// The world's part of a frame in the host's order, up to where the GUI would run: the clock moves on by
/// `seconds`, the frame's input events arrive, then the starts, updates and late updates run.
inline void WorldUpdates(float seconds, const std::vector<InputEvent>& events = {}) {
    Time::Advance(seconds);
    Input::BeginFrame();
    for (const InputEvent& e : events) Input::Apply(e);
    World::RunStarts();
    World::RunUpdates();
    World::RunLateUpdates();
}

/// One frame of the world with nothing drawn: its updates, then the frame's destructions are carried out.
/// The tests and the bot play their scenes through it.
inline void WorldFrame(float seconds, const std::vector<InputEvent>& events = {}) {
    WorldUpdates(seconds, events);
    World::EndFrame();
}
