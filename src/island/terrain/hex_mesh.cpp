/*
 * Shapes one hexagonal land tile and shares the result between tiles whose rounded inputs match.
 * CreateTile first lays out rim points around the foot: an arc for each corner between two lower
 * neighbours and a pair of points for each side. It then raises every rim point into a strip of
 * wall and bevel vertices, closes the top with a fan and fills the gaps left by rounded corners.
 * GetTile puts a text key and a cache in front of this.
 */
#include "island/terrain/hex_mesh.h"

#include "engine/core/math.h"
#include "engine/render/mesh.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// A neighbour counts as lower only when it stands this far below, so rounding never bevels a level side.
constexpr float DropMargin = 0.01f;
// The bevel never takes more than this share of a low tile's height.
constexpr float BevelHeightShare = 0.5f;
// The corner arc is at least this much wider than the bevel, and at most this share of the radius.
constexpr float CornerOverBevel = 0.01f;
constexpr float CornerRadiusShare = 0.45f;
// Four steps of 15 degrees make the 60 degrees between two neighbouring side normals, so these two
// constants must change together.
constexpr int ArcPoints = 5;
constexpr float ArcStepDegrees = 15.0f;
// The rows stand at 0, 30, 60 and 90 degrees; the division by 3 and the index steps of 5 and 6 in
// CreateTile are written for this count.
constexpr int BevelRows = 4;
// Rounded corners leave a gap down to the lower neighbours' level; below this drop the gap is not seen.
constexpr float CornerFillDrop = 0.2f;
constexpr float Cos30 = 0.86602545f;
constexpr float Sqrt3 = 1.7320509f;
constexpr float ShortNormal = 0.00001f;

// A point of the outline at y 0; inset is the horizontal shift it has reached by the top of the
// bevel.
struct RimPoint {
    Vec3 pos;
    Vec3 normal;
    Vec3 inset;
    bool bevel = false;
};

Vec3 Dir(float degrees) {
    float radians = Math::Deg2Rad * degrees;
    return {std::cos(radians), 0.0f, std::sin(radians)};
}

// The horizontal q with q.u = -du and q.w = -dw: a sharp corner moved inward by du from one side and dw
// from the other.
Vec3 CornerInset(Vec3 u, float du, Vec3 w, float dw) {
    // The sine of the angle between the normals, 0.866 for adjacent sides; parallel ones would
    // divide by zero. Normals at -30 and 30 degrees with du 0 and dw 0.1 give (-0.058, 0, -0.1), a
    // slide along the first side.
    float a = u.x * w.z - u.z * w.x;
    return {(u.z * dw - w.z * du) / a, 0.0f, (w.x * du - u.x * dw) / a};
}

struct TileBuild {
    std::vector<Vec3> verts;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> tris;

    std::uint32_t Count() const { return static_cast<std::uint32_t>(verts.size()); }
    void Add(Vec3 p, Vec3 n) {
        verts.push_back(p);
        normals.push_back(n);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        tris.push_back(a);
        tris.push_back(b);
        tris.push_back(c);
    }
    // A vertical quad from a to b, up to top, facing along normal.
    void Wall(Vec3 a, Vec3 b, float top, Vec3 normal) {
        std::uint32_t s = Count();
        Vec3 up(0, top, 0);
        Add(a, normal);
        Add(a + up, normal);
        Add(b + up, normal);
        Add(b, normal);
        Tri(s, s + 1, s + 2);
        Tri(s, s + 2, s + 3);
    }
};

std::unordered_map<std::string, std::shared_ptr<Mesh>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
    return cache;
}

}  // namespace

std::string HexMesh::KeyNumber(float value) {
    // Three decimals guarantee a point, so stripping zeros cannot reach the whole part: 10.000
    // shrinks to 10 and no further, while -0.0001 ends as 0.
    std::string text = fmt::format("{:.3f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string HexMesh::Key(float radius, float height, const Tops& tops, float bevel, float cornerRadius) {
    std::string key =
        KeyNumber(radius) + "|" + KeyNumber(height) + "|" + KeyNumber(bevel) + "|" + KeyNumber(cornerRadius);
    // The same margin decides the shape, so key and mesh agree. At height 1, tops of 1.4 and 0.995
    // both become =, while 0.5 is written out.
    for (float top : tops) key += "|" + (top < height - DropMargin ? KeyNumber(top) : std::string("="));
    return key;
}

std::shared_ptr<Mesh> HexMesh::GetTile(float radius, float height, const Tops& tops, float bevel, float cornerRadius) {
    std::string key = Key(radius, height, tops, bevel, cornerRadius);
    auto& cache = Cache();
    if (auto found = cache.find(key); found != cache.end() && found->second) return found->second;
    auto mesh = CreateTile(radius, height, tops, bevel, cornerRadius);
    cache[key] = mesh;
    return mesh;
}

std::size_t HexMesh::CacheSize() {
    return Cache().size();
}

std::shared_ptr<Mesh> HexMesh::CreateTile(float radius, float height, const Tops& tops, float bevel,
                                          float cornerRadius) {
    // Wraps side numbers past either end: -1 becomes 5 and 6 becomes 0.
    auto top = [&](int e) { return tops[static_cast<std::size_t>(((e % 6) + 6) % 6)]; };
    auto exposed = [&](int e) { return top(e) < height - DropMargin; };
    const float b = std::min(bevel, height * BevelHeightShare);
    const float cr =
        cornerRadius < b + CornerOverBevel ? b + CornerOverBevel : std::min(cornerRadius, CornerRadiusShare * radius);
    auto corner = [&](int k) { return Dir(60.0f * static_cast<float>(k)) * radius; };
    auto sideNormal = [&](int e) { return Dir(60.0f * static_cast<float>(e) + 30.0f); };
    auto sideTangent = [&](int e) { return Math::Normalize(corner(e + 1) - corner(e)); };
    auto convex = [&](int k) { return exposed(k - 1) && exposed(k); };
    auto bev = [&](int e) { return exposed(e) ? b : 0.0f; };
    // The arc's centre sits where both ends touch the sides: radius 1 and cr 0.2 put it 0.769 out
    // along the corner. Each end then lies cr / Sqrt3, about 0.115, from the sharp corner,
    // matching the trimmed side ends below.
    auto arcPoint = [&](int e, int j) {
        float theta = 60.0f * static_cast<float>(e) - 30.0f + ArcStepDegrees * static_cast<float>(j);
        return Dir(60.0f * static_cast<float>(e)) * (radius - cr / Cos30) + Dir(theta) * cr;
    };

    std::vector<std::vector<RimPoint>> lists;
    for (int e = 0; e < 6; ++e) {
        if (convex(e)) {
            std::vector<RimPoint> arc;
            for (int j = 0; j < ArcPoints; ++j) {
                Vec3 n = Dir(60.0f * static_cast<float>(e) - 30.0f + ArcStepDegrees * static_cast<float>(j));
                arc.push_back({arcPoint(e, j), n, -n * b, true});
            }
            lists.push_back(std::move(arc));
        }
        Vec3 n = sideNormal(e);
        Vec3 t = sideTangent(e);
        RimPoint start{corner(e), n, {}, exposed(e)};
        RimPoint end{corner(e + 1), n, {}, exposed(e)};
        if (convex(e)) {
            start.pos = corner(e) + t * (cr / Sqrt3);
            start.inset = -n * b;
        } else {
            // Each side contributes its own bevel, or 0 when level, and the side before computes
            // the same inset for its end, so the rims meet without a crack.
            start.inset = CornerInset(sideNormal(e - 1), bev(e - 1), n, bev(e));
        }
        if (convex(e + 1)) {
            end.pos = corner(e + 1) - t * (cr / Sqrt3);
            end.inset = -n * b;
        } else {
            end.inset = CornerInset(n, bev(e), sideNormal(e + 1), bev(e + 1));
        }
        lists.push_back({start, end});
    }

    TileBuild m;
    const Vec3 up(0, 1, 0);
    for (const auto& list : lists) {
        std::uint32_t first = m.Count();
        for (const RimPoint& p : list) {
            m.Add(p.pos, p.normal);
            for (int k = 0; k < BevelRows; ++k) {
                // With height 1 and b 0.1 the rows rise through 0.9, 0.95, 0.987 and 1 while the
                // inset share goes 0, 0.13, 0.5, 1.
                float phi = Math::Deg2Rad * 90.0f * static_cast<float>(k) / 3.0f;
                Vec3 pos = p.pos + p.inset * (1.0f - std::cos(phi)) + up * (b * std::sin(phi) + height - b);
                Vec3 normal = p.normal;
                if (p.bevel) {
                    Vec3 bent = p.normal * std::cos(phi) + up * std::sin(phi);
                    normal = glm::length(bent) < ShortNormal ? Vec3(0) : Math::Normalize(bent);
                }
                m.Add(pos, normal);
            }
        }
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            std::uint32_t c = first + static_cast<std::uint32_t>(i) * (BevelRows + 1);
            for (std::uint32_t k = 0; k < BevelRows; ++k) {
                std::uint32_t a = c + k;
                // Each rim point owns five vertices, its foot and four rows, so a + 5 is the same
                // row at the next point and a + 6 the one above.
                m.Tri(a, a + 1, a + 6);
                m.Tri(a, a + 6, a + 5);
            }
        }
    }

    std::uint32_t centre = m.Count();
    // The top has its own vertices because a side without bevel keeps horizontal normals up to the
    // rim, which would shade the flat face wrongly.
    m.Add(up * height, up);
    std::vector<std::uint32_t> ring;
    for (const auto& list : lists)
        for (const RimPoint& p : list) {
            ring.push_back(m.Count());
            m.Add(p.pos + p.inset + up * height, up);
        }
    // The modulo closes the ring. Neighbouring lists repeat the point they share, which yields
    // triangles without area that draw nothing.
    for (std::size_t i = 0; i < ring.size(); ++i) m.Tri(centre, ring[(i + 1) % ring.size()], ring[i]);

    for (int e = 0; e < 6; ++e) {
        if (!convex(e)) continue;
        // The filler reaches the higher of the two neighbours: tops of 0.3 and 0.5 fill to 0.5.
        float drop = std::max(top(e - 1), top(e));
        if (drop < CornerFillDrop) continue;
        std::uint32_t c0 = m.Count();
        m.Add(corner(e) + up * drop, up);
        for (int j = 0; j < ArcPoints; ++j) m.Add(arcPoint(e, j) + up * drop, up);
        for (std::uint32_t j = 1; j < ArcPoints; ++j) m.Tri(c0, c0 + j, c0 + j + 1);
        // These walls continue the two flat sides out to the sharp corner, up to the filler's top.
        m.Wall(arcPoint(e, 0), corner(e), drop, sideNormal(e - 1));
        m.Wall(corner(e), arcPoint(e, ArcPoints - 1), drop, sideNormal(e));
    }

    auto mesh = std::make_shared<Mesh>(fmt::format("HexTile_{:.2f}", height));
    mesh->SetPositions(std::move(m.verts));
    mesh->SetNormals(std::move(m.normals));
    mesh->SetIndices(std::move(m.tris));
    mesh->RecalculateBounds();
    return mesh;
}
