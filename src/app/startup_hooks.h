#pragma once

/// What runs at the process's own moments: before the first scene (display settings, rule switches, the
/// start-up gate), after it (the graphics tier, the tap runner) and at quit.
class StartupHooks {
public:
    /// Connects the hooks once; later calls do nothing.
    static void Connect();
};
