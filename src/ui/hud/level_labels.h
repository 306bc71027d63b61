#pragma once

#include "engine/core/math.h"

#include <functional>
#include <optional>

class Building;
class Camera;
class Health;
class HudFrame;

/// Roman numerals over buildings above level 1, in the colour of a tower's best perk tier, and a ring of
/// dots over whatever is upgrading, the beacon included.
class LevelLabels {
public:
    using TierColor = std::function<std::optional<Color>(const Building&)>;

    /// The beacon's health (for where it stands) may be null; beaconUpgrade is its progress while it upgrades.
    static void Draw(const HudFrame& frame, const Camera& camera, const TierColor& tierColor, const Health* beacon,
                     std::optional<float> beaconUpgrade);
    /// The label's colour: a perk tier's moved a little toward white, else pale gold.
    static Color LabelColor(std::optional<Color> tier);
};
