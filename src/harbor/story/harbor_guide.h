#pragma once

#include "island/hex/hex_coord.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

struct HarborQuest;

/// Where the guide arrow points for the open tutorial quest. The rules choose what to point at; the
/// harbor root turns the choice into a world point, since only it knows where things stand.
class HarborGuide {
public:
    enum class Aim {
        None,
        /// The dock building.
        Dock,
        /// The stand point of the tile suggested for the quest's building kind.
        SuggestedTile,
        /// The captain while the ship is docked and he is there, else the dock.
        CaptainOrDock,
        Shipwright,
        Scholar,
        /// The first producer, in placement order, that works and has no resident.
        IdleProducer,
    };

    /// Renewed at most this often, in unscaled seconds, unless a build resets it.
    static constexpr float CacheSeconds = 1;

    /// What the arrow aims at for the open tutorial quest; None without one.
    static Aim AimFor(const HarborQuest* tutorial);

    /// The tile suggested for building the kind: among the land tiles (in their order) on which it may be
    /// built, the one with the lowest distance to the dock plus three times the distance to the nearest
    /// anchor (road tiles and the dock). The answer is kept for a second while the kind stays the same and
    /// may still be built there. Nothing when no tile qualifies.
    std::optional<HexCoord> SuggestTile(const std::string& kind, float unscaledDt, std::span<const HexCoord> land,
                                        std::span<const HexCoord> anchors, HexCoord dock,
                                        const std::function<bool(HexCoord)>& canBuild);
    /// After a successful build the next call picks a new tile at once.
    void Reset() { timer = 0; }

private:
    static constexpr int AnchorWeight = 3;

    std::string cachedFor;
    std::optional<HexCoord> cached;
    float timer = 0;
};
