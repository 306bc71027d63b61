/*
 * Feeds the building placer frames of mouse, touch and key events and checks what it selects,
 * previews, refuses and builds. Step runs one frame with the events it is given, so a press and
 * its release mostly take separate frames, and the preview follows the last pointer position.
 * ScreenOf turns a tile into the pixel to aim at, while Refusal asks the rules directly, without a
 * pointer. Tests change light, stock, night and scene hooks midway, so the order of the checks
 * inside a test matters.
 */
#include "building_fixture.h"
#include "engine/input/device_info.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building_catalog.h"
#include "island/run/health.h"
#include "island/terrain/top_down_camera.h"

#include <string>

namespace {

using Type = InputEvent::Type;

InputEvent Key(std::string name) {
    InputEvent e;
    e.type = Type::KeyDown;
    e.text = std::move(name);
    return e;
}

InputEvent KeyUp(std::string name) {
    InputEvent e = Key(std::move(name));
    e.type = Type::KeyUp;
    return e;
}

InputEvent Mouse(Type type, Vec2 position, MouseButton button = MouseButton::Left) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.button = button;
    return e;
}

// The finger number is fixed at 1, so a down, a move and an up made here belong to the same touch.
InputEvent Finger(Type type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.finger = 1;
    e.position = position;
    return e;
}

// Stands in for the run HUD, so its build bar counts as interface.
class HudScreen : public Component {};

/// The fixture seen from straight above on a 1000 x 1000 screen, with a build bar of one card (the mill)
/// along the bottom 100 pixels.
class BuildingPlacerTest : public BuildingFixture {
protected:
    static constexpr Vec2 Card{100, 50};

    void SetUp() override {
        BuildingFixture::SetUp();
        DeviceInfo device;
        device.screenWidth = 1000;
        device.screenHeight = 1000;
        DeviceInfo::Set(device);
        camera = &AddTopDownCamera(1000, 1000);

        GameHUD::Attach(World::CreateObject("Hud").AddComponent<HudScreen>());
        GameHUD::Rects().Begin(1);
        // This rectangle counts y from the top, so 900 to 1000 is the bottom strip. Pointer
        // positions count y from the bottom, which is why the slot test below asks for y under
        // 100.
        GameHUD::Rects().Add(Vec4(0, 900, 1000, 100));
        BuildingHooks::Scene().buildSlotAt = [this](Vec2 p) -> const BuildingDefinition* {
            return p.y < 100 && p.x < 200 ? &mill : nullptr;
        };
        Step();
    }

    // Aims at the top face of the tile, not its base: the height is added before the projection.
    Vec2 ScreenOf(const HexTile& tile) const {
        const Vec3 p = camera->WorldToScreenPoint(tile.Owner().Position() + Vec3(0, tile.TopHeight(), 0));
        return Vec2(p.x, p.y);
    }

    /// The refusal the placer finds for a kind on a tile, or "" when it may be built.
    std::string Refusal(const BuildingDefinition& def, const HexTile& tile) const {
        int amount = 0;
        return placer->Validate(def, tile, amount).value_or("");
    }

    Camera* camera = nullptr;
};

// Where a check breaks two rules at once, the text returned shows their order: night comes before
// the beacon's tile, the beacon's tile before light, and light before terrain.
TEST_F(BuildingPlacerTest, ValidationNamesTheFirstFailingRule) {
    HexTile& centre = *grid->TryGetTile(HexCoord::Zero);
    HexTile& taken = FreeGrass();
    Build(mill, taken);
    HexTile& grass = FreeGrass();
    HexTile& sand = TileWhere([](const HexTile& t) { return t.Terrain() == TerrainType::Sand; });
    // The search wants lit water, since dark water would be refused for its light and not its
    // terrain. Without a match it falls back to the first tile, which the assertion below rejects
    // unless it is water.
    const HexTile& water = *[this] {
        for (HexTile* t : grid->TileList())
            if (t->Terrain() == TerrainType::Water && t->IsLit()) return t;
        return grid->TileList().front();
    }();
    ASSERT_EQ(water.Terrain(), TerrainType::Water);
    const std::string onlyGrass = std::string("只能建在") + std::string(GameHUD::TerrainName(TerrainType::Grass));

    struct Case {
        const char* what;
        const BuildingDefinition& def;
        const HexTile& tile;
        std::string refusal;
    };
    const Case cases[] = {
        {"a free lit grass tile", house, grass, ""},
        {"the beacon's tile", house, centre, "灯塔所在地块"},
        {"an occupied tile", house, taken, "已有建筑"},
        {"the wrong terrain", house, sand, onlyGrass},
        {"water", house, water, onlyGrass},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.def, c.tile), c.refusal) << c.what;

    BuildingDefinition twoKinds = house;
    twoKinds.allowedTerrain = {TerrainType::Grass, TerrainType::Forest};
    EXPECT_EQ(Refusal(twoKinds, sand), onlyGrass + " / " + std::string(GameHUD::TerrainName(TerrainType::Forest)));

    // The sand is now both dark and the wrong terrain. The light goes back on afterwards because
    // the stock and limit checks need a lit tile.
    grid->RemoveLightSource(this);
    EXPECT_EQ(Refusal(house, sand), "需要灯光覆盖") << "light is checked before terrain";
    EXPECT_EQ(Refusal(house, centre), "灯塔所在地块");
    grid->SetLightSource(this, HexCoord::Zero, 30);

    // One wood short of the mill's price of 5. The refusal names the whole price, not the missing
    // part.
    bank->SetAll(std::vector<ResourceAmount>{{ResourceType::Wood, 4}});
    EXPECT_EQ(Refusal(mill, grass), "资源不足（需要 5 木材 1 石料）");
    Rich();

    // Skips the tile held in grass, which has to stay free for the limit check. Occupants are read
    // at each call, so the second house gets a tile of its own.
    auto other = [&] {
        return &TileWhere([&](const HexTile& t) {
            return t.Terrain() == TerrainType::Grass && t.Occupant() == nullptr && &t != &grass;
        });
    };
    Build(house, *other());
    Build(house, *other());
    EXPECT_EQ(Refusal(house, grass), "住屋最多 2 座，已造满");

    // The beacon's tile is refused by day too, so the night text shows which rule wins. In an
    // endless run the night refusal falls away.
    Night();
    EXPECT_EQ(Refusal(mill, centre), "夜里不能建造，等天亮") << "night refuses before anything else";
    BuildingHooks::Scene().endlessRun = [] { return true; };
    EXPECT_EQ(Refusal(mill, grass), "");
}

TEST_F(BuildingPlacerTest, TowersGrowDearerWithEachStandingTower) {
    BuildingDefinition cheap = tower;
    cheap.cost = {{ResourceType::Wood, 10}, {ResourceType::Stone, 1}};
    auto price = [&] { return placer->CostOf(&cheap); };
    EXPECT_EQ(price()[0].amount, 10);
    EXPECT_EQ(price()[1].amount, 1);
    Building& first = Build(tower, FreeGrass());
    EXPECT_EQ(price()[1].amount, 2) << "ceil(1.35)";
    Build(tower, FreeGrass());
    EXPECT_EQ(price()[0].amount, 19) << "ceil(10 x 1.8225)";
    EXPECT_EQ(placer->CostOf(&mill)[0].amount, 5) << "other buildings keep their price";
    first.HealthOf()->Damage(1e6f);
    EXPECT_EQ(price()[0].amount, 14) << "a dead tower no longer counts";
    EXPECT_TRUE(placer->CostOf(nullptr).empty());

    const int wood = bank->Get(ResourceType::Wood);
    // One tower still stands here, so a base price of 10 wood has grown to 14.
    placer->Select(&tower);
    placer->TryPlace(&FreeGrass());
    EXPECT_EQ(bank->Get(ResourceType::Wood), wood - 14) << "placing pays the grown price";
    EXPECT_EQ(placer->Selected(), nullptr) << "each selection places one building";
}

TEST_F(BuildingPlacerTest, SelectionTogglesRefusesFullKindsAndObeysTheTutorial) {
    placer->Select(&mill);
    EXPECT_EQ(placer->Selected(), &mill);
    EXPECT_NE(placer->Ghost(), nullptr);
    placer->Select(&mill);
    EXPECT_EQ(placer->Selected(), nullptr);
    EXPECT_EQ(placer->Ghost(), nullptr);

    Build(house, FreeGrass());
    Build(house, FreeGrass());
    placer->Select(&mill);
    placer->Select(&house);
    EXPECT_EQ(placer->Selected(), &mill) << "a full kind is refused and the selection stays";
    ASSERT_FALSE(GameHUD::Shouts().empty());
    EXPECT_EQ(GameHUD::Shouts().back().text, "住屋最多 2 座，已造满");

    // Selecting the selected mill again would normally switch it off, so finding it still selected
    // shows that the call did nothing at all.
    RunTutorial::Force({"test_tower"});
    placer->Select(&mill);
    EXPECT_EQ(placer->Selected(), &mill) << "a kind the tutorial holds back is ignored";
    placer->Select(&tower);
    EXPECT_EQ(placer->Selected(), &tower);
}

TEST_F(BuildingPlacerTest, ClickingATilePlacesAndReportsRefusalsOverTheTile) {
    HexTile& target = FreeGrass();
    placer->Select(&mill);
    // The move comes a frame before the press, so the hovered tile and the preview can be checked
    // before the click.
    Step({Mouse(Type::MouseMove, ScreenOf(target))});
    ASSERT_EQ(grid->Hovered(), &target);
    EXPECT_TRUE(placer->PreviewValid());
    EXPECT_EQ(*placer->PreviewText(), "+2 木材 / 10 秒");
    SceneObject* ghost = placer->Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->ActiveSelf());

    GameAnalytics::Reset();
    Step({Mouse(Type::MouseDown, ScreenOf(target))});
    ASSERT_NE(target.Occupant(), nullptr);
    EXPECT_EQ(placer->Buildings().size(), 1u);
    EXPECT_EQ(placer->Selected(), nullptr);
    ASSERT_FALSE(GameAnalytics::Recent().empty());
    EXPECT_NE(GameAnalytics::Recent().back().find("building_place"), std::string::npos);

    // Placing cleared the selection, so the mill is picked again. The release ends the first
    // click, and its frame refreshes the preview over the tile that is now occupied.
    placer->Select(&mill);
    Step({Mouse(Type::MouseUp, ScreenOf(target))});
    EXPECT_EQ(*placer->PreviewText(), "已有建筑");
    EXPECT_FALSE(placer->PreviewValid());
    Step({Mouse(Type::MouseDown, ScreenOf(target))});
    EXPECT_EQ(placer->Selected(), &mill) << "a refused click keeps the selection";
    EXPECT_EQ(texts->Items().back().text, "已有建筑");
}

TEST_F(BuildingPlacerTest, ATowerPreviewShowsItsRangeAndRingAndTintsTheGhost) {
    HexTile& target = FreeGrass();
    placer->Select(&tower);
    Step({Mouse(Type::MouseMove, ScreenOf(target))});
    ASSERT_TRUE(placer->PreviewText().has_value());
    EXPECT_EQ(placer->PreviewText()->rfind("射程 4", 0), 0u) << *placer->PreviewText();
    LineRenderer* ring = placer->RangeRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->Enabled());
    ASSERT_EQ(ring->PositionCount(), BuildingPlacer::RingPoints);
    const Vec3 centre = target.Owner().Position();
    const Vec3 first = ring->Positions()[0];
    // Measured on the ground plane, without height; the radius should match the range of 4 within
    // 0.2.
    EXPECT_NEAR(glm::length(Vec2(first.x - centre.x, first.z - centre.z)), 4, 0.2f);

    std::vector<MeshRenderer*> parts;
    placer->Ghost()->GetComponentsInChildren(parts, true);
    ASSERT_FALSE(parts.empty());
    const auto tint = parts.front()->GetColor(BuildingPlacer::BaseColorId);
    ASSERT_TRUE(tint.has_value());
    EXPECT_GT(tint->g, tint->r) << "a valid tile tints the ghost green";

    placer->Select(&mill);
    Step();
    EXPECT_FALSE(ring->Enabled()) << "only towers show a ring";
}

// Slots count from 0 while the keys start at 1: key 2 picks index 1 and the equals key index 11.
// Index 12 has no key, so its label is empty.
TEST_F(BuildingPlacerTest, KeysSelectByTheirSlotAndEscapeOrAQuickRightClickCancels) {
    BuildingCatalog catalog;
    catalog.buildings = {mill, house};
    for (int i = 0; i < 12; ++i) {
        BuildingDefinition extra = house;
        extra.id = "extra_" + std::to_string(i);
        catalog.buildings.push_back(extra);
    }
    catalog.startingResources = {{ResourceType::Wood, 30}};
    // Wired before it is created, as a scene wires it.
    SceneObject& holder = World::CreateObject("Other");
    holder.SetActive(false);
    auto& other = holder.AddComponent<BuildingPlacer>();
    other.catalog = &catalog;
    other.bank = bank;
    holder.SetActive(true);
    Step();
    ASSERT_EQ(other.Available().size(), 14u);
    EXPECT_EQ(bank->Get(ResourceType::Wood), 30) << "the catalog's stock is set";
    EXPECT_EQ(BuildingPlacer::HotKeyLabel(11), "=");
    EXPECT_EQ(BuildingPlacer::HotKeyLabel(12), "");

    // Press and release take a frame each, so that the next press of the same key counts as a new
    // one.
    Step({Key("2")});
    Step({KeyUp("2")});
    EXPECT_EQ(other.Selected(), other.Available()[1]);
    Step({Key("2")});
    Step({KeyUp("2")});
    EXPECT_EQ(other.Selected(), nullptr) << "the selected kind's key deselects it";
    Step({Key("=")});
    Step({KeyUp("=")});
    EXPECT_EQ(other.Selected(), other.Available()[11]);
    Step({Key("Escape")});
    Step({KeyUp("Escape")});
    EXPECT_EQ(other.Selected(), nullptr);

    Step({Key("1")});
    Step({KeyUp("1")});
    // A right click cancels on release only if the pointer stayed put: a move of 10 pixels counts
    // as turning the camera, and the selection survives it.
    Step({Mouse(Type::MouseDown, {500, 500}, MouseButton::Right)});
    Step({Mouse(Type::MouseMove, {510, 500}), Mouse(Type::MouseUp, {510, 500}, MouseButton::Right)});
    EXPECT_NE(other.Selected(), nullptr) << "a right drag of 10 pixels turns the camera";
    Step({Mouse(Type::MouseDown, {500, 500}, MouseButton::Right)});
    Step({Mouse(Type::MouseUp, {500, 500}, MouseButton::Right)});
    EXPECT_EQ(other.Selected(), nullptr);
}

// A press on an unselected card selects it at once and the release leaves it selected; if the card
// was already selected, the same tap ends with it off. A move in between makes the gesture a
// carry, which is settled where the finger lifts.
TEST_F(BuildingPlacerTest, ATouchCardTapsToggleAndACarryPlacesOrCancels) {
    Step({Finger(Type::TouchDown, Card)});
    EXPECT_EQ(placer->Selected(), &mill);
    Step({Finger(Type::TouchUp, Card)});
    EXPECT_EQ(placer->Selected(), &mill) << "a tap on an unselected card selects it";
    Step({Finger(Type::TouchDown, Card)});
    Step({Finger(Type::TouchUp, Card)});
    EXPECT_EQ(placer->Selected(), nullptr) << "a tap on the selected card deselects it";

    Step({Finger(Type::TouchDown, Card)});
    // The point (400, 60) is past the card's right edge at 200 but still within the bar's 100
    // pixels.
    Step({Finger(Type::TouchMove, {400, 60})});
    Step({Finger(Type::TouchUp, {400, 60})});
    EXPECT_EQ(placer->Selected(), nullptr) << "a carry dropped back on the bar cancels";
    EXPECT_TRUE(placer->Buildings().empty());

    HexTile& target = FreeGrass();
    // A carried card aims a little above the finger, so the finger stays out of the player's way.
    const float lift = PointerInput::PlacementLift * static_cast<float>(DeviceInfo::Current().screenHeight);
    // Taking the lift off beforehand cancels the upward shift of a carry: the finger stops below
    // the tile and the aim lands on it.
    const Vec2 drop = ScreenOf(target) - Vec2(0, lift);
    Step({Finger(Type::TouchDown, Card)});
    Step({Finger(Type::TouchMove, drop)});
    Step({Finger(Type::TouchUp, drop)});
    ASSERT_EQ(grid->Hovered(), &target);
    EXPECT_NE(target.Occupant(), nullptr) << "a carry dropped on the island places there";
    EXPECT_EQ(placer->Selected(), nullptr);
}

TEST_F(BuildingPlacerTest, AMouseCardPulledOutOfTheBarIsDroppedOnTheTileUnderThePointer) {
    Step({Mouse(Type::MouseMove, Card), Mouse(Type::MouseDown, Card)});
    // Three pixels keep the pointer inside the card, so the placer must not act. Leaving the card
    // with the button down is what starts a carry.
    Step({Mouse(Type::MouseMove, Card + Vec2(3, 0))});
    Step({Mouse(Type::MouseUp, Card + Vec2(3, 0))});
    EXPECT_EQ(placer->Selected(), nullptr) << "a click stays the bar's own to answer";

    Step({Mouse(Type::MouseDown, Card)});
    Step({Mouse(Type::MouseMove, {400, 60})});
    EXPECT_EQ(placer->Selected(), &mill) << "the card comes along once the pointer leaves it";
    Step({Mouse(Type::MouseUp, {400, 60})});
    EXPECT_EQ(placer->Selected(), nullptr) << "let go over the bar, it goes back";
    EXPECT_TRUE(placer->Buildings().empty());

    HexTile& target = FreeGrass();
    const Vec2 drop = ScreenOf(target);
    Step({Mouse(Type::MouseMove, Card), Mouse(Type::MouseDown, Card)});
    Step({Mouse(Type::MouseMove, (Card + drop) * 0.5f)});
    Step({Mouse(Type::MouseMove, drop)});
    Step({Mouse(Type::MouseUp, drop)});
    ASSERT_EQ(grid->Hovered(), &target);
    EXPECT_NE(target.Occupant(), nullptr) << "let go over the island, it is built there";
    EXPECT_EQ(placer->Selected(), nullptr);
}

TEST_F(BuildingPlacerTest, NightCancelsTheSelectionAndChoicesFreezeTheTool) {
    placer->Select(&mill);
    // Night cancels a selection, but an open choice keeps the placer from acting on it. Once the
    // hook is cleared, one frame is enough to catch up.
    BuildingHooks::Scene().choiceOpen = [] { return true; };
    Night();
    Step();
    EXPECT_EQ(placer->Selected(), &mill) << "nothing runs while a choice is open";
    BuildingHooks::Scene().choiceOpen = nullptr;
    Step();
    EXPECT_EQ(placer->Selected(), nullptr);
}

}  // namespace
