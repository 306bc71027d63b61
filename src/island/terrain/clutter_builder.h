#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mesh;
class SeededRandom;

/// Gathers the triangles of one small clutter mesh: the grass tufts and flower patches on a tile. No two
/// triangles share a vertex, and every normal points up, so the blades shade like the ground they grow on.
class ClutterBuilder {
public:
    void AddTri(Vec3 a, Vec3 b, Vec3 c);
    /// The triangle and its back face, for blades seen from either side.
    void DoubleSidedTri(Vec3 a, Vec3 b, Vec3 c);
    /// One tuft of 5 to 7 blades leaning outward from base, drawn from the island's generator.
    void AddTuft(Vec3 base, float height, SeededRandom& rng);
    /// One flower: a small double pyramid above base.
    void AddFlower(Vec3 base, float size);
    std::shared_ptr<Mesh> ToMesh(std::string name) const;

    const std::vector<Vec3>& Verts() const { return verts; }
    bool Empty() const { return verts.empty(); }

private:
    std::vector<Vec3> verts;
    std::vector<std::uint32_t> tris;
};
