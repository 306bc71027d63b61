/*
 * Lays flat foam strips on the water. Build visits each land tile's six edges, skips those with
 * land across, and shapes both ends of the band by what lies beyond the corner: a mitre, a rounded
 * arc or a square end. Ring makes a closed band from shared vertices instead. Both collect their
 * geometry in FoamBuild, which settles the winding and moves its buffers into one mesh, so a
 * FoamBuild serves once.
 */
#include "island/terrain/shore_foam.h"

#include "engine/render/mesh.h"
#include "island/terrain/island_map.h"
#include "island/terrain/island_settings.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float Cos30 = 0.86602545f;
// Caps the rounding so that the arcs at the two ends of an edge cannot meet. An arc takes about
// 0.577 of its radius from the edge, so at 0.45 each end loses about 0.26 of the side and about
// 0.48 stays straight.
constexpr float CornerRadiusShare = 0.45f;
constexpr float RoundingAtLeast = 0.001f;
// Quads times degrees must make 60, the angle between the normals of two neighbouring edges.
constexpr int CornerQuads = 6;
constexpr float CornerQuadDegrees = 10.0f;
constexpr int RingSegments = 20;

Vec3 Dir(float degrees) {
    float radians = Math::Deg2Rad * degrees;
    return {std::cos(radians), 0.0f, std::sin(radians)};
}

struct FoamBuild {
    std::vector<Vec3> verts;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> tris;

    std::uint32_t Add(Vec3 p, Vec2 uv) {
        verts.push_back(p);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(verts.size() - 1);
    }
    // Front faces wind clockwise seen from the viewer, so a triangle seen from above is one whose cross
    // product points up; the order is settled here rather than trusted to each caller.
    void UpTri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vec3 n = glm::cross(verts[b] - verts[a], verts[c] - verts[a]);
        tris.push_back(a);
        if (n.y >= 0) {
            tris.push_back(b);
            tris.push_back(c);
        } else {
            tris.push_back(c);
            tris.push_back(b);
        }
    }
    // Each quad has four vertices of its own, so its texture coordinates run the full 0 to 1
    // without affecting the next quad.
    void Quad(Vec3 innerA, Vec3 innerB, Vec3 outerB, Vec3 outerA) {
        Vec3 lift(0, ShoreFoam::Lift, 0);
        std::uint32_t ia = Add(innerA + lift, {0, 0});
        std::uint32_t ib = Add(innerB + lift, {1, 0});
        std::uint32_t ob = Add(outerB + lift, {1, 1});
        std::uint32_t oa = Add(outerA + lift, {0, 1});
        UpTri(ia, ob, ib);
        UpTri(ia, oa, ob);
    }
    std::shared_ptr<Mesh> ToMesh(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetPositions(std::move(verts));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(tris));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> ShoreFoam::Build(const IslandMap& map, const IslandSettings& settings) {
    // Tile centres are spaced by hexSize, while the outline the foam follows has its corners at
    // this radius.
    const float r = settings.hexSize * settings.tileGap;
    const float cr = std::clamp(settings.cornerRadius, 0.0f, CornerRadiusShare * r);
    const float width = settings.foamWidth;
    FoamBuild foam;
    for (const IslandTile& tile : map.Tiles()) {
        if (!IsLandTerrain(tile.terrain)) continue;
        const Vec3 w = tile.coord.ToWorld(settings.hexSize);
        for (int e = 0; e < 6; ++e) {
            const HexCoord across = IslandMap::AcrossEdge(tile.coord, e);
            if (map.IsLand(across)) continue;
            // Edge e lies between the corners at 60e and 60(e + 1) degrees, so its outward normal
            // is halfway, at 60e + 30.
            const Vec3 n = Dir(60.0f * static_cast<float>(e) + 30.0f);
            Vec3 inner[2];
            Vec3 outer[2];
            for (int i = 0; i < 2; ++i) {
                const float cornerAngle = 60.0f * static_cast<float>(e + i);
                const Vec3 k = w + Dir(cornerAngle) * r;
                // The edge sharing this corner: the previous one for the first end, the next one
                // for the second. At e 0 and e 5 this passes -1 and 6, so AcrossEdge has to wrap
                // edge numbers.
                const HexCoord j = IslandMap::AcrossEdge(tile.coord, i == 0 ? e - 1 : e + 1);
                if (map.IsLand(j)) {
                    // The coast turns inward: end on the bisector of the water tile's corner, where the band
                    // of the neighbouring land tile ends too.
                    const Vec3 v = Math::Normalize(across.ToWorld(settings.hexSize) - j.ToWorld(settings.hexSize));
                    inner[i] = k;
                    // The bisector is 30 degrees from both edge normals, so the mitre is longer
                    // than the band is wide: a width of 0.3 needs about 0.346 to keep the outer
                    // rim 0.3 from each edge.
                    outer[i] = k + Math::Normalize(n + v) * (width / Cos30);
                } else if (cr > RoundingAtLeast) {
                    // The centre of the rounding, set back along the corner's direction so that a
                    // circle of radius cr touches both edges. Adding n * cr then lands exactly on
                    // this edge, where the straight part begins.
                    const Vec3 a = k - Dir(cornerAngle) * (cr / Cos30);
                    inner[i] = a + n * cr;
                    outer[i] = a + n * (cr + width);
                    // Both edges meeting at a convex corner face water and both come through here.
                    // Only the edge that starts at the corner draws the arc, so it is not laid
                    // twice.
                    if (i == 0) {
                        // The arc runs from the previous edge's normal to this one's; for edge 0
                        // that is -30 to 30 degrees in six steps of 10.
                        for (int q = 1; q <= CornerQuads; ++q) {
                            float from =
                                60.0f * static_cast<float>(e) - 30.0f + static_cast<float>(q - 1) * CornerQuadDegrees;
                            float to =
                                60.0f * static_cast<float>(e) - 30.0f + static_cast<float>(q) * CornerQuadDegrees;
                            foam.Quad(a + Dir(from) * cr, a + Dir(to) * cr, a + Dir(to) * (cr + width),
                                      a + Dir(from) * (cr + width));
                        }
                    }
                } else {
                    inner[i] = k;
                    outer[i] = k + n * width;
                }
            }
            foam.Quad(inner[0], inner[1], outer[1], outer[0]);
        }
    }
    return foam.ToMesh("ShoreFoam");
}

std::shared_ptr<Mesh> ShoreFoam::Ring(float innerRadius, float width) {
    FoamBuild foam;
    // One pair more than there are segments: the last pair repeats the first position with u 1, so
    // the final segment runs from 0.95 to 1 instead of back to 0.
    for (int j = 0; j <= RingSegments; ++j) {
        float angle = 360.0f / static_cast<float>(RingSegments) * static_cast<float>(j);
        float u = static_cast<float>(j) / static_cast<float>(RingSegments);
        foam.Add(Dir(angle) * innerRadius, {u, 0});
        foam.Add(Dir(angle) * (innerRadius + width), {u, 1});
    }
    for (std::uint32_t j = 0; j < RingSegments; ++j) {
        // Even vertices are on the inner rim and odd ones on the outer, so a segment uses i to i +
        // 3. Unlike Quad, no lift is added and the ring stays at y 0.
        std::uint32_t i = 2 * j;
        foam.UpTri(i, i + 1, i + 3);
        foam.UpTri(i, i + 3, i + 2);
    }
    return foam.ToMesh("RockFoam");
}
