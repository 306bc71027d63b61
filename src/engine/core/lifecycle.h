#pragma once

#include "engine/core/signal.h"

/// The process's own moments, for start-up hooks and for what must be saved before the end.
class Lifecycle {
public:
    /// Before the first scene loads: display settings, rule switches, the start-up gate.
    static inline Signal<> BeforeFirstScene;
    /// Once the first scene has loaded: the graphics tier, the tap runner.
    static inline Signal<> AfterFirstScene;
    /// True when the game loses the foreground (minimised), false when it comes back.
    static inline Signal<bool> Paused;
    /// After the frame has been rendered, before deferred destruction and any scene switch.
    static inline Signal<> EndOfFrame;
    /// The window was closed or the process was asked to stop. Runs once.
    static inline Signal<> Quitting;

    /// Asks the host to end the process after this frame.
    static void RequestQuit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ResetQuit() { quitRequested = false; }

private:
    static inline bool quitRequested = false;
};
