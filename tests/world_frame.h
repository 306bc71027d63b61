#pragma once

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"

#include <vector>

/// One frame of the world in the host's order, with nothing drawn: the clock moves on by `seconds`, the
/// frame's input events arrive, then the starts, updates and late updates run and the frame's destructions
/// are carried out. The tests and the bot play their scenes through it.
inline void WorldFrame(float seconds, const std::vector<InputEvent>& events = {}) {
    Time::Advance(seconds);
    Input::BeginFrame();
    for (const InputEvent& e : events) Input::Apply(e);
    World::RunStarts();
    World::RunUpdates();
    World::RunLateUpdates();
    World::EndFrame();
}
