#pragma once

/// The scenes that only the play-test driver knows: the engine's showcase, the sheets of the kit, the
/// effects and the models, and the driver's own checks.
class TestScenes {
public:
    static void Register();
};
