#pragma once

/// The run scene: a generated island with the run's root, its clock, stock, defence and screens, in the
/// order they run.
class RunScene {
public:
    static void Build();
};
