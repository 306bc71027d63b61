#pragma once

/// The scenes that only the play-test driver knows: the engine's showcase, the sheets of the kit, the
/// effects and the run's and the harbor's models, and the driver's own checks.
class TestScenes {
public:
    static void Register();
};
