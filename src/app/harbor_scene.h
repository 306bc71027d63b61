#pragma once

/// The harbor scene: the home island, the harbor's root and its screens, in the order they run.
class HarborScene {
public:
    static void Build();
};
