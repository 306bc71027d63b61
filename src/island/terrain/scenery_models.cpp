/*
 * Generates a handful of small meshes from cones, blobs and prisms, then combines them into props
 * with a pose, a colour and a draw weight. The shape functions feed triangles to LowPoly, which
 * settles their facing and hands the buffers to a mesh. Kit pairs each mesh with one of the two
 * materials, and Catalog lists the finished props by slot. Shapes depend only on fixed arguments
 * and salts, so no random generator is involved.
 */
#include "island/terrain/scenery_models.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "island/terrain/scenery_catalog.h"
#include "island/terrain/scenery_model.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Pastel tones of the island's own props.
constexpr Color PineGreen{0.36f, 0.52f, 0.42f, 1};
constexpr Color LeafGreen{0.52f, 0.64f, 0.36f, 1};
constexpr Color BirchLeaf{0.68f, 0.74f, 0.42f, 1};
constexpr Color AutumnLeaf{0.86f, 0.62f, 0.42f, 1};
constexpr Color BushGreen{0.46f, 0.6f, 0.38f, 1};
constexpr Color Bark{0.55f, 0.42f, 0.38f, 1};
constexpr Color BirchBark{0.9f, 0.87f, 0.82f, 1};
constexpr Color Stone{0.78f, 0.74f, 0.78f, 1};
constexpr Color DarkStone{0.64f, 0.62f, 0.68f, 1};
constexpr Color Driftwood{0.78f, 0.68f, 0.58f, 1};
constexpr Color Pebble{0.86f, 0.82f, 0.78f, 1};
constexpr Color Berry{0.86f, 0.5f, 0.56f, 1};

// Flat-shaded triangles with vertices of their own; each is turned to face away from a centre, so convex
// shapes come out right whatever order their points were listed in.
class LowPoly {
public:
    void Tri(Vec3 a, Vec3 b, Vec3 c, Vec3 centre) {
        Vec3 n = glm::cross(b - a, c - a);
        // A normal pointing towards the centre means the triangle is listed inside out. Swapping b
        // and c reverses the cross product, so n is negated to stay in step with the new winding.
        // The centre must lie inside the shape for this test to hold.
        if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0) {
            std::swap(b, c);
            n = -n;
        }
        n = Math::Normalize(n);
        auto s = static_cast<std::uint32_t>(verts.size());
        // Corners are never shared between triangles: each carries its face's normal, which gives
        // the hard edges.
        for (Vec3 p : {a, b, c}) {
            verts.push_back(p);
            normals.push_back(n);
        }
        for (std::uint32_t i = 0; i < 3; ++i) tris.push_back(s + i);
    }
    std::shared_ptr<Mesh> ToMesh(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // The buffers are moved out, so a LowPoly yields one mesh and is finished afterwards.
        mesh->SetPositions(std::move(verts));
        mesh->SetNormals(std::move(normals));
        mesh->SetIndices(std::move(tris));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<Vec3> verts;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> tris;
};

// A fixed hash in -1..1, so every build makes the same shapes.
float Wobble(int a, int b, int salt) {
    float v = std::sin(static_cast<float>(a) * 12.9898f + static_cast<float>(b) * 78.233f +
                       static_cast<float>(salt) * 37.719f) *
              43758.547f;
    // Subtracting the floor leaves a fraction from 0 up to 1 even for negative values: -2.3 has
    // floor -3, giving 0.7, which becomes 0.4.
    return (v - std::floor(v)) * 2.0f - 1.0f;
}

// A point on a level circle around the y axis, with the angle running from +x towards +z.
Vec3 Around(float degrees, float radius, float y) {
    float r = Math::Deg2Rad * degrees;
    return {std::cos(r) * radius, y, std::sin(r) * radius};
}

// A cone from a ring at y 0 to an apex, its base closed.
std::shared_ptr<Mesh> Cone(const char* name, int sides, float radius, float height, int salt) {
    LowPoly m;
    Vec3 apex(0, height, 0);
    // Inside the cone, above the base: the sides are turned outwards and the base triangles, lying
    // below this point, are turned down.
    Vec3 centre(0, height * 0.3f, 0);
    // Each corner strays up to 8 degrees and 8% in radius. With 7 sides the corners are about 51
    // degrees apart, so two neighbours moving towards each other still keep about 35 degrees and
    // the ring never folds over itself.
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i)
        ring.push_back(Around(360.0f * static_cast<float>(i) / static_cast<float>(sides) + Wobble(i, 1, salt) * 8.0f,
                              radius * (1.0f + Wobble(i, 2, salt) * 0.08f), 0));
    for (int i = 0; i < sides; ++i) {
        Vec3 a = ring[static_cast<std::size_t>(i)];
        // The remainder joins the last corner back to the first.
        Vec3 b = ring[static_cast<std::size_t>((i + 1) % sides)];
        m.Tri(a, b, apex, centre);
        m.Tri(a, b, Vec3(0), centre);
    }
    return m.ToMesh(name);
}

// A rough ball: a low sphere whose points are pushed in and out, squashed by stretch.
std::shared_ptr<Mesh> Blob(const char* name, int sides, int rings, Vec3 stretch, float roughness, int salt) {
    LowPoly m;
    // Rings count upwards from the bottom pole at 0 to the top pole at rings. Faces recompute
    // their corners here instead of sharing them, so the same ring and side must give exactly the
    // same point, or cracks would open.
    auto point = [&](int ring, int side) {
        if (ring == 0) return Vec3(0, -stretch.y, 0);
        if (ring == rings) return Vec3(0, stretch.y, 0);
        // With 4 rings, rings 1, 2 and 3 lie at -45, 0 and 45 degrees of latitude.
        float lat = Math::Pi * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
        // Odd rings are turned by half a side against even ones. The remainder makes side == sides
        // the same point as side 0, which closes the seam.
        float lon = 2.0f * Math::Pi * (static_cast<float>(side % sides) + (ring % 2 == 0 ? 0.0f : 0.5f)) /
                    static_cast<float>(sides);
        // Applied after the stretch, so a point moves along its line from the origin. A roughness
        // of 0.22 scales it by 0.78 to 1.22; the poles are not pushed.
        float push = 1.0f + Wobble(ring, side % sides, salt) * roughness;
        return Vec3(std::cos(lat) * std::cos(lon) * stretch.x, std::sin(lat) * stretch.y,
                    std::cos(lat) * std::sin(lon) * stretch.z) *
               push;
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int side = 0; side < sides; ++side) {
            Vec3 a = point(ring, side);
            Vec3 b = point(ring, side + 1);
            Vec3 c = point(ring + 1, side);
            Vec3 d = point(ring + 1, side + 1);
            // On the bottom row a and b are both the pole, and on the top row c and d are. The
            // triangle using both would have no area and no normal to normalize, so each end row
            // emits only its other one.
            if (ring > 0) m.Tri(a, b, c, Vec3(0));
            if (ring + 1 < rings) m.Tri(b, d, c, Vec3(0));
        }
    return m.ToMesh(name);
}

// A prism standing on y 0, for trunks and logs.
std::shared_ptr<Mesh> Prism(const char* name, int sides, float bottom, float top, float height) {
    LowPoly m;
    // Halfway up the axis, so sides, top and bottom are all turned outwards.
    Vec3 centre(0, height * 0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        float a0 = 360.0f * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vec3 p0 = Around(a0, bottom, 0), p1 = Around(a1, bottom, 0);
        Vec3 q0 = Around(a0, top, height), q1 = Around(a1, top, height);
        // Each side takes two triangles for the wall and one wedge for each cap, so a trunk of 5
        // sides has 20 triangles.
        m.Tri(p0, p1, q1, centre);
        m.Tri(p0, q1, q0, centre);
        m.Tri(q0, q1, Vec3(0, height, 0), centre);
        m.Tri(p0, p1, Vec3(0), centre);
    }
    return m.ToMesh(name);
}

using Part = SceneryModel::Part;

// Holds the two materials while the catalogue is assembled. The brace lists below follow the field
// order of SceneryModel::Part, so reordering its fields means changing them too.
struct Kit {
    std::shared_ptr<Material> solid;
    std::shared_ptr<Material> foliage;

    Part Solid(const char* name, std::shared_ptr<Mesh> mesh, Vec3 at, Color color, Vec3 euler = Vec3(0),
               Vec3 scale = Vec3(1)) const {
        return {name, std::move(mesh), solid, at, euler, scale, color, true};
    }
    Part Leaves(const char* name, std::shared_ptr<Mesh> mesh, Vec3 at, Color color, Vec3 scale = Vec3(1)) const {
        // Without a foliage material the leaves use the solid one.
        return {name, std::move(mesh), foliage ? foliage : solid, at, Vec3(0), scale, color, true};
    }
};

std::shared_ptr<const SceneryModel> Model(std::vector<Part> parts) {
    auto model = std::make_shared<SceneryModel>();
    model->parts = std::move(parts);
    return model;
}

}  // namespace

std::shared_ptr<SceneryCatalog> SceneryModels::Catalog(std::shared_ptr<Material> solid,
                                                       std::shared_ptr<Material> foliage) {
    const Kit kit{std::move(solid), std::move(foliage)};
    // Prisms and cones stand on y 0 while blobs are centred on the origin, which decides the
    // heights given to the parts below. Sizes here are before the prop's own random scale.
    auto trunk = Prism("Trunk", 5, 0.05f, 0.035f, 0.3f);
    auto slimTrunk = Prism("SlimTrunk", 5, 0.035f, 0.025f, 0.45f);
    auto pineLow = Cone("PineLow", 7, 0.26f, 0.36f, 1);
    auto pineHigh = Cone("PineHigh", 7, 0.18f, 0.32f, 2);
    // Each cone and blob has its own salt, so no two get the same pattern of bumps; changing a
    // salt reshapes every prop that uses that mesh.
    auto crown = Blob("Crown", 7, 4, Vec3(0.24f, 0.22f, 0.24f), 0.12f, 3);
    auto tallCrown = Blob("TallCrown", 6, 4, Vec3(0.14f, 0.3f, 0.14f), 0.1f, 4);
    auto bush = Blob("Bush", 6, 3, Vec3(0.14f, 0.1f, 0.14f), 0.15f, 5);
    auto boulder = Blob("Boulder", 6, 3, Vec3(0.22f, 0.15f, 0.19f), 0.22f, 6);
    auto stone = Blob("Stone", 5, 3, Vec3(0.08f, 0.055f, 0.07f), 0.2f, 7);
    auto stack = Blob("Stack", 5, 4, Vec3(0.2f, 0.42f, 0.17f), 0.18f, 8);
    auto log = Prism("Log", 5, 0.04f, 0.035f, 0.5f);

    auto catalog = std::make_shared<SceneryCatalog>();
    auto add = [&](const char* id, ScenerySlot slot, float weight, std::vector<Part> parts, Vec2 scale,
                   float coastalBias = 0, int maxPerIsland = 0) {
        // The values follow the field order of SceneryProp.
        catalog->props.push_back({id, Model(std::move(parts)), slot, weight, scale, coastalBias, maxPerIsland});
    };

    // The parts overlap so that no gap shows: the trunk ends at 0.3, the lower cone spans 0.16 to
    // 0.52 and the upper one 0.36 to 0.68. Scaled by 1.5 to 2, the tree stands about 1.02 to 1.36
    // high.
    add("Pine", ScenerySlot::ForestTree, 3,
        {kit.Solid("Trunk", trunk, Vec3(0), Bark), kit.Leaves("Lower", pineLow, Vec3(0, 0.16f, 0), PineGreen),
         kit.Leaves("Upper", pineHigh, Vec3(0, 0.36f, 0), PineGreen)},
        {1.5f, 2.0f});
    // The crown reaches 0.22 either way from its centre at 0.44, so its lowest point is at 0.22,
    // inside the trunk that ends at 0.3.
    add("RoundTree", ScenerySlot::ForestTree, 3,
        {kit.Solid("Trunk", trunk, Vec3(0), Bark), kit.Leaves("Crown", crown, Vec3(0, 0.44f, 0), LeafGreen)},
        {1.4f, 1.8f});
    add("Birch", ScenerySlot::ForestTree, 1.5f,
        {kit.Solid("Trunk", slimTrunk, Vec3(0), BirchBark),
         kit.Leaves("Crown", tallCrown, Vec3(0, 0.6f, 0), BirchLeaf)},
        {1.5f, 1.8f});
    // A single tree already turning, for a touch of warmth in the green; it likes the wind off the sea.
    add("AutumnTree", ScenerySlot::ForestTree, 0.6f,
        {kit.Solid("Trunk", trunk, Vec3(0), Bark), kit.Leaves("Crown", crown, Vec3(0, 0.44f, 0), AutumnLeaf)},
        {1.4f, 1.7f}, 1.0f, 3);

    // Half the boulder's height is about 0.15, so a centre at 0.06 sinks its foot about 0.09 into
    // the ground.
    add("Boulder", ScenerySlot::RockTop, 2, {kit.Solid("Stone", boulder, Vec3(0, 0.06f, 0), Stone)}, {1.3f, 1.8f});
    // Against the boulder's weight of 2, a cairn comes up in one of three inland draws until two
    // stand on the island; after that it is no longer usable and the boulder is the only candidate
    // left.
    add("Cairn", ScenerySlot::RockTop, 1,
        {kit.Solid("Base", boulder, Vec3(0, 0.05f, 0), DarkStone, Vec3(0, 30, 0), Vec3(0.7f)),
         kit.Solid("Middle", stone, Vec3(0.02f, 0.17f, 0), Stone, Vec3(0, 70, 0), Vec3(1.2f)),
         kit.Solid("Top", stone, Vec3(0, 0.25f, 0.01f), Pebble, Vec3(0, 10, 0), Vec3(0.8f))},
        {1.4f, 1.7f}, 0, 2);

    add("Bush", ScenerySlot::Accent, 3,
        {kit.Leaves("Left", bush, Vec3(-0.06f, 0.06f, 0), BushGreen),
         kit.Leaves("Right", bush, Vec3(0.08f, 0.05f, 0.04f), BushGreen, Vec3(0.8f))},
        {0.85f, 1.2f});
    add("BerryBush", ScenerySlot::Accent, 1,
        {kit.Leaves("Leaves", bush, Vec3(0, 0.07f, 0), BushGreen),
         kit.Solid("Berries", stone, Vec3(0.05f, 0.13f, 0.03f), Berry, Vec3(0), Vec3(0.35f))},
        {0.9f, 1.1f});
    add("StoneHeap", ScenerySlot::Accent, 1.5f,
        {kit.Solid("A", stone, Vec3(0, 0.03f, 0), Stone),
         kit.Solid("B", stone, Vec3(0.1f, 0.025f, 0.05f), DarkStone, Vec3(0, 50, 0), Vec3(0.8f)),
         kit.Solid("C", stone, Vec3(0.03f, 0.08f, 0.02f), Pebble, Vec3(0, 20, 0), Vec3(0.6f))},
        {0.9f, 1.2f});

    // The log is modelled upright, 0.5 long. Turning it -88 degrees about z lays it along +x with
    // its far end slightly raised, and starting at x -0.25 centres it on the prop's origin.
    add("Driftwood", ScenerySlot::Beach, 2, {kit.Solid("Log", log, Vec3(-0.25f, 0.03f, 0), Driftwood, Vec3(0, 0, -88))},
        {0.8f, 1.2f});
    add("Pebbles", ScenerySlot::Beach, 2,
        {kit.Solid("A", stone, Vec3(0, 0.02f, 0), Pebble, Vec3(0), Vec3(0.7f)),
         kit.Solid("B", stone, Vec3(0.09f, 0.015f, -0.04f), Stone, Vec3(0, 40, 0), Vec3(0.5f))},
        {0.9f, 1.2f});
    add("DuneGrass", ScenerySlot::Beach, 1,
        {kit.Leaves("Clump", bush, Vec3(0, 0.03f, 0), BirchLeaf, Vec3(0.7f, 0.5f, 0.7f))}, {0.8f, 1.1f});

    // The stack spans about -0.22 to 0.62 around its origin, so its foot goes below the level it
    // is placed at.
    add("SeaStack", ScenerySlot::Sea, 2, {kit.Solid("Stack", stack, Vec3(0, 0.2f, 0), Stone)}, {0.7f, 1.1f});
    add("SeaBoulder", ScenerySlot::Sea, 1, {kit.Solid("Stone", boulder, Vec3(0, 0.08f, 0), DarkStone)}, {1.0f, 1.4f});
    return catalog;
}
