/*
 * Loads the harbor, run and test scenes by name and checks the islands they build, what the camera
 * sees of them and how pointer and keyboard act on them. The fixture empties the world and
 * registers the scenes before each test. Islands with a fixed seed are compared through a hash of
 * their tiles and props, while those with a drawn seed are checked for properties that hold
 * whatever the draw. Input tests run their frames by hand: open the input frame, apply the event,
 * then run the updates.
 */
#include "app/game_scenes.h"
#include "app/island_scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/camera.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

// The island and everything dressed on it, as text: a change to the terrain, the heights, the order of
// random draws or the props shows up as a different fingerprint.
std::uint64_t Fingerprint(const HexGrid& grid) {
    // Heights and positions are written to three decimals, so a difference too small to change the
    // printed digits leaves the fingerprint alone. Tiles and children go in as they are listed,
    // which makes their order count too.
    std::string text;
    for (HexTile* t : grid.TileList())
        text += fmt::format("{}:{}:{:.3f};", t->Coord().ToString(), static_cast<int>(t->Terrain()), t->TopHeight());
    for (const auto& child : grid.Owner().Children()) {
        Vec3 p = child->LocalPosition();
        text += fmt::format("{}@{:.3f},{:.3f},{:.3f};", child->Name(), p.x, p.y, p.z);
    }
    // Each byte is mixed in by xor and then a multiplication, so the same bytes in another order
    // give another result. The unsigned product wraps at 64 bits by rule.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

struct Counts {
    int land = 0;
    int rock = 0;
    int forest = 0;
    int water = 0;
};

Counts CountTiles(const HexGrid& grid) {
    Counts c;
    for (HexTile* t : grid.TileList()) {
        c.land += IsLandTerrain(t->Terrain()) ? 1 : 0;
        c.rock += t->Terrain() == TerrainType::Rock ? 1 : 0;
        c.forest += t->Terrain() == TerrainType::Forest ? 1 : 0;
        c.water += t->Terrain() == TerrainType::Water ? 1 : 0;
    }
    return c;
}

class IslandScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        // The links are kept outside the world, so clearing it does not reset them and they would
        // carry over from the test before.
        IslandLinks::Current() = IslandLinks{};
        GameScenes::Register();
    }
    void TearDown() override { World::Clear(); }
};

}  // namespace

TEST_F(IslandScenesTest, HarborIslandIsAlwaysTheSameGentleIsland) {
    World::LoadSceneNow("Harbor");
    HexGrid* grid = HexGrid::Current();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Seed(), IslandScene::HarborSeed);
    EXPECT_FALSE(grid->CanRegenerate());
    Counts c = CountTiles(*grid);
    // What the harbor needs of its island: a coast for the dock, rock for ore, forest for wood.
    EXPECT_GT(c.rock, 10);
    EXPECT_GT(c.forest, 10);
    bool sandByWater = false;
    for (HexTile* t : grid->TileList())
        if (t->Terrain() == TerrainType::Sand && grid->Map().CountNeighbors(t->Coord(), TerrainType::Water) > 0)
            sandByWater = true;
    EXPECT_TRUE(sandByWater);
    // Its lakes: water that the open sea around the rim cannot reach.
    std::vector<HexCoord> open;
    // A flood fill from the water tiles on the rim, at exactly the harbor radius. The set doubles
    // as the visited mark: a tile is put on the list just when its insertion succeeds, so none is
    // handled twice and the fill ends.
    std::set<std::pair<int, int>> sea;
    for (HexTile* t : grid->TileList())
        if (t->Terrain() == TerrainType::Water &&
            HexCoord::Distance(t->Coord(), HexCoord::Zero) == IslandScene::HarborRadius &&
            sea.insert({t->Coord().q, t->Coord().r}).second)
            open.push_back(t->Coord());
    while (!open.empty()) {
        const HexCoord at = open.back();
        open.pop_back();
        for (int d = 0; d < 6; ++d) {
            // Null beyond the edge of the grid, where the fill stops.
            const HexTile* n = grid->TryGetTile(at.Neighbor(d));
            if (n != nullptr && n->Terrain() == TerrainType::Water && sea.insert({n->Coord().q, n->Coord().r}).second)
                open.push_back(n->Coord());
        }
    }
    // Counts tiles of enclosed water, not separate lakes, so one lake of three tiles is enough.
    int lake = 0;
    for (HexTile* t : grid->TileList())
        if (t->Terrain() == TerrainType::Water && !sea.contains({t->Coord().q, t->Coord().r})) ++lake;
    EXPECT_GE(lake, 3);
    // Any change to the harbor's terrain, heights or props ends here, even when the looser checks
    // above still hold. An intended change needs the new value written in.
    EXPECT_EQ(fmt::format("{:016x}", Fingerprint(*grid)), "f4e70173cad053a1");
}

TEST_F(IslandScenesTest, RunIslandOfAFixedSeedIsPinned) {
    // The seed is set on what BuildRun returns while the scene is still being built, so the island
    // grows from 777 and not from a drawn seed.
    World::RegisterScene("PinnedRun", [] { IslandScene::BuildRun().settings.seed = 777; });
    World::LoadSceneNow("PinnedRun");
    HexGrid* grid = HexGrid::Current();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Seed(), 777);
    EXPECT_TRUE(grid->CanRegenerate());
    EXPECT_EQ(fmt::format("{:016x}", Fingerprint(*grid)), "4e609e879b91fe0e");
}

TEST_F(IslandScenesTest, GrayboxDrawsANewIslandEachTime) {
    World::LoadSceneNow("Graybox");
    // Read out as a number before the second load, which replaces the grid.
    const int first = HexGrid::Current()->Seed();
    World::LoadSceneNow("Graybox");
    const int second = HexGrid::Current()->Seed();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 99998);
    EXPECT_NE(first, second);
}

TEST_F(IslandScenesTest, EitherScreenShapeSeesTheRunIslandFromShoreToShore) {
    // The rig frames the run's island on a wide monitor and on a phone held upright: the outermost land of
    // each side lies on screen once the view has settled. The harbor's view follows its avatar instead.
    struct Case {
        const char* scene;
        int width, height;
    };
    // The screen size is set before the scene loads, so the view is framed for that shape from the
    // start.
    for (Case c : {Case{"Graybox", 1280, 720}, Case{"Graybox", 1080, 1920}}) {
        Camera::SetScreenSize(c.width, c.height);
        World::LoadSceneNow(c.scene);
        World::RunStarts();
        World::RunLateUpdates();
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        // Both start far outside any screen, so the first land tile replaces them. Just the
        // sideways extent is measured, at the top of each land tile.
        float left = 1e9f, right = -1e9f;
        for (HexTile* t : HexGrid::Current()->TileList()) {
            if (!IsLandTerrain(t->Terrain())) continue;
            const Vec3 p = camera->WorldToScreenPoint(t->Owner().Position() + Vec3(0, t->TopHeight(), 0));
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        EXPECT_GT(left, 0.0f) << c.scene << " " << c.width << "x" << c.height;
        EXPECT_LT(right, static_cast<float>(c.width)) << c.scene << " " << c.width << "x" << c.height;
    }
}

TEST_F(IslandScenesTest, PointerOverATileHoversItAndOnlyIt) {
    Camera::SetScreenSize(1280, 720);
    World::LoadSceneNow("Graybox");
    World::RunStarts();
    HexGrid* grid = HexGrid::Current();
    ASSERT_NE(grid, nullptr);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Two tiles in turn, so that the second move also has to end the first hover; the check after
    // the loop looks at that.
    for (HexCoord c : {HexCoord::Zero, HexCoord(3, -1)}) {
        HexTile* tile = grid->TryGetTile(c);
        ASSERT_NE(tile, nullptr);
        // Aims at the top face of the tile, since its base may be hidden behind a neighbour at the
        // camera's slant.
        const Vec3 top = tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0);
        InputEvent move;
        move.type = InputEvent::Type::MouseMove;
        move.position = Vec2(camera->WorldToScreenPoint(top));
        Time::Advance(FrameSeconds);
        Input::BeginFrame();
        Input::Apply(move);
        World::RunUpdates();
        EXPECT_EQ(grid->Hovered(), tile) << c.ToString();
        EXPECT_TRUE(tile->IsHovered());
    }
    EXPECT_FALSE(grid->TryGetTile(HexCoord::Zero)->IsHovered());
}

TEST_F(IslandScenesTest, AStillPointerHoversWhatTheViewBringsUnderIt) {
    Camera::SetScreenSize(1280, 720);
    World::LoadSceneNow("Graybox");
    World::RunStarts();
    HexGrid* grid = HexGrid::Current();
    Camera* camera = Camera::Main();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(camera, nullptr);
    const auto topOf = [](const HexTile& tile) { return tile.Owner().Position() + Vec3(0, tile.TopHeight(), 0); };
    // A null event stands for a frame in which the pointer rests and no input arrives.
    const auto frame = [](const InputEvent* event) {
        Time::Advance(FrameSeconds);
        Input::BeginFrame();
        if (event != nullptr) Input::Apply(*event);
        World::RunUpdates();
    };
    HexTile* centre = grid->TryGetTile(HexCoord::Zero);
    HexTile* other = grid->TryGetTile(HexCoord(3, -1));
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(other, nullptr);
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.position = Vec2(camera->WorldToScreenPoint(topOf(*centre)));
    frame(&move);
    // A frame without a move must keep the hover, or the check after the slide would prove nothing
    // about a resting pointer.
    frame(nullptr);
    ASSERT_EQ(grid->Hovered(), centre);

    // The view slides by the step from one tile top to the other while the pointer rests.
    SceneObject& eye = camera->Owner();
    // Moving the eye by the difference of the two tops, without turning it, puts the second top
    // exactly where the first was relative to the camera. It therefore projects to the same screen
    // point, under the pointer that has not moved.
    eye.SetPosition(eye.Position() + topOf(*other) - topOf(*centre));
    frame(nullptr);
    EXPECT_EQ(grid->Hovered(), other);
    EXPECT_TRUE(other->IsHovered());
    EXPECT_FALSE(centre->IsHovered());
}

TEST_F(IslandScenesTest, RegeneratesOnRInARunButNeverInTheHarbor) {
    auto pressR = [] {
        InputEvent key;
        key.type = InputEvent::Type::KeyDown;
        key.text = "R";
        Input::BeginFrame();
        Input::Apply(key);
        World::RunStarts();
        World::RunUpdates();
        // Opens a new input frame at once, so the key press is not still seen as fresh by whatever
        // runs next.
        Input::BeginFrame();
    };
    World::LoadSceneNow("Graybox");
    const int before = HexGrid::Current()->Seed();
    pressR();
    EXPECT_NE(HexGrid::Current()->Seed(), before);
    // The new island replaces the old one: tiles left over from before would make the list longer.
    EXPECT_EQ(HexGrid::Current()->TileList().size(), 217u);

    World::LoadSceneNow("Harbor");
    pressR();
    EXPECT_EQ(HexGrid::Current()->Seed(), IslandScene::HarborSeed);
}
