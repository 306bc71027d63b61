#pragma once

#include "engine/core/math.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

class Building;
class Camera;
class Health;
class HudFrame;
struct LevelMark;

/// Roman numerals over buildings above level 1, in the colour of a tower's best perk tier, and a ring of
/// dots over whatever is upgrading, the beacon included.
class LevelLabels {
public:
    using TierColor = std::function<std::optional<Color>(const Building&)>;

    /// The label's colour: a perk tier's moved a little toward white, else pale gold.
    static Color LabelColor(std::optional<Color> tier);
    /// The marks of every living building above level 1 or upgrading, then the beacon's ring while it
    /// upgrades (its health, for where it stands, may be null).
    static std::vector<LevelMark> Gather(const TierColor& tierColor, const Health* beacon,
                                         std::optional<float> beaconUpgrade);
    static void Draw(const HudFrame& frame, const Camera& camera, std::span<const LevelMark> marks);
};
