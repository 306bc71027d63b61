/*
 * Builds the model of a building shape, either from the catalogue or from primitives. Build
 * creates the named root and looks for a catalogue entry; failing that, BuildDiorama picks the
 * helper that adds the parts. The helpers work in the root's local space, keep no state and use no
 * randomness, so a shape's own parts come out the same each time. Related shapes share a helper,
 * with a flag or the shape itself choosing colours and details. Nothing clears the root first, so
 * building twice on one root doubles the parts.
 */
#include "engine/core/scene_object.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_visuals.h"

#include <array>
#include <cmath>

// The code-built dioramas of the building shapes, one hex across, standing on the origin with +z the front.
namespace {
using HV = HarborVisuals;
using Kind = HarborVisuals::Kind;

constexpr Color C(float r, float g, float b) {
    return Color(r, g, b, 1);
}

constexpr float ThinOutline = 1.6f;
constexpr float FineOutline = 1.4f;
constexpr float StalkOutline = 1.2f;

// Indexed by the shape's numeric value, so the order must follow the enum. A name too many does
// not compile, but one too few leaves an empty name at the end.
constexpr std::array<std::string_view, HarborShapeCount> ShapeNames{
    "House",      "Lumber",       "Quarry", "Fishery",   "Farm",     "Bakery", "OilWorks", "Garden",
    "ClockTower", "CorvaneModel", "Dock",   "Records",   "Shipyard", "Depot",  "Cotton",   "Cane",
    "Sheep",      "Dairy",        "Weaver", "SugarMill", "Creamery", "Mine",   "Smelter",  "Kiln",
    "Goldsmith",  "Patisserie",   "Tailor", "Toolsmith", "Jeweler"};

void PlainCottage(SceneObject& root) {
    HV::Cottage(root, Vec3(0), 0.7f, 0.55f, HV::Wall, HV::Roof, true);
}

// The crop rows stand 0.25 apart from x -0.5 to 0.5. Their undersides at 0.05 lie just inside the
// soil, whose top is at 0.06, so no gap shows.
void Farm(SceneObject& root) {
    HV::Box(root, Vec3(0, 0.03f, 0), Vec3(1.3f, 0.06f, 1.1f), C(0.55f, 0.42f, 0.28f));
    for (int i = 0; i < 5; ++i)
        HV::Box(root, Vec3(-0.5f + 0.25f * static_cast<float>(i), 0.13f, 0), Vec3(0.14f, 0.16f, 0.95f),
                C(0.88f, 0.76f, 0.38f), 0, Kind::Cube, ThinOutline);
    // A post with a crossbar near its top, standing at the front corner of the field.
    HV::Box(root, Vec3(0.62f, 0.22f, 0.5f), Vec3(0.06f, 0.44f, 0.06f), HV::Wood);
    HV::Box(root, Vec3(0.62f, 0.4f, 0.5f), Vec3(0.3f, 0.06f, 0.06f), HV::Wood);
}

void Bakery(SceneObject& root) {
    HV::Cottage(root, Vec3(0), 0.8f, 0.6f, C(0.95f, 0.86f, 0.70f), C(0.60f, 0.38f, 0.26f), true);
    // Stands against the front corner, partly inside the cottage wall.
    HV::Box(root, Vec3(-0.45f, 0.22f, 0.3f), Vec3(0.3f, 0.44f, 0.3f), HV::StoneC, 0, Kind::Cylinder);
}

void OilWorks(SceneObject& root) {
    HV::Box(root, Vec3(0, 0.35f, -0.1f), Vec3(0.9f, 0.7f, 0.6f), HV::Wood);
    HV::Box(root, Vec3(0, 0.76f, -0.1f), Vec3(1, 0.1f, 0.72f), C(0.40f, 0.42f, 0.46f));
    // Three casks in a row at x -0.35, -0.02 and 0.31, clear of the building, whose front is at z
    // 0.2.
    for (int i = 0; i < 3; ++i)
        HV::Box(root, Vec3(-0.35f + 0.33f * static_cast<float>(i), 0.16f, 0.42f), Vec3(0.24f, 0.16f, 0.24f),
                C(0.82f, 0.62f, 0.30f), 0, Kind::Cylinder);
}

void Garden(SceneObject& root) {
    HV::Box(root, Vec3(0, 0.03f, 0), Vec3(1.2f, 0.06f, 1.2f), C(0.50f, 0.64f, 0.38f));
    for (int i = 0; i < 4; ++i) {
        // The bushes sit a quarter turn apart, starting at 0.4 radians so that they are off the
        // axes.
        const float a = 0.4f + static_cast<float>(i) * Math::Pi / 2;
        HV::Box(root, Vec3(0.4f * std::cos(a), 0.2f, 0.4f * std::sin(a)), Vec3(0.32f), HV::Leaf, 0, Kind::Sphere);
        const Color flower = i % 2 == 0 ? C(0.95f, 0.75f, 0.80f) : C(1, 0.92f, 0.60f);
        // 0.8 radians is about half of a quarter turn, so each flower falls midway between two
        // bushes, on a smaller ring. The two colours alternate.
        HV::Box(root, Vec3(0.3f * std::cos(a + 0.8f), 0.12f, 0.3f * std::sin(a + 0.8f)), Vec3(0.12f), flower, 0,
                Kind::Sphere, FineOutline);
    }
    HV::Box(root, Vec3(0, 0.18f, 0), Vec3(0.22f, 0.36f, 0.22f), HV::StoneC, 0, Kind::Cylinder);
}

void ClockTower(SceneObject& root) {
    HV::Box(root, Vec3(0, 0.7f, 0), Vec3(0.5f, 1.4f, 0.5f), HV::StoneC);
    // The tower's front is at z 0.25, so the face is centred at 0.26 to show in front of it.
    HV::Box(root, Vec3(0, 1.15f, 0.26f), Vec3(0.32f, 0.32f, 0.02f), HV::Wall, 0, Kind::Cylinder);
    HV::Box(root, Vec3(0, 1.6f, 0), Vec3(0.62f, 0.3f, 0.62f), HV::Roof);
    HV::Box(root, Vec3(0, 1.85f, 0), Vec3(0.12f, 0.25f, 0.12f), C(0.85f, 0.70f, 0.35f));
}

// Four stacked bands narrow from 0.4 to 0.28 across in steps of 0.04 and alternate between wall
// and roof colour. The lamp room and its cap sit above them at fixed heights, so a change to the
// number or height of bands means moving those too.
void OldBeacon(SceneObject& root) {
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        const float across = 0.4f - 0.04f * fi;
        HV::Box(root, Vec3(0, 0.15f + 0.28f * fi, 0), Vec3(across, 0.28f, across), i % 2 == 0 ? HV::Wall : HV::Roof, 0,
                Kind::Cylinder);
    }
    HV::Box(root, Vec3(0, 1.3f, 0), Vec3(0.3f, 0.2f, 0.3f), C(1, 0.9f, 0.6f), 0, Kind::Cylinder);
    HV::Box(root, Vec3(0, 1.45f, 0), Vec3(0.34f, 0.12f, 0.34f), HV::Roof, 0, Kind::Cylinder);
}

void Dock(SceneObject& root) {
    // Set back from the middle to leave room in front for the pier and the goods.
    HV::Cottage(root, Vec3(0, 0, -0.25f), 0.85f, 0.65f, C(0.78f, 0.66f, 0.50f), C(0.45f, 0.50f, 0.58f), false);
    // The pier runs from z 0.1 to 1.7, well past the front of the hex.
    HV::Box(root, Vec3(0, 0.05f, 0.9f), Vec3(0.5f, 0.06f, 1.6f), HV::WoodLight);
    // Three pairs of piles at z 0.4, 0.95 and 1.5, centred below the origin so that they reach
    // under ground level.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i)
            HV::Box(root, Vec3(0.27f * side, -0.2f, 0.4f + 0.55f * static_cast<float>(i)), Vec3(0.08f, 0.6f, 0.08f),
                    HV::Wood, 0, Kind::Cylinder);
    HV::Box(root, Vec3(0.35f, 0.15f, 0.25f), Vec3(0.2f), HV::Wood);
    HV::Box(root, Vec3(0.35f, 0.15f, 0.48f), Vec3(0.18f), C(0.82f, 0.62f, 0.30f), 0, Kind::Cylinder);
}

void Records(SceneObject& root) {
    HV::Cottage(root, Vec3(0), 0.85f, 0.75f, C(0.86f, 0.82f, 0.90f), C(0.36f, 0.40f, 0.60f), true);
    HV::Box(root, Vec3(0.5f, 0.3f, 0.2f), Vec3(0.04f, 0.6f, 0.04f), HV::Wood);
    // The board spans z 0.19 to 0.45, so it hangs forward from the post at 0.2 like a sign.
    HV::Box(root, Vec3(0.5f, 0.58f, 0.32f), Vec3(0.04f, 0.18f, 0.26f), HV::Wall);
}

// A small boat with a mast on a plank slip, with a frame of two posts and a beam behind it.
void Shipyard(SceneObject& root) {
    HV::Box(root, Vec3(0, 0.04f, 0.2f), Vec3(0.9f, 0.08f, 1.4f), HV::WoodLight);
    HV::Box(root, Vec3(0, 0.24f, 0.2f), Vec3(0.36f, 0.26f, 0.9f), HV::Wood);
    HV::Box(root, Vec3(0, 0.65f, 0.2f), Vec3(0.05f, 0.8f, 0.05f), HV::Wood, 0, Kind::Cylinder);
    for (float side : {-1.0f, 1.0f}) HV::Box(root, Vec3(0.5f * side, 0.45f, -0.4f), Vec3(0.06f, 0.9f, 0.06f), HV::Wood);
    // The posts stand 1 apart between centres and are 0.06 thick, so 1.06 brings the beam flush
    // with their outer sides.
    HV::Box(root, Vec3(0, 0.9f, -0.4f), Vec3(1.06f, 0.06f, 0.06f), HV::Wood);
}

void Depot(SceneObject& root) {
    HV::Cottage(root, Vec3(0, 0, -0.15f), 0.9f, 0.6f, C(0.82f, 0.72f, 0.56f), C(0.42f, 0.50f, 0.42f), false);
    // Both carts are given a cargo, so their crates are visible. They come from Cart and may
    // therefore be imported models even inside this diorama.
    HV::Cart(root, Vec3(0.45f, 0, 0.4f), 30, HarborGood::Wood, false);
    HV::Cart(root, Vec3(-0.4f, 0, 0.45f), -20, HarborGood::Stone, false);
}

// Twelve plants in a grid of four by three on one soil slab; the flag chooses between cotton and
// cane.
void Field(SceneObject& root, bool cotton) {
    HV::Box(root, Vec3(0, 0.03f, 0), Vec3(1.3f, 0.06f, 1.1f), C(0.50f, 0.40f, 0.28f));
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 3; ++i) {
            const float x = -0.45f + 0.3f * static_cast<float>(r);
            const float z = -0.32f + 0.32f * static_cast<float>(i);
            if (cotton) {
                HV::Box(root, Vec3(x, 0.12f, z), Vec3(0.05f, 0.2f, 0.05f), HV::Leaf, 0, Kind::Cube, StalkOutline);
                // The ball starts at 0.18, below the stalk's top at 0.22, so the two parts join.
                HV::Box(root, Vec3(x, 0.25f, z), Vec3(0.14f), C(0.97f, 0.96f, 0.92f), 0, Kind::Sphere, FineOutline);
            } else {
                // The yaw varies by position instead of by chance: column 2, row 1 is turned by 33
                // degrees. The canes look uneven, yet the field is the same every time.
                HV::Box(root, Vec3(x, 0.22f, z), Vec3(0.06f, 0.44f, 0.06f), C(0.58f, 0.74f, 0.38f),
                        static_cast<float>(13 * r + 7 * i), Kind::Cube, StalkOutline);
            }
        }
}

void Pasture(SceneObject& root, bool sheep) {
    HV::Box(root, Vec3(0, 0.02f, 0), Vec3(1.3f, 0.04f, 1.2f), C(0.56f, 0.68f, 0.40f));
    for (int k = 0; k < 6; ++k) {
        // Six posts on an oval of 0.6 by 0.55, which keeps them inside the edges of the grass at
        // 0.65 and 0.6.
        const float a = static_cast<float>(k) * 60.0f * Math::Deg2Rad;
        HV::Box(root, Vec3(0.6f * std::cos(a), 0.12f, 0.55f * std::sin(a)), Vec3(0.05f, 0.24f, 0.05f), HV::Wood);
    }
    HV::Cottage(root, Vec3(-0.35f, 0, -0.3f), 0.42f, 0.32f, C(0.78f, 0.58f, 0.42f), HV::Roof, false);
    for (int i = 0; i < 3; ++i) {
        const float x = 0.1f + 0.2f * static_cast<float>(i);
        // The middle animal stands farther forward, so the three do not form a straight line.
        const float z = i == 1 ? 0.32f : 0.1f;
        const float yaw = 40.0f * static_cast<float>(i);
        if (sheep) {
            HV::Box(root, Vec3(x, 0.13f, z), Vec3(0.2f, 0.14f, 0.18f), C(0.96f, 0.95f, 0.90f), yaw, Kind::Sphere,
                    ThinOutline);
            HV::Box(root, Vec3(x, 0.17f, z + 0.14f), Vec3(0.08f), C(0.25f, 0.23f, 0.22f), 0, Kind::Cube, StalkOutline);
        } else {
            // The middle animal is dark and the other two are white.
            const Color coat = i == 1 ? C(0.30f, 0.28f, 0.27f) : C(1, 1, 1);
            HV::Box(root, Vec3(x, 0.13f, z), Vec3(0.2f, 0.14f, 0.26f), coat, yaw, Kind::Cube, ThinOutline);
            HV::Box(root, Vec3(x, 0.17f, z + 0.14f), Vec3(0.08f), C(0.95f, 0.85f, 0.80f), 0, Kind::Cube, StalkOutline);
        }
    }
}

// One cottage for six trades. Weaver, SugarMill and Jeweler also get an object of their own;
// Creamery, Tailor and Patisserie differ by colour alone.
void Workshop(SceneObject& root, HarborShape shape) {
    Color wall = HV::Wall;
    Color roof = HV::Roof;
    switch (shape) {
    case HarborShape::Weaver: wall = C(0.78f, 0.82f, 0.92f); break;
    case HarborShape::SugarMill: wall = C(0.96f, 0.92f, 0.86f); break;
    case HarborShape::Creamery: wall = C(0.98f, 0.94f, 0.80f); break;
    case HarborShape::Tailor: wall = C(0.72f, 0.78f, 0.90f); break;
    case HarborShape::Patisserie:
        wall = C(0.98f, 0.84f, 0.86f);
        roof = C(0.85f, 0.45f, 0.52f);
        break;
    case HarborShape::Jeweler:
        wall = C(0.86f, 0.80f, 0.96f);
        roof = C(0.55f, 0.42f, 0.72f);
        break;
    // A shape sent here without a case of its own keeps the standard wall and roof colours.
    default: break;
    }
    HV::Cottage(root, Vec3(0), 0.85f, 0.7f, wall, roof, true);
    if (shape == HarborShape::Weaver)
        HV::Box(root, Vec3(0.48f, 0.25f, 0.3f), Vec3(0.3f, 0.3f, 0.06f), C(0.60f, 0.68f, 0.86f));
    else if (shape == HarborShape::SugarMill)
        HV::Box(root, Vec3(-0.5f, 0.45f, 0), Vec3(0.1f, 0.9f, 0.1f), HV::Wood, 0, Kind::Cylinder);
    else if (shape == HarborShape::Jeweler)
        HV::Box(root, Vec3(0, 1.25f, 0), Vec3(0.14f), C(1, 0.85f, 0.30f), 45);
}

void Mine(SceneObject& root) {
    HV::Box(root, Vec3(0, 0.25f, -0.15f), Vec3(0.9f, 0.5f, 0.6f), HV::StoneC);
    // The rock's front is at z 0.15 and this dark slab spans 0.14 to 0.18, so it reads as an
    // opening without any hole being cut.
    HV::Box(root, Vec3(0, 0.22f, 0.16f), Vec3(0.34f, 0.4f, 0.04f), C(0.15f, 0.13f, 0.14f));
    for (float side : {-1.0f, 1.0f})
        HV::Box(root, Vec3(0.22f * side, 0.25f, 0.18f), Vec3(0.06f, 0.5f, 0.06f), HV::Wood);
    // The beam is 0.56 wide and overhangs the props, whose outer sides are 0.5 apart.
    HV::Box(root, Vec3(0, 0.5f, 0.18f), Vec3(0.56f, 0.06f, 0.08f), HV::Wood);
    HV::Cart(root, Vec3(0.35f, 0, 0.42f), 90, HarborGood::Coal, false);
}

// The flag changes only the colours of the body and the chimney; the shape of the furnace stays
// the same.
void Furnace(SceneObject& root, bool kiln) {
    HV::Box(root, Vec3(0, 0.35f, -0.1f), Vec3(0.85f, 0.7f, 0.65f), kiln ? C(0.78f, 0.48f, 0.36f) : HV::StoneC);
    HV::Box(root, Vec3(0, 0.76f, -0.1f), Vec3(0.95f, 0.1f, 0.75f), C(0.36f, 0.34f, 0.36f));
    HV::Box(root, Vec3(0.28f, 1.05f, -0.2f), Vec3(0.18f, 0.6f, 0.18f),
            kiln ? C(0.70f, 0.40f, 0.30f) : C(0.42f, 0.40f, 0.42f), 0, Kind::Cylinder);
    // The body ends at z 0.225, and the glowing mouth begins just in front of it at 0.23.
    HV::Box(root, Vec3(0, 0.2f, 0.24f), Vec3(0.26f, 0.22f, 0.02f), C(1, 0.62f, 0.30f));
}

}  // namespace

void HarborVisuals::BuildDiorama(HarborShape shape, SceneObject& root) {
    switch (shape) {
    case HarborShape::Farm: Farm(root); break;
    case HarborShape::Bakery: Bakery(root); break;
    case HarborShape::OilWorks: OilWorks(root); break;
    case HarborShape::Garden: Garden(root); break;
    case HarborShape::ClockTower: ClockTower(root); break;
    case HarborShape::CorvaneModel: OldBeacon(root); break;
    case HarborShape::Dock: Dock(root); break;
    case HarborShape::Records: Records(root); break;
    case HarborShape::Shipyard: Shipyard(root); break;
    case HarborShape::Depot: Depot(root); break;
    case HarborShape::Cotton: Field(root, true); break;
    case HarborShape::Cane: Field(root, false); break;
    case HarborShape::Sheep: Pasture(root, true); break;
    case HarborShape::Dairy: Pasture(root, false); break;
    // These six pass the shape on, because Workshop chooses its colours and extras from it.
    case HarborShape::Weaver:
    case HarborShape::SugarMill:
    case HarborShape::Creamery:
    case HarborShape::Tailor:
    case HarborShape::Patisserie:
    case HarborShape::Jeweler: Workshop(root, shape); break;
    case HarborShape::Mine: Mine(root); break;
    case HarborShape::Smelter:
    case HarborShape::Goldsmith:
    case HarborShape::Toolsmith: Furnace(root, false); break;
    case HarborShape::Kiln: Furnace(root, true); break;
    // House, Lumber, Quarry and Fishery have no case above and arrive here, as does any value
    // outside the enum.
    default: PlainCottage(root); break;
    }
}

// The cast to an unsigned type turns a negative value into a huge one, so the single comparison
// rejects values on both sides of the range.
std::string_view HarborVisuals::ShapeName(HarborShape shape) {
    const auto index = static_cast<std::size_t>(shape);
    return index < ShapeNames.size() ? ShapeNames[index] : ShapeNames[0];
}

SceneObject& HarborVisuals::Build(HarborShape shape, SceneObject& parent) {
    // Created and named before the choice below, so the shape can be found by name whichever way
    // it is built.
    SceneObject& root = parent.CreateChild(std::string(ShapeName(shape)));
    if (auto catalog = HarborModelCatalog::Current())
        if (const HarborModelEntry* entry = catalog->Find(shape)) {
            // The offset is put on the model, so the root stays at the parent's origin and can be
            // moved freely.
            entry->model.Instantiate(root).SetLocalPosition(entry->offset);
            return root;
        }
    // Reached without a catalogue as well as when the catalogue has no entry for the shape.
    BuildDiorama(shape, root);
    return root;
}
