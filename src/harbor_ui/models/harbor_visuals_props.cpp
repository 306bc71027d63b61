/*
 * Builds carts, crates, ore piles, the ship, the guide arrow and the mesh of a road tile. Carts,
 * crates, piles and ships ask for the current model catalogue on each call and use its model if it
 * has one, otherwise they are put together from primitives through Box. An imported cart gets its
 * load from Crate, which in turn colours an imported crate through TintCrate. RoadMesh is
 * separate: it computes geometry only, creates no scene object and leaves material and placement
 * to its caller.
 */
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/hex/hex_coord.h"

#include <array>
#include <cmath>

// Carts, crates, ore piles, the ship, the guide arrow and the road mesh.
namespace {
using HV = HarborVisuals;
using Kind = HarborVisuals::Kind;

constexpr Color C(float r, float g, float b) {
    return Color(r, g, b, 1);
}

constexpr float BedOutline = 1.6f;
constexpr float FineOutline = 1.4f;
constexpr float HairOutline = 1.0f;
constexpr float ArrowOutline = 3.0f;
// Degrees about z that lay an upright cylinder's axis along x, the direction of the axle.
constexpr float WheelTurn = 90;
// Both place the imported cart behind the root's origin; with a horse it goes 0.06 farther back.
constexpr float CartBackWithHorse = -0.375f;
constexpr float CartBackAlone = -0.315f;
constexpr float HorseAhead = 0.14f;
constexpr float ModelCargoSize = 0.15f;
constexpr float ModelCargoYaw = 8;
// Share of the way to white: a channel of 0.5 becomes 0.56, and 1 stays 1.
constexpr float BandLighten = 0.12f;
constexpr float OreModelScale = 1.25f;
constexpr float OreStoneMix = 0.4f;
constexpr float RoadHeight = 0.025f;
// Share of the hex size, so a hex of size 1 has a hub of radius 0.26.
constexpr float RoadHubRadius = 0.26f;
// Share of the hub radius laid off to each side of the strip's middle line, so the full strip is
// twice this wide.
constexpr float RoadStripWidth = 0.85f;
// A fixed length, not scaled with the hex size.
constexpr float RoadOverlap = 0.02f;
constexpr int RoadRimSteps = 8;
constexpr int HexDirections = 6;

const Color HullColor = C(0.45f, 0.32f, 0.24f);

// An empty cart still has a cargo box, which needs some colour while it is hidden.
Color CargoColor(std::optional<HarborGood> cargo) {
    return cargo ? HarborGoods::ColorOf(*cargo) : HV::Wood;
}
}  // namespace

std::string_view HarborVisuals::DepositName(HarborDeposit deposit) {
    switch (deposit) {
    case HarborDeposit::None: return "None";
    case HarborDeposit::Iron: return "Iron";
    case HarborDeposit::Coal: return "Coal";
    case HarborDeposit::Clay: return "Clay";
    case HarborDeposit::Gold: return "Gold";
    }
    return "None";
}

// The imported and the primitive cart share the root name "Cart" and a "Cargo" descendant, so a
// search for either name works on both.
SceneObject& HarborVisuals::Cart(SceneObject& parent, Vec3 at, float yaw, std::optional<HarborGood> cargo, bool horse) {
    if (auto catalog = HarborModelCatalog::Current(); catalog && catalog->cart)
        return ModelCart(parent, at, yaw, cargo, horse, *catalog);
    SceneObject& root = parent.CreateChild("Cart");
    root.SetLocalPosition(at);
    root.SetLocalRotation(Math::AngleAxis(yaw, Vec3(0, 1, 0)));
    Box(root, Vec3(0, 0.12f, 0), Vec3(0.22f, 0.08f, 0.3f), Wood, 0, Kind::Cube, BedOutline);
    for (float x : {-0.13f, 0.13f}) {
        SceneObject& wheel = Box(root, Vec3(x, 0.07f, -0.04f), Vec3(0.13f, 0.02f, 0.13f), C(0.35f, 0.26f, 0.20f), 0,
                                 Kind::Cylinder, FineOutline);
        // Replaces the rotation Box gave it; without this the wheel would lie flat like a coin on
        // the ground.
        wheel.SetLocalEuler(Vec3(0, 0, WheelTurn));
        wheel.SetName("Wheel");
    }
    Box(root, Vec3(0, 0.12f, 0.22f), Vec3(0.02f, 0.02f, 0.18f), Wood, 0, Kind::Cube, HairOutline);
    SceneObject& box =
        Box(root, Vec3(0, 0.22f, 0), Vec3(0.18f, 0.12f, 0.24f), CargoColor(cargo), 0, Kind::Cube, FineOutline);
    box.SetName("Cargo");
    // The box is built even without cargo and only switched off, so a cart can be loaded later by
    // colouring and activating it.
    box.SetActive(cargo.has_value());
    // These parts hang straight from the cart's root and keep their primitive names.
    if (horse) {
        Box(root, Vec3(0, 0.2f, 0.46f), Vec3(0.14f, 0.16f, 0.3f), C(0.55f, 0.38f, 0.26f), 0, Kind::Cube, BedOutline);
        Box(root, Vec3(0, 0.32f, 0.62f), Vec3(0.09f, 0.14f, 0.12f), C(0.50f, 0.34f, 0.24f), 0, Kind::Cube, FineOutline);
        for (float x : {-0.05f, 0.05f})
            for (float z : {0.36f, 0.56f})
                Box(root, Vec3(x, 0.06f, z), Vec3(0.03f, 0.12f, 0.03f), C(0.40f, 0.28f, 0.20f), 0, Kind::Cube,
                    HairOutline);
    }
    return root;
}

SceneObject& HarborVisuals::ModelCart(SceneObject& parent, Vec3 at, float yaw, std::optional<HarborGood> cargo,
                                      bool horse, const HarborModelCatalog& cat) {
    SceneObject& root = parent.CreateChild("Cart");
    root.SetLocalPosition(at);
    root.SetLocalRotation(Math::AngleAxis(yaw, Vec3(0, 1, 0)));
    // A horse that is asked for but absent from the catalogue counts as no horse, so the cart also
    // takes the offset for standing alone.
    const bool withHorse = horse && cat.horse;
    SceneObject& model = cat.cart.Instantiate(root);
    model.SetName("CartModel");
    model.SetLocalPosition(Vec3(0, 0, withHorse ? CartBackWithHorse : CartBackAlone));
    HarborModelServices::ApplyQuality(model);
    // The crate hangs from the cart model rather than the root, so CartBed is measured from the
    // model and moves with the offset given above.
    SceneObject& crate = Crate(model, CartBed, ModelCargoSize, CargoColor(cargo), ModelCargoYaw);
    crate.SetName("Cargo");
    crate.SetActive(cargo.has_value());
    if (withHorse) {
        SceneObject& animal = cat.horse.Instantiate(root);
        animal.SetName("Horse");
        animal.SetLocalPosition(Vec3(0, 0, HorseAhead));
        HarborModelServices::ApplyQuality(animal);
    }
    return root;
}

// pos is the point under the crate. An imported crate is placed with its origin there; the
// primitive cube is centred on its origin and is raised by half its size, so a crate of 0.2 has
// its centre 0.1 above pos.
SceneObject& HarborVisuals::Crate(SceneObject& parent, Vec3 pos, float size, Color color, float yaw) {
    if (auto catalog = HarborModelCatalog::Current(); catalog && catalog->crate) {
        SceneObject& crate = catalog->crate.Instantiate(parent);
        crate.SetLocalPosition(pos);
        crate.SetLocalRotation(Math::AngleAxis(yaw, Vec3(0, 1, 0)));
        crate.SetLocalScale(Vec3(size));
        HarborModelServices::ApplyQuality(crate);
        TintCrate(crate, color);
        return crate;
    }
    return Box(parent, pos + Vec3(0, size / 2, 0), Vec3(size), color, yaw, Kind::Cube, FineOutline);
}

// With a "Band", the colour is set on that one renderer and the shared materials are left alone; a
// band without a renderer leaves the crate unchanged. Without a band, the crate is switched to
// another cached material, so other parts in its old colour keep theirs.
void HarborVisuals::TintCrate(SceneObject& crate, Color color) {
    if (SceneObject* band = FindDeep(crate, "Band")) {
        // The override sits beside any others on that renderer, so they stay.
        if (auto* renderer = band->GetComponent<MeshRenderer>())
            renderer->SetColor("_BaseColor", color + (Color(1) - color) * BandLighten);
        return;
    }
    if (auto* renderer = crate.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(Mat(color, FineOutline));
}

SceneObject& HarborVisuals::OrePile(SceneObject& parent, HarborDeposit deposit, int seed) {
    SceneObject& root = parent.CreateChild("Ore_" + std::string(DepositName(deposit)));
    SeededRandom random(seed);
    // Gold gets three extra blocks whether or not a model follows. They take no random draws, so
    // they do not shift the numbers used below.
    if (deposit == HarborDeposit::Gold)
        for (int i = -1; i <= 1; ++i) {
            // The blocks climb and turn from left to right: x -0.24, 0, 0.24; height 0.16, 0.195,
            // 0.23; yaw 0, 37, 74.
            const float fi = static_cast<float>(i);
            Box(root, Vec3(0.24f * fi, 0.16f + 0.035f * (fi + 1), -0.18f), Vec3(0.19f, 0.16f, 0.16f),
                C(0.87f, 0.71f, 0.32f), 37 * (fi + 1), Kind::Cube, FineOutline);
        }
    if (auto catalog = HarborModelCatalog::Current())
        if (const HarborModel* model = catalog->Ore(deposit)) {
            SceneObject& pile = model->Instantiate(root);
            // The imported pile varies by this single draw. The primitive pile uses the seed's
            // numbers differently, so the two do not match in layout.
            const float turn = random.NextFloat() * 360.0f;
            pile.SetLocalRotation(Math::AngleAxis(turn, Vec3(0, 1, 0)));
            pile.SetLocalScale(Vec3(OreModelScale));
            HarborModelServices::ApplyQuality(pile);
            return root;
        }
    // Serves gold and any deposit not matched below.
    Color base = C(1.0f, 0.82f, 0.32f);
    if (deposit == HarborDeposit::Iron) base = C(0.62f, 0.36f, 0.30f);
    if (deposit == HarborDeposit::Coal) base = C(0.20f, 0.19f, 0.21f);
    if (deposit == HarborDeposit::Clay) base = C(0.84f, 0.54f, 0.36f);
    // Two fifths of the way to stone grey, used for every second rock: iron's red goes from 0.62
    // to 0.644.
    Color mixed = base + (StoneC - base) * OreStoneMix;
    mixed.a = 1;
    for (int i = 0; i < 5; ++i) {
        // The draws are taken one at a time so their order is fixed: the same seed must give the same pile.
        const double angleDraw = random.NextDouble();
        const double radiusDraw = random.NextDouble();
        const double sizeDraw = random.NextDouble();
        const float angle = static_cast<float>(angleDraw) * 2 * Math::Pi;
        // Drawing the radius evenly crowds the rocks toward the middle, as a pile should be.
        const float radius = static_cast<float>(radiusDraw) * 0.35f;
        // Sizes run from 0.12 to 0.24. Each rock is 0.8 s high and centred at 0.4 s, so it rests
        // on the ground at any size.
        const float s = 0.12f + static_cast<float>(sizeDraw) * 0.12f;
        // The yaw in degrees is derived from the angle in radians, which turns each rock
        // differently without a further draw: 3.14 gives about 157.
        Box(root, Vec3(std::cos(angle) * radius, 0.4f * s, std::sin(angle) * radius), Vec3(s, 0.8f * s, s),
            i % 2 == 0 ? base : mixed, angle * 50, Kind::Cube, BedOutline);
    }
    return root;
}

SceneObject& HarborVisuals::Ship(SceneObject& parent) {
    SceneObject& root = parent.CreateChild("Ship");
    if (auto catalog = HarborModelCatalog::Current(); catalog && catalog->ship) {
        // The offset goes to the model and not the root, so a caller can move the "Ship" root
        // without losing it.
        catalog->ship.Instantiate(root).SetLocalPosition(catalog->shipOffset);
        return root;
    }
    Box(root, Vec3(0, 0.25f, 0), Vec3(1, 0.5f, 2.6f), HullColor);
    // The hull ends at z 1.3; this block, turned by 45 degrees, pushes a corner out in front as
    // the bow.
    Box(root, Vec3(0, 0.3f, 1.4f), Vec3(0.7f, 0.45f, 0.6f), HullColor, 45);
    Box(root, Vec3(0, 0.52f, 0), Vec3(0.9f, 0.06f, 2.4f), WoodLight);
    Box(root, Vec3(0, 0.75f, -0.9f), Vec3(0.8f, 0.4f, 0.6f), C(0.88f, 0.80f, 0.66f));
    Box(root, Vec3(0, 1.7f, 0.2f), Vec3(0.08f, 2.4f, 0.08f), Wood, 0, Kind::Cylinder);
    // Named because other code finds the sail by name; the flag below is named for the same
    // reason.
    Box(root, Vec3(0, 1.9f, 0.32f), Vec3(1.4f, 1.3f, 0.06f), C(0.96f, 0.93f, 0.86f)).SetName("Sail");
    Box(root, Vec3(0, 3, 0.2f), Vec3(0.02f, 0.2f, 0.4f), HarborModelServices::coral).SetName("Flag");
    for (float x : {0.3f, -0.3f}) Box(root, Vec3(x, 0.7f, 0.4f), Vec3(0.28f), C(0.72f, 0.55f, 0.35f));
    return root;
}

// The arrow points down: a cube tilted on two axes makes the tip and a thin block above it the
// shaft. With no parent, it is not removed along with any model and has to be destroyed on its
// own.
SceneObject& HarborVisuals::GuideArrow() {
    SceneObject& root = World::CreateObject("GuideArrow");
    const Color gold = C(1, 0.82f, 0.35f);
    Box(root, Vec3(0), Vec3(0.32f), gold, 0, Kind::Cube, ArrowOutline).SetLocalEuler(Vec3(45, 0, 45));
    Box(root, Vec3(0, 0.42f, 0), Vec3(0.12f, 0.4f, 0.12f), gold, 0, Kind::Cube, ArrowOutline);
    return root;
}

// Vertex 0 is the centre, 1 to 9 are the rim and every connected direction adds four more. Without
// connections only the hub remains. All triangles are wound to face up, matching the normals.
std::shared_ptr<Mesh> HarborVisuals::RoadMesh(float hexSize, const std::vector<bool>& connected) {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    const float hub = RoadHubRadius * hexSize;
    positions.emplace_back(0, RoadHeight, 0);
    // Nine points for eight sides: the last repeats the first, so the fan below can use k + 1
    // without wrapping round.
    for (int k = 0; k <= RoadRimSteps; ++k) {
        const float a = static_cast<float>(k) * 45.0f * Math::Deg2Rad;
        positions.emplace_back(std::cos(a) * hub, RoadHeight, std::sin(a) * hub);
    }
    for (std::uint32_t k = 1; k <= RoadRimSteps; ++k) indices.insert(indices.end(), {0, 1 + k, k});
    const Vec3 up(0, 1, 0);
    for (int dir = 0; dir < HexDirections; ++dir) {
        // The size test comes first so that a short list is never read past its end; flags after
        // the sixth are ignored.
        if (static_cast<std::size_t>(dir) >= connected.size() || !connected[static_cast<std::size_t>(dir)]) continue;
        // The neighbour of the origin hex, so its world position is also the offset between two
        // adjacent centres.
        const Vec3 toward = HexCoord().Neighbor(dir).ToWorld(hexSize);
        const Vec3 d = Math::Normalize(Vec3(toward.x, 0, toward.z));
        // Half the distance between centres reaches the shared edge, and the overlap covers the
        // seam with the next tile's strip. Centres 1.7 apart give 0.87.
        const float length = glm::length(Vec3(toward.x, 0, toward.z)) / 2 + RoadOverlap;
        const Vec3 side = glm::cross(up, d) * (RoadStripWidth * hub);
        const auto first = static_cast<std::uint32_t>(positions.size());
        // The strip starts at the tile's centre, not at the hub's rim, so no gap can open between
        // them. The corner order gives the same winding as the hub.
        for (const Vec3& p : {side, -side, d * length - side, d * length + side})
            positions.emplace_back(p.x, RoadHeight, p.z);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    auto mesh = std::make_shared<Mesh>("Road");
    // Taken before the move below, after which the vector's size can no longer be relied on.
    const std::size_t count = positions.size();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::vector<Vec3>(count, up));
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}
