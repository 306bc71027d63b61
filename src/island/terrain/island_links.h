#pragma once

#include "engine/core/math.h"

#include <functional>
#include <optional>
#include <vector>

class SceneObject;

/// What the island asks of parts of the game that stand above it: the checkpoint, the HUD's open panels, the
/// graphics tier, the things that ride the rising island and the splash effects. The scene wires each when
/// it is built; an unwired link answers as if its part were absent from the scene.
struct IslandLinks {
    /// The seed of a run checkpoint waiting to be restored; nothing when none waits.
    std::function<std::optional<int>()> pendingRunSeed;
    /// A modal, the codex or any other panel that owns the keyboard is open, so R must not regenerate.
    std::function<bool()> worldKeysBlocked;
    /// Ground clutter is shown only above the lowest graphics tier. Unwired: shown.
    std::function<bool()> clutterShown;
    /// Applies the graphics tier's level of detail to a freshly placed scenery copy.
    std::function<void(SceneObject&)> applyDetail;
    /// Adds every live building, survivor, monster, the dawn chest and the beacon tower.
    std::function<void(std::vector<SceneObject*>&)> standingObjects;
    /// A tile's top crossed the sea at point: the ring, and when rising the spray, shake and sound.
    std::function<void(Vec3 point, bool rising, float hexSize)> splash;

    static IslandLinks& Current();
};
