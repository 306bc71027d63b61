#pragma once

#include <array>
#include <memory>
#include <string>

class Mesh;

/// Builds the mesh of one land tile: a hexagonal column from y 0 up to the tile's top, its top edge rounded
/// on every side that drops to a lower neighbour and its convex cliff corners rounded in plan, so the island
/// reads as soft terraces. Identical tiles share one mesh from a cache that lives for the process.
class HexMesh {
public:
    /// Neighbour tops by side; side e faces the angle 30 + 60 e degrees. Water and missing neighbours are 0.
    using Tops = std::array<float, 6>;

    /// The cached mesh for these inputs, built on first use. Neighbours at the tile's height or above all give
    /// the same shape, so they share one mesh however much higher they stand.
    static std::shared_ptr<Mesh> GetTile(float radius, float height, const Tops& tops, float bevel, float cornerRadius);
    /// A new mesh, not cached.
    static std::shared_ptr<Mesh> CreateTile(float radius, float height, const Tops& tops, float bevel,
                                            float cornerRadius);
    /// The cache key: every input the shape depends on.
    static std::string Key(float radius, float height, const Tops& tops, float bevel, float cornerRadius);
    /// Numbers as the cache key writes them: at most three decimals, no trailing zeros.
    static std::string KeyNumber(float value);
    static std::size_t CacheSize();
};
