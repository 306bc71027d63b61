#pragma once

#include <functional>

class ResourceBank;

/// What the beacon asks of parts of the run that stand beside it in the scene but are not its to reach: the
/// run's session, the survivor manager and the first-run guide. The run scene fills these in; each one left
/// empty answers as if its part were absent, with the answer written beside it. Tests set them to play
/// those parts.
struct BeaconLinks {
    /// A run session exists and is not playing (the camp, or the run is over). Empty: no session, so the
    /// flash and the light control are never held back by one.
    std::function<bool()> sessionIdle;
    /// The run's bank (the one the session holds), which focusing burns oil from. Empty or null: no bank, so
    /// focusing is free.
    std::function<ResourceBank*()> sessionBank;
    /// A survivor is being assigned to a building, so a tap on the map is that choice's.
    std::function<bool()> assigningSurvivor;
    /// The first-run guide runs in this run; its own steps teach the light, so the hint stays quiet.
    std::function<bool()> tutorialRunning;
};
