#pragma once

#include "engine/core/math.h"

#include <vector>

class IslandMap;

/// The merchant ship's way in from the open sea to its berth: the cheapest run of water hexes from beside
/// the dock out past the island's rim, keeping off the shore where the sea allows, smoothed into a curve.
/// Points are in the island's own space. Empty when the dock has no water beside it or the sea no way out.
class HarborShipRoute {
public:
    static constexpr float SeaDepth = 0.15f;
    /// How far past the island's rim the search may go, in hexes.
    static constexpr int RimMargin = 4;
    /// Entering water beside land costs this much more per land neighbour.
    static constexpr float ShorePenalty = 2.5f;
    /// The first point lies this far beyond the last hex of the search.
    static constexpr float OpenSeaRun = 14;
    static constexpr float MinSailSeconds = 6;
    static constexpr float MaxSailSeconds = 14;
    /// World units sailed per second when the sailing time is set from the route.
    static constexpr float SailPace = 5;

    /// Plans the route from the sea to the berth. dock is the dock building's position, dockDir the unit
    /// direction in which it faces the sea.
    void Build(const IslandMap& map, int mapRadius, Vec3 dock, Vec3 dockDir, Vec3 berth, float seaLevel);

    bool Usable() const { return points.size() >= 2 && length > MinLength; }
    const std::vector<Vec3>& Points() const { return points; }
    float Length() const { return length; }
    /// The point at the share k (clamped to 0..1) of the route's length.
    Vec3 At(float k) const;
    /// Seconds for one approach or departure along a route of that length.
    static float SailSeconds(float routeLength);

private:
    static constexpr float MinLength = 0.1f;
    static constexpr float MinSegment = 0.0001f;
    static constexpr float Quarter = 0.25f;
    static constexpr int SmoothPasses = 2;

    std::vector<Vec3> points;
    std::vector<float> along;
    float length = 0;
};
