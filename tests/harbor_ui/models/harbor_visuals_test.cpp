/*
 * Checks the builders that turn harbor shapes, carts, ore piles, crates, ships and road tiles into
 * scene objects. Without a registered HarborModelCatalog they assemble primitives, and the tests
 * compare part counts, names, colours and positions. With a catalogue registered in Resources the
 * same calls place imported models instead, so tests of that path register one before they build.
 * Cached materials, the camera-facing rotation and the harbor's own template catalogue are covered
 * as well.
 */
#include "harbor_ui/models/harbor_visuals.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor_ui/harbor_ui_fixture.h"
#include "harbor_ui/models/harbor_model_templates.h"
#include "island/hex/hex_coord.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
using HV = HarborVisuals;

class HarborVisualsTest : public HarborUiTest {};

// Lists direct children in order and does not descend, so a cottage shows up as one name and not
// as its walls and roof.
std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (const auto& child : o.Children()) names.push_back(child->Name());
    return names;
}

int Renderers(const SceneObject& o) {
    std::vector<MeshRenderer*> found;
    // The flag includes inactive objects, so a hidden part still counts.
    o.GetComponentsInChildren(found, true);
    return static_cast<int>(found.size());
}

// Reads the shared material, so the object needs a renderer. A colour set on a renderer itself is
// not seen here; the band test below asks the renderer for that.
Color BaseColor(const SceneObject& o) {
    return o.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor("_BaseColor");
}

// Current finds the catalogue through this path. Resources shares ownership, so a test that wants
// the catalogue gone must remove the entry and also drop its own pointer.
void Register(std::shared_ptr<HarborModelCatalog> catalog) {
    Resources::Add<HarborModelCatalog>(HarborModelCatalog::ResourcePath, std::move(catalog));
}

HarborModel Marker(std::string name) {
    return HarborModel{std::move(name), [](SceneObject& root) { root.CreateChild("Imported"); }};
}

TEST_F(HarborVisualsTest, AColourKeepsTheMaterialAndOutlineOfItsFirstRequest) {
    const Color red(0.91f, 0.1f, 0.2f, 1);
    const auto first = HV::Mat(red, 2.6f);
    // The outline width is not part of the cache key: asking for 0 returns the material that was
    // made with 2.6. A caller that needs another outline cannot get it through the same colour.
    const auto again = HV::Mat(red, 0);
    EXPECT_EQ(first, again);
    EXPECT_FLOAT_EQ(again->GetFloat("_OutlineWidth"), 2.6f);
    EXPECT_EQ(first->ShaderName(), "Corvane/StylizedLit");

    const auto seeThrough = HV::Mat(Color(0.91f, 0.1f, 0.2f, 0.5f), 1);
    EXPECT_NE(seeThrough, first);
    // Alpha separates materials but does not enter the name, which spells red, green and blue in
    // hex. Two different materials can therefore share one name.
    EXPECT_EQ(seeThrough->Name(), first->Name());
    EXPECT_EQ(HV::Mat(Color(1), 1)->Name(), "HarborFFFFFF");
}

// Each shape's root carries its member name and the parts its diorama is made of, in order.
TEST_F(HarborVisualsTest, EveryShapeBuildsItsNamedParts) {
    struct Row {
        HarborShape shape;
        const char* name;
        int renderers;
        std::vector<std::string> firstChildren;
    };
    // The third column counts renderers at any depth, while the last lists just the leading direct
    // children. The sums follow the parts: the mine is five cubes plus a cart of five, so 5 + 5 =
    // 10.
    const std::vector<Row> rows{
        {HarborShape::House, "House", 5, {"Cottage"}},
        {HarborShape::Farm, "Farm", 8, {"Cube", "Cube"}},
        {HarborShape::Bakery, "Bakery", 6, {"Cottage", "Cylinder"}},
        {HarborShape::OilWorks, "OilWorks", 5, {"Cube", "Cube", "Cylinder"}},
        {HarborShape::Garden, "Garden", 10, {"Cube", "Sphere", "Sphere"}},
        {HarborShape::ClockTower, "ClockTower", 4, {"Cube", "Cylinder", "Cube", "Cube"}},
        {HarborShape::CorvaneModel, "CorvaneModel", 6, {"Cylinder"}},
        {HarborShape::Dock, "Dock", 4 + 1 + 6 + 2, {"Cottage", "Cube", "Cylinder"}},
        {HarborShape::Records, "Records", 7, {"Cottage", "Cube", "Cube"}},
        {HarborShape::Shipyard, "Shipyard", 6, {"Cube", "Cube", "Cylinder", "Cube", "Cube", "Cube"}},
        // Two carts of bed, two wheels, shaft and cargo each.
        {HarborShape::Depot, "Depot", 4 + 10, {"Cottage", "Cart", "Cart"}},
        {HarborShape::Cotton, "Cotton", 1 + 24, {"Cube", "Cube", "Sphere"}},
        {HarborShape::Cane, "Cane", 1 + 12, {"Cube", "Cube"}},
        {HarborShape::Sheep, "Sheep", 1 + 6 + 4 + 6, {"Cube"}},
        {HarborShape::Dairy, "Dairy", 1 + 6 + 4 + 6, {"Cube"}},
        {HarborShape::Weaver, "Weaver", 6, {"Cottage", "Cube"}},
        {HarborShape::SugarMill, "SugarMill", 6, {"Cottage", "Cylinder"}},
        {HarborShape::Creamery, "Creamery", 5, {"Cottage"}},
        {HarborShape::Tailor, "Tailor", 5, {"Cottage"}},
        {HarborShape::Patisserie, "Patisserie", 5, {"Cottage"}},
        {HarborShape::Jeweler, "Jeweler", 6, {"Cottage", "Cube"}},
        {HarborShape::Mine, "Mine", 5 + 5, {"Cube", "Cube", "Cube", "Cube", "Cube", "Cart"}},
        {HarborShape::Smelter, "Smelter", 4, {"Cube", "Cube", "Cylinder", "Cube"}},
        {HarborShape::Kiln, "Kiln", 4, {"Cube", "Cube", "Cylinder", "Cube"}},
        {HarborShape::Goldsmith, "Goldsmith", 4, {"Cube"}},
        {HarborShape::Toolsmith, "Toolsmith", 4, {"Cube"}},
        {HarborShape::Lumber, "Lumber", 5, {"Cottage"}},
        {HarborShape::Quarry, "Quarry", 5, {"Cottage"}},
        {HarborShape::Fishery, "Fishery", 5, {"Cottage"}},
    };
    // A shape added to the enum without a row here fails at this point instead of going untested.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(HarborShapeCount));
    SceneObject& parent = World::CreateObject("Parent");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SceneObject& root = HV::Build(row.shape, parent);
        EXPECT_EQ(root.Name(), row.name);
        EXPECT_EQ(root.Parent(), &parent);
        EXPECT_EQ(Renderers(root), row.renderers);
        const auto names = ChildNames(root);
        // The range below runs to begin plus the expected length, so a shorter list must stop the
        // test before it reads past the end.
        ASSERT_GE(names.size(), row.firstChildren.size());
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(row.firstChildren.size())),
                  row.firstChildren);
    }
}

TEST_F(HarborVisualsTest, TheHouseIsOneCottageOfFivePartsAndAnUnknownShapeIsTheHouse) {
    SceneObject& parent = World::CreateObject("Parent");
    // 99 and -1 lie on either side of the valid range, so both bounds of the fallback are tried.
    for (HarborShape shape : {HarborShape::House, static_cast<HarborShape>(99), static_cast<HarborShape>(-1)}) {
        SceneObject& root = HV::Build(shape, parent);
        EXPECT_EQ(root.Name(), "House");
        // The counts are asserted before the children are fetched by index.
        ASSERT_EQ(root.ChildCount(), 1u);
        const SceneObject& cottage = root.Child(0);
        EXPECT_EQ(cottage.Name(), "Cottage");
        ASSERT_EQ(cottage.ChildCount(), 5u);
        // Walls in the wall colour, two roof slabs pitched against each other, the door, the chimney on top.
        EXPECT_EQ(BaseColor(cottage.Child(0)), HV::Wall);
        EXPECT_NEAR(cottage.Child(1).LocalEuler().x, -35, 0.01f);
        EXPECT_NEAR(cottage.Child(2).LocalEuler().x, 35, 0.01f);
        EXPECT_EQ(BaseColor(cottage.Child(4)), HV::StoneC);
        // The expected height is 0.55 + 0.245 = 0.795.
        EXPECT_NEAR(cottage.Child(4).LocalPosition().y, 0.55f + 0.35f * 0.7f, 1e-5f);
    }
}

TEST_F(HarborVisualsTest, DepotAndMineCartsShowTheirCargo) {
    SceneObject& parent = World::CreateObject("Parent");
    SceneObject& depot = HV::Build(HarborShape::Depot, parent);
    SceneObject& mine = HV::Build(HarborShape::Mine, parent);
    // The indexes follow the build order: the depot's carts come after its cottage, and the mine's
    // cart after five cubes. Adding a part ahead of a cart shifts them.
    const std::vector<std::pair<SceneObject*, HarborGood>> carts{
        {&depot.Child(1), HarborGood::Wood}, {&depot.Child(2), HarborGood::Stone}, {&mine.Child(5), HarborGood::Coal}};
    for (const auto& [cart, good] : carts) {
        SceneObject* cargo = cart->Find("Cargo");
        ASSERT_NE(cargo, nullptr);
        EXPECT_TRUE(cargo->ActiveSelf());
        EXPECT_EQ(BaseColor(*cargo), HarborGoods::ColorOf(good));
    }
    EXPECT_NEAR(mine.Child(5).LocalEuler().y, 90, 0.01f);
}

TEST_F(HarborVisualsTest, ACartWithoutCargoHoldsAHiddenCrateAndItsHorseHasFourLegs) {
    SceneObject& parent = World::CreateObject("Parent");
    SceneObject& empty = HV::Cart(parent, Vec3(1, 0, 2), 30, std::nullopt, false);
    EXPECT_EQ(empty.Name(), "Cart");
    EXPECT_EQ(empty.LocalPosition(), Vec3(1, 0, 2));
    SceneObject* cargo = empty.Find("Cargo");
    ASSERT_NE(cargo, nullptr);
    // The crate exists even when there is nothing to carry, so Find succeeds and the active flag
    // tells whether the cart is loaded.
    EXPECT_FALSE(cargo->ActiveSelf());
    EXPECT_EQ(BaseColor(*cargo), HV::Wood);
    int wheels = 0;
    for (const auto& child : empty.Children()) wheels += child->Name() == "Wheel" ? 1 : 0;
    EXPECT_EQ(wheels, 2);

    SceneObject& drawn = HV::Cart(parent, Vec3(0), 0, HarborGood::Fish, true);
    // The horse's six parts hang directly on the cart beside its own five, which is why no child
    // named Horse exists in the primitive version.
    EXPECT_EQ(drawn.ChildCount(), 5u + 6u);
    EXPECT_EQ(drawn.Find("Horse"), nullptr);
}

TEST_F(HarborVisualsTest, TheSameSeedRebuildsTheSamePileAndGoldAddsThreeBars) {
    SceneObject& parent = World::CreateObject("Parent");
    SceneObject& a = HV::OrePile(parent, HarborDeposit::Iron, 42);
    // The second pile repeats the seed and must match the first exactly, position and scale alike.
    // Seed 43 needs to differ in just one rock, since single values could coincide.
    SceneObject& b = HV::OrePile(parent, HarborDeposit::Iron, 42);
    SceneObject& other = HV::OrePile(parent, HarborDeposit::Iron, 43);
    EXPECT_EQ(a.Name(), "Ore_Iron");
    ASSERT_EQ(a.ChildCount(), 5u);
    bool differs = false;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a.Child(i).LocalPosition(), b.Child(i).LocalPosition());
        EXPECT_EQ(a.Child(i).LocalScale(), b.Child(i).LocalScale());
        differs = differs || a.Child(i).LocalPosition() != other.Child(i).LocalPosition();
        // Odd rocks are mixed toward stone.
        const Color expected =
            i % 2 == 0 ? Color(0.62f, 0.36f, 0.30f, 1)
                       : Color(0.62f, 0.36f, 0.30f, 1) + (HV::StoneC - Color(0.62f, 0.36f, 0.30f, 1)) * 0.4f;
        EXPECT_NEAR(BaseColor(a.Child(i)).g, expected.g, 1e-5f);
        // A rock's size lies from 0.12 up to but not including 0.24, and its height follows from
        // it: a rock 0.2 wide sits at 0.4 * 0.2 = 0.08.
        const Vec3 size = a.Child(i).LocalScale();
        EXPECT_GE(size.x, 0.12f);
        EXPECT_LT(size.x, 0.24f);
        EXPECT_NEAR(a.Child(i).LocalPosition().y, 0.4f * size.x, 1e-5f);
    }
    EXPECT_TRUE(differs);
    SceneObject& gold = HV::OrePile(parent, HarborDeposit::Gold, 1);
    EXPECT_EQ(gold.Name(), "Ore_Gold");
    // The three bars come on top of the usual five rocks.
    EXPECT_EQ(gold.ChildCount(), 3u + 5u);
}

TEST_F(HarborVisualsTest, ACrateBandIsLightenedTowardWhite) {
    auto catalog = std::make_shared<HarborModelCatalog>();
    catalog->crate = HarborModel{"Crate", [](SceneObject& root) {
                                     HV::Box(root, Vec3(0), Vec3(1), HV::Wood);
                                     // The band is put below a child of the root, so it can be
                                     // found only by a search through all levels.
                                     HV::Box(root.CreateChild("Trim"), Vec3(0), Vec3(1), HV::Wood).SetName("Band");
                                 }};
    Register(catalog);
    SceneObject& parent = World::CreateObject("Parent");
    SceneObject& crate = HV::Crate(parent, Vec3(0, 1, 0), 0.2f, Color(0, 0, 0, 1), 0);
    MeshRenderer* band = HV::FindDeep(crate, "Band")->GetComponent<MeshRenderer>();
    const Color black = *band->GetColor("_BaseColor");
    // Black gains 0.12 of the way to white: 0 + (1 - 0) * 0.12. White has nowhere left to go and
    // stays 1, as the second tint shows. Alpha is not lightened.
    EXPECT_NEAR(black.r, 0.12f, 1e-6f);
    EXPECT_NEAR(black.a, 1, 1e-6f);
    HV::TintCrate(crate, Color(1));
    EXPECT_EQ(*band->GetColor("_BaseColor"), Color(1));
    EXPECT_EQ(crate.LocalScale(), Vec3(0.2f));

    // Without a band the crate's own renderer takes the colour's material.
    Resources::Remove(HarborModelCatalog::ResourcePath);
    catalog.reset();
    SceneObject& cube = HV::Crate(parent, Vec3(0), 0.3f, HV::Leaf, 0);
    // The given position is where the crate rests, so the cube's centre is raised by half its
    // size: 0.3 / 2 = 0.15.
    EXPECT_NEAR(cube.LocalPosition().y, 0.15f, 1e-6f);
    HV::TintCrate(cube, HV::Roof);
    EXPECT_EQ(BaseColor(cube), HV::Roof);
}

TEST_F(HarborVisualsTest, TheCatalogueIsLookedUpUntilItExistsAndItsLookupsAnswerNothingOutOfRange) {
    EXPECT_EQ(HarborModelCatalog::Current(), nullptr);
    // The second call repeats the miss on purpose. A failed lookup must not be remembered, or the
    // catalogue registered below would go unnoticed.
    EXPECT_EQ(HarborModelCatalog::Current(), nullptr);
    auto catalog = std::make_shared<HarborModelCatalog>();
    // Three entries share one shape. The first has an empty model and is passed over, the second
    // wins, and the third shows that the search stops at the first usable entry.
    catalog->buildings.push_back({HarborShape::Farm, HarborModel{}, Vec3(0)});
    catalog->buildings.push_back({HarborShape::Farm, Marker("FarmModel"), Vec3(0.1f, 0, 0)});
    catalog->buildings.push_back({HarborShape::Farm, Marker("Later"), Vec3(0)});
    // The list is indexed by deposit, with iron at 1. The other slots are empty, and the lookup
    // answers null for them rather than handing out a model that cannot be built.
    catalog->ores.resize(4);
    catalog->ores[1] = Marker("IronOre");
    Register(catalog);
    ASSERT_EQ(HarborModelCatalog::Current(), catalog);

    const HarborModelEntry* farm = catalog->Find(HarborShape::Farm);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->model.name, "FarmModel");
    EXPECT_EQ(catalog->Find(HarborShape::Mine), nullptr);
    EXPECT_EQ(catalog->Ore(HarborDeposit::Gold), nullptr);
    EXPECT_EQ(catalog->Ore(HarborDeposit::Coal), nullptr);
    EXPECT_NE(catalog->Ore(HarborDeposit::Iron), nullptr);
    // A negative index has to be refused before it reaches the list.
    EXPECT_EQ(catalog->Pile(static_cast<ResourceType>(-1)), nullptr);

    // The imported farm replaces the whole diorama, post and crossbar included.
    SceneObject& parent = World::CreateObject("Parent");
    SceneObject& built = HV::Build(HarborShape::Farm, parent);
    ASSERT_EQ(built.ChildCount(), 1u);
    EXPECT_EQ(built.Child(0).Name(), "FarmModel");
    // The offset stored in the catalogue entry becomes the model's local position under the
    // shape's root.
    EXPECT_EQ(built.Child(0).LocalPosition(), Vec3(0.1f, 0, 0));
    EXPECT_EQ(Renderers(built), 0);
    // An imported ore pile turns at random and is a quarter larger.
    SceneObject& pile = HV::OrePile(parent, HarborDeposit::Iron, 5);
    ASSERT_EQ(pile.ChildCount(), 1u);
    EXPECT_EQ(pile.Child(0).LocalScale(), Vec3(1.25f));

    Resources::Remove(HarborModelCatalog::ResourcePath);
    catalog.reset();
    // Once both owners are gone the lookup answers null again, so Current does not keep the
    // catalogue alive by itself.
    EXPECT_EQ(HarborModelCatalog::Current(), nullptr);
}

TEST_F(HarborVisualsTest, AnImportedCartSitsBackForItsHorseAndCarriesANamedCrate) {
    auto catalog = std::make_shared<HarborModelCatalog>();
    catalog->cart = Marker("CartImport");
    catalog->horse = Marker("HorseImport");
    Register(catalog);
    SceneObject& parent = World::CreateObject("Parent");
    SceneObject& withHorse = HV::Cart(parent, Vec3(0), 0, std::nullopt, true);
    // Imported carts are nested differently from primitive ones: the model is a child named
    // CartModel, the crate belongs to that model, and the horse is a named child of the cart.
    SceneObject* model = withHorse.Find("CartModel");
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->LocalPosition().z, -0.375f, 1e-6f);
    ASSERT_NE(withHorse.Find("Horse"), nullptr);
    EXPECT_NEAR(withHorse.Find("Horse")->LocalPosition().z, 0.14f, 1e-6f);
    SceneObject* cargo = model->Find("Cargo");
    ASSERT_NE(cargo, nullptr);
    EXPECT_FALSE(cargo->ActiveSelf());

    SceneObject& alone = HV::Cart(parent, Vec3(0), 0, HarborGood::Fish, false);
    // Without a horse the model sits 0.06 further forward, at -0.315 instead of -0.375.
    EXPECT_NEAR(alone.Find("CartModel")->LocalPosition().z, -0.315f, 1e-6f);
    EXPECT_EQ(alone.Find("Horse"), nullptr);
    EXPECT_TRUE(alone.Find("CartModel/Cargo")->ActiveSelf());
}

TEST_F(HarborVisualsTest, TheShipCarriesItsSailAndFlagAndTheArrowStandsAlone) {
    SceneObject& parent = World::CreateObject("Parent");
    SceneObject& ship = HV::Ship(parent);
    EXPECT_EQ(ship.Name(), "Ship");
    // The sail and the flag are reached by name, so renaming either breaks this lookup although
    // the ship would look the same.
    ASSERT_NE(ship.Find("Sail"), nullptr);
    ASSERT_NE(ship.Find("Flag"), nullptr);
    EXPECT_EQ(ship.ChildCount(), 9u);
    SceneObject& arrow = HV::GuideArrow();
    // The arrow takes no parent argument and becomes a root object at the origin, so whoever asks
    // for it has to place it.
    EXPECT_EQ(arrow.Parent(), nullptr);
    EXPECT_EQ(arrow.Position(), Vec3(0));
    EXPECT_EQ(arrow.ChildCount(), 2u);
}

TEST_F(HarborVisualsTest, AnImportedModelFacesTheCameraAcrossTheGround) {
    // Without a camera, and under one looking straight down, the front faces -z.
    EXPECT_NEAR(glm::dot(Math::Forward(HV::FacingCamera()), Vec3(0, 0, -1)), 1, 1e-5f);
    SceneObject& eye = World::CreateObject("Camera");
    eye.AddComponent<Camera>();
    // Looking straight down leaves no direction along the ground to turn toward, so the fallback
    // must apply here too.
    eye.SetEuler(Vec3(90, 0, 0));
    EXPECT_NEAR(glm::dot(Math::Forward(HV::FacingCamera()), Vec3(0, 0, -1)), 1, 1e-5f);
    // A camera looking down and along +x sees fronts that face -x; the extra yaw turns on from there.
    eye.SetEuler(Vec3(40, 90, 0));
    EXPECT_NEAR(glm::dot(Math::Forward(HV::FacingCamera()), Vec3(-1, 0, 0)), 1, 1e-5f);
    // The front faced -x; a further quarter turn about the vertical brings it to +z.
    EXPECT_NEAR(glm::dot(Math::Forward(HV::FacingCamera(90)), Vec3(0, 0, 1)), 1, 1e-5f);
    // The camera is pitched down by 40 degrees, yet the model stays upright: the pitch must not
    // leak into the result.
    EXPECT_NEAR(glm::dot(Math::Up(HV::FacingCamera(30)), Vec3(0, 1, 0)), 1, 1e-5f);
}

// The sign of the cross product's y tells which way a triangle is wound. The corners (0,0,0),
// (0,0,1), (1,0,0) give +1 and face up; swapping the last two gives -1.
float UpFacing(const Mesh& mesh, std::size_t triangle) {
    const auto& p = mesh.Positions();
    const auto& i = mesh.Indices();
    const Vec3 a = p[i[triangle * 3]];
    const Vec3 b = p[i[triangle * 3 + 1]];
    const Vec3 c = p[i[triangle * 3 + 2]];
    return glm::cross(b - a, c - a).y;
}

TEST_F(HarborVisualsTest, ARoadTileIsAnOctagonWithAStripTowardEachConnectedNeighbour) {
    constexpr float Size = 1.5f;
    const auto lone = HV::RoadMesh(Size, {});
    EXPECT_EQ(lone->Name(), "Road");
    // Eight triangles need nine rim points when the first corner is repeated to close the ring,
    // and the tenth vertex is the centre. The radius check therefore starts at index 1; the rim
    // lies at 0.26 * 1.5 = 0.39.
    EXPECT_EQ(lone->Positions().size(), 10u);
    EXPECT_EQ(lone->TriangleCount(), 8u);
    for (std::size_t k = 1; k < 10; ++k)
        EXPECT_NEAR(glm::length(Vec3(lone->Positions()[k].x, 0, lone->Positions()[k].z)), 0.26f * Size, 1e-5f);
    EXPECT_TRUE(lone->IsValid());

    const auto star = HV::RoadMesh(Size, std::vector<bool>(6, true));
    // Each of the six connections adds a strip of two triangles to the eight of the octagon, 20 in
    // all.
    EXPECT_EQ(star->TriangleCount(), 8u + 12u);
    // A triangle wound the other way would face the ground, so the winding is checked for the
    // strips as well as for the octagon.
    for (std::size_t t = 0; t < star->TriangleCount(); ++t) EXPECT_GT(UpFacing(*star, t), 0) << t;
    for (const Vec3& p : star->Positions()) EXPECT_FLOAT_EQ(p.y, 0.025f);
    for (const Vec3& n : star->Normals()) EXPECT_EQ(n, Vec3(0, 1, 0));

    // One strip toward direction 2 reaches 0.02 past the edge shared with that neighbour.
    const auto one = HV::RoadMesh(Size, {false, false, true});
    ASSERT_EQ(one->Positions().size(), 14u);
    const Vec3 toward = HexCoord().Neighbor(2).ToWorld(Size);
    const Vec3 d = Math::Normalize(Vec3(toward.x, 0, toward.z));
    const float reach = glm::dot(one->Positions()[12], d);
    // The shared edge lies halfway to the neighbour's centre. A strip from the other side also
    // goes 0.02 past it, so two joined tiles overlap by 0.04 instead of leaving a seam.
    EXPECT_NEAR(reach, glm::length(Vec3(toward.x, 0, toward.z)) / 2 + 0.02f, 1e-5f);
    // The strip's inner corner is at 0.85 * 0.39 = 0.3315 from the centre. The octagon's sides
    // come no closer than about 0.36, so the strip begins inside it and no gap opens between them.
    EXPECT_NEAR(Math::DistanceXZ(one->Positions()[10], Vec3(0)), 0.85f * 0.26f * Size, 1e-5f);
}

// The harbor's own catalogue: every motion and every effect is named on some building, and the four shapes it
// shares with the run take the run's model when one is wired.
TEST_F(HarborVisualsTest, TheHarborsTemplatesNameEveryMotionAndEffect) {
    const auto catalog = HarborModelTemplates::Make();
    SceneObject& parent = World::CreateObject("Parent");
    std::vector<std::string> names;
    // The lambda calls itself, so it needs a declared std::function that it can capture by
    // reference.
    std::function<void(const SceneObject&)> collect = [&](const SceneObject& o) {
        names.push_back(o.Name());
        for (const auto& child : o.Children()) collect(*child);
    };
    for (const HarborModelEntry& entry : catalog->buildings) collect(entry.model.Instantiate(parent));
    auto named = [&](const std::string& prefix) {
        // Matching by prefix lets a name carry its axis and number, or a suffix after the effect.
        // The underscore added to a motion keeps a longer word from passing for it.
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(prefix); });
    };
    for (const char* motion :
         {"Spin", "Swing", "Flap", "Shuttle", "Plunge", "Hover", "Shake", "Sway", "Flow", "Billow"})
        EXPECT_TRUE(named(std::string("Anim_") + motion + "_")) << motion;
    for (const char* fx : {"Smoke", "Steam", "Sparks", "Forge", "Glints", "Lamp", "Droplets"})
        EXPECT_TRUE(named(std::string("Fx_") + fx)) << fx;

    std::vector<HarborShape> asked;
    // The handler adds a child of its own and answers true, meaning that it supplied the model.
    // The recorded shapes show that it is asked once for each of the four.
    HarborModelServices::runModel = [&](HarborShape shape, SceneObject& root) {
        asked.push_back(shape);
        root.CreateChild("RunModel");
        return true;
    };
    Register(catalog);
    for (HarborShape shape : {HarborShape::House, HarborShape::Lumber, HarborShape::Quarry, HarborShape::Fishery})
        EXPECT_NE(HV::Build(shape, parent).Find(std::string(HV::ShapeName(shape)) + "Model/RunModel"), nullptr);
    EXPECT_EQ(asked.size(), 4u);
    // The handler refers to locals of this test, so it is unhooked before they go out of scope.
    // This also sets up the unwired case below.
    HarborModelServices::runModel = {};
    // Unwired, they fall back to the plain cottage.
    EXPECT_NE(HV::Build(HarborShape::Quarry, parent).Find("QuarryModel/Cottage"), nullptr);
}
}  // namespace
