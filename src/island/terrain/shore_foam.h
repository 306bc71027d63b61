#pragma once

#include "engine/core/math.h"

#include <memory>

class IslandMap;
class Mesh;
struct IslandSettings;

/// The foam on the water where land meets it: a band along every water-facing side of every land tile,
/// rounded around convex coast corners and mitred where the coast turns inward, lying just above the sea.
/// Every triangle faces up, so the foam is seen from above. The texture's v runs from the shore (0) out.
class ShoreFoam {
public:
    /// Height of the band: just above the sea level.
    static constexpr float Lift = 0.135f;
    /// Height of a sea rock's ring.
    static constexpr float RingLift = 0.136f;

    /// The foam of the whole island in one mesh named "ShoreFoam"; empty (no triangles) for an island without
    /// a coast.
    static std::shared_ptr<Mesh> Build(const IslandMap& map, const IslandSettings& settings);
    /// A closed ring of foam around a point at the mesh's origin, on the ground plane.
    static std::shared_ptr<Mesh> Ring(float innerRadius, float width);
};
