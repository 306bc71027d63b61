/*
 * Builds real hex grids in small test scenes and checks the tiles and props they produce, their
 * lighting, when they may be regenerated, and how the island hides, rises and sinks. Most tests
 * get their grid from Make; two load a scene of their own because they need other settings or a
 * catalogue in place before the first build. World, IslandLinks::Current() and Time are shared by
 * the whole process, so the fixture clears the first two around each test and a hook set in a test
 * lasts until then. Motion tests give an order such as HideNow, Rise or Sink, step time with
 * Frames, and only then read positions.
 */
#include "island/terrain/hex_grid.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "island/terrain/island_motion.h"
#include "island/terrain/scenery_catalog.h"
#include "island/terrain/scenery_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

/// Stands in for a building's animator: puts its object back on its base every late update.
class Bobber : public Component {
public:
    Vec3 base{0};

private:
    // Overwrites whatever moved the object earlier in the frame. Code that holds the island down
    // must therefore lower this object after this call in each frame, or it would jump back up to
    // base.
    void OnLateUpdate() override { Owner().SetLocalPosition(base); }
};

class HexGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        IslandLinks::Current() = IslandLinks{};
    }
    void TearDown() override {
        World::Clear();
        // Hooks set by the tests capture their local variables by reference, so they must not be
        // left for the next test to call.
        IslandLinks::Current() = IslandLinks{};
    }

    // Fills in the settings and materials inside the scene callback, so they are there before the
    // grid builds itself. The build has finished when LoadSceneNow returns, since callers read
    // tiles straight away. A second call registers the same scene name again with new settings and
    // returns the grid that is then current.
    HexGrid& Make(int seed, bool gentle = false) {
        World::RegisterScene("GridTest", [seed, gentle] {
            auto& grid = World::CreateObject("Island").AddComponent<HexGrid>();
            grid.settings.seed = seed;
            grid.settings.gentleTerrain = gentle;
            grid.tileMaterial = std::make_shared<Material>();
            grid.foamMaterial = std::make_shared<Material>("Corvane/Unlit");
        });
        World::LoadSceneNow("GridTest");
        return *HexGrid::Current();
    }

    // A multiset keeps repeated names, so two islands compare equal only if they have the same
    // number of each kind of child. Order and positions are not compared.
    static std::multiset<std::string> ChildNames(const HexGrid& grid) {
        std::multiset<std::string> names;
        for (const auto& c : grid.Owner().Children()) names.insert(c->Name());
        return names;
    }

    // Steps whole frames of a sixtieth of a second until the given time is covered, so 0.02 runs
    // two frames. Time moves first, then starts run, then late updates; ordinary updates are not
    // run here.
    static void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Time::Advance(1.0f / 60.0f);
            World::RunStarts();
            World::RunLateUpdates();
        }
    }
};

}  // namespace

TEST_F(HexGridTest, BuildsTheWholeAreaNamedAndDressedTheSameForOneSeed) {
    HexGrid& grid = Make(1234);
    // A hexagonal area of radius 8 has 3 * 8 * 9 + 1 = 217 tiles.
    EXPECT_EQ(grid.TileList().size(), 217u);
    EXPECT_EQ(grid.Seed(), 1234);
    ASSERT_NE(grid.Owner().Find("Hex (2, -1)"), nullptr);
    HexTile* centre = grid.TryGetTile(HexCoord::Zero);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->Terrain(), TerrainType::Grass);
    EXPECT_FLOAT_EQ(centre->TopHeight(), grid.CenterHeight());
    auto names = ChildNames(grid);
    EXPECT_EQ(names.count("ShoreFoam"), 1u);
    EXPECT_GT(names.count("Tufts"), 0u);
    // Without a catalogue forest tiles get fallback trees and no other tile gets scenery.
    EXPECT_GT(names.count("Tree"), 0u);
    // Each forest tile has two or three fallback trees.
    int forest = 0;
    for (HexTile* t : grid.TileList()) forest += t->Terrain() == TerrainType::Forest ? 1 : 0;
    EXPECT_GE(static_cast<int>(names.count("Tree")), 2 * forest);
    EXPECT_LE(static_cast<int>(names.count("Tree")), 3 * forest);

    // No frame ends between this call and the comparison, so the previous children must already
    // have left the child list. If they lingered, the counts would double.
    grid.Generate();
    EXPECT_EQ(ChildNames(grid), names);
}

TEST_F(HexGridTest, LightTintsLandButNeverWater) {
    HexGrid& grid = Make(99);
    HexTile* sand = nullptr;
    HexTile* water = nullptr;
    for (HexTile* t : grid.TileList()) {
        if (t->Terrain() == TerrainType::Sand && sand == nullptr) sand = t;
        if (t->Terrain() == TerrainType::Water && water == nullptr) water = t;
    }
    ASSERT_TRUE(sand && water);
    auto* renderer = sand->Owner().GetComponent<MeshRenderer>();
    Color unlit = *renderer->GetColor("_BaseColor");
    EXPECT_NEAR(unlit.r, 0.6596f, 1e-4f);
    EXPECT_NEAR(unlit.g, 0.6354f, 1e-4f);
    EXPECT_NEAR(unlit.b, 0.602f, 1e-4f);
    EXPECT_NEAR(unlit.a, 0.86f, 1e-4f);

    int key = 0;
    // The address of key only identifies the owner of the light. Range 0 lights the one tile it
    // stands on, which the neighbour check at the end of the test relies on.
    grid.SetLightSource(&key, sand->Coord(), 0);
    // The expected colour below is for a tile both lit and hovered, so changing either tint moves
    // these numbers.
    sand->SetHovered(true);
    Color lit = *renderer->GetColor("_BaseColor");
    EXPECT_NEAR(lit.r, 0.9415f, 1e-4f);
    EXPECT_NEAR(lit.g, 0.896f, 1e-4f);
    EXPECT_NEAR(lit.b, 0.805f, 1e-4f);
    // This tile lies outside the lamp's range, so getting the colour back unchanged shows that
    // water skips even the tint unlit land receives.
    EXPECT_EQ(water->Shade(Color(0.56f, 0.65f, 0.7f, 1)), Color(0.56f, 0.65f, 0.7f, 1));

    // Sources outlive regeneration and light the new island.
    const HexCoord lamp = sand->Coord();
    // The tile and renderer pointers taken above belong to the previous build, so from here on
    // tiles are looked up by coordinate.
    grid.Generate();
    ASSERT_NE(grid.TryGetTile(lamp), nullptr);
    EXPECT_TRUE(grid.TryGetTile(lamp)->IsLit());
    EXPECT_FALSE(grid.TryGetTile(lamp.Neighbor(0))->IsLit());
}

TEST_F(HexGridTest, RegenerationWaitsForPanelsAndStopsOnceAnythingIsBuilt) {
    HexGrid& grid = Make(5);
    EXPECT_TRUE(grid.CanRegenerate());
    bool modal = true;
    // Captures modal by reference, so flipping the variable changes the hook's answer. The grid
    // has to ask on each call for the next checks to hold.
    IslandLinks::Current().worldKeysBlocked = [&] { return modal; };
    EXPECT_FALSE(grid.CanRegenerate());
    modal = false;
    EXPECT_TRUE(grid.CanRegenerate());
    // Any component standing in for a building blocks it, since buildings live under the grid.
    grid.TryGetTile(HexCoord::Zero)->SetOccupant(&grid);
    // The hook still answers false here, which leaves the occupant as the only reason to refuse.
    EXPECT_FALSE(grid.CanRegenerate());

    HexGrid& harbor = Make(5, true);
    // Set after the scene has loaded, so the flag must be read when the question is asked, not
    // when the island is built.
    harbor.settings.allowRegenerate = false;
    EXPECT_FALSE(harbor.CanRegenerate());
}

TEST_F(HexGridTest, AHiddenIslandHoldsDownWhatPosesItselfWhileItsGroundStaysDown) {
    HexGrid& grid = Make(321);
    HexTile* centre = grid.TryGetTile(HexCoord::Zero);
    ASSERT_NE(centre, nullptr);
    SceneObject& rider = grid.Owner().CreateChild("Rider");
    Bobber& bobber = rider.AddComponent<Bobber>();
    // Rider and tile are both children of the grid, so their local positions share one space and
    // this puts the rider on top of the centre tile.
    bobber.base = centre->Owner().LocalPosition() + Vec3(0, centre->TopHeight(), 0);
    rider.SetLocalPosition(bobber.base);
    IslandLinks::Current().standingObjects = [&rider](std::vector<SceneObject*>& out) { out.push_back(&rider); };
    IslandMotion::Current()->HideNow();
    Frames(0.05f);
    const float tileDown = centre->Owner().Position().y;
    const float riderDown = rider.Position().y;
    // With default settings the centre is 1.9 high and rests at y 0, so below -2 even its top is
    // under y 0.
    EXPECT_LT(tileDown, -2.0f);
    EXPECT_LT(riderDown, bobber.base.y - 2.0f);
    Frames(0.2f);
    // Compared exactly on purpose: the hold must set a fixed pose. Lowering by an offset each
    // frame would make the tile, which nothing puts back, sink further and further.
    EXPECT_EQ(centre->Owner().Position().y, tileDown);
    EXPECT_EQ(rider.Position().y, riderDown);
}

TEST_F(HexGridTest, RiseSplashesEachLandTileOnceAndEndsLevel) {
    HexGrid& grid = Make(321);
    std::map<std::pair<float, float>, int> splashes;
    IslandLinks::Current().splash = [&](Vec3 p, bool rising, float) {
        // Tiles move only up and down, so x and z stay the same to the last bit and can serve as a
        // map key.
        if (rising) ++splashes[{p.x, p.z}];
    };
    IslandMotion& motion = *IslandMotion::Current();
    EXPECT_FLOAT_EQ(motion.RiseDuration(), 0.1f * 0 + 0.8f + 0.06f);  // nothing collected yet
    motion.HideNow();
    Frames(0.05f);
    HexTile* centre = grid.TryGetTile(HexCoord::Zero);
    EXPECT_LT(centre->Owner().Position().y, -2.0f);
    // Find must return inactive children too, since the foam is switched off at this point.
    EXPECT_FALSE(grid.Owner().Find("ShoreFoam")->ActiveSelf());

    // With scaled time stopped, the rise can only finish if it runs on unscaled time.
    Time::SetScale(0);
    motion.Rise();
    EXPECT_TRUE(IslandMotion::Busy());
    Frames(motion.RiseDuration() + 0.2f);
    // TearDown does not restore the time scale. Keep ASSERT macros out of the stretch above,
    // because their early return would leave later tests with time stopped.
    Time::SetScale(1);
    EXPECT_FALSE(IslandMotion::Busy());
    EXPECT_NEAR(centre->Owner().Position().y, 0.0f, 1e-5f);
    EXPECT_TRUE(grid.Owner().Find("ShoreFoam")->ActiveSelf());
    int land = 0;
    for (HexTile* t : grid.TileList()) land += IsLandTerrain(t->Terrain()) ? 1 : 0;
    // The size shows that as many places splashed as there are land tiles; the loop below it rules
    // out a place splashing twice.
    EXPECT_EQ(static_cast<int>(splashes.size()), land);
    for (const auto& [at, count] : splashes) EXPECT_EQ(count, 1);
    EXPECT_NEAR(motion.SinkDuration(), 0.09f * static_cast<float>(motion.MaxRing()) + 0.6f, 1e-5f);
}

TEST_F(HexGridTest, BuildingOnABeachClearsItsPropButKeepsItsTufts) {
    World::RegisterScene("BeachTest", [] {
        auto& grid = World::CreateObject("Island").AddComponent<HexGrid>();
        grid.settings.seed = 42;
        grid.settings.beachPropChance = 1;
        grid.tileMaterial = std::make_shared<Material>();
        auto model = std::make_shared<SceneryModel>();
        model->parts.push_back(
            {"Shell", Primitives::Sphere(), grid.tileMaterial, Vec3(0), Vec3(0), Vec3(1), Color(1), true});
        auto catalog = std::make_shared<SceneryCatalog>();
        catalog->props.push_back({"Shell", model, ScenerySlot::Beach, 1, {1, 1}, 0, 0});
        grid.scenery = catalog;
    });
    World::LoadSceneNow("BeachTest");
    HexGrid& grid = *HexGrid::Current();
    HexTile* beach = nullptr;
    // Wants a sand tile with a removable prop and at least one other decoration, so that clearing
    // has something to take and something to leave. The last match wins.
    for (HexTile* t : grid.TileList())
        if (t->Terrain() == TerrainType::Sand && t->RemovableCount() > 0 && t->Decorations().size() > 1) beach = t;
    ASSERT_NE(beach, nullptr);
    const std::size_t before = beach->Decorations().size();
    // The last decoration is the shell's single part, and its parent is the root object of the
    // prop. A handle is used because it can still be tested after the object is gone.
    Handle<SceneObject> shell(beach->Decorations().back()->Owner().Parent());
    const SceneObject* shellObject = shell.Get();
    ASSERT_NE(shellObject, nullptr);
    EXPECT_EQ(shellObject->Name(), "Shell");
    beach->ClearRemovableProps();
    World::EndFrame();
    EXPECT_EQ(beach->Decorations().size(), before - 1);
    EXPECT_EQ(beach->RemovableCount(), 0u);
    EXPECT_EQ(beach->Decorations().front()->Owner().Name(), "Tufts");
    EXPECT_FALSE(shell);
}

TEST_F(HexGridTest, SeaRocksTakeEveryCandidateAndRingSeaPropsToTheirSize) {
    World::RegisterScene("RocksTest", [] {
        auto& grid = World::CreateObject("Island").AddComponent<HexGrid>();
        grid.settings.seed = 8;
        // Far more than the 217 tiles of the map, so the number of rocks is limited by the
        // candidates alone.
        grid.settings.seaRocks = 10000;
        grid.tileMaterial = std::make_shared<Material>();
        grid.foamMaterial = std::make_shared<Material>();
    });
    World::LoadSceneNow("RocksTest");
    HexGrid& grid = *HexGrid::Current();
    // Candidates: water with no land beside it, but next to water that has.
    auto nextToLand = [&](HexCoord c) {
        for (int d = 0; d < 6; ++d)
            if (grid.IsLand(c.Neighbor(d))) return true;
        return false;
    };
    std::size_t candidates = 0;
    for (HexTile* t : grid.TileList()) {
        if (t->Terrain() != TerrainType::Water || nextToLand(t->Coord())) continue;
        bool second = false;
        // A neighbour on the grid needs no check for water, since this tile has no land beside it.
        // The null check matters: a place off the grid may touch land at the rim, but it is not a
        // tile.
        for (int d = 0; d < 6; ++d)
            second =
                second || (grid.TryGetTile(t->Coord().Neighbor(d)) != nullptr && nextToLand(t->Coord().Neighbor(d)));
        candidates += second ? 1 : 0;
    }
    // Without any candidates the two comparisons below would pass as zero equals zero.
    ASSERT_GT(candidates, 0u);
    std::size_t rocks = 0, rings = 0;
    for (const auto& c : grid.Owner().Children()) {
        rocks += c->Name() == "SeaRock" ? 1 : 0;
        rings += c->Name() == "RockFoam" ? 1 : 0;
    }
    EXPECT_EQ(rocks, candidates);
    EXPECT_EQ(rings, candidates);

    // A sea prop a unit cube across gets a ring 0.85 of its half-extent inside; a small one the least ring.
    for (auto [size, inner] : {std::pair{1.0f, 0.425f}, std::pair{0.2f, 0.3f}}) {
        // For the unit cube 0.5 * 0.85 gives 0.425. For the small one 0.1 * 0.85 gives 0.085,
        // which is raised to the least radius of 0.3.
        auto model = std::make_shared<SceneryModel>();
        model->parts.push_back(
            {"Stack", Primitives::Cube(), grid.tileMaterial, Vec3(0), Vec3(0), Vec3(size), Color(1), true});
        auto catalog = std::make_shared<SceneryCatalog>();
        catalog->props.push_back({"Stack", model, ScenerySlot::Sea, 1, {1, 1}, 0, 1});
        grid.scenery = catalog;
        grid.Generate();
        SceneObject* ring = grid.Owner().Find("RockFoam");
        ASSERT_NE(ring, nullptr);
        const MeshRenderer* renderer = ring->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer != nullptr && renderer->mesh != nullptr);
        // Relies on the ring mesh starting with a vertex on its inner edge, whose distance from
        // the axis is the inner radius.
        const Vec3 first = renderer->mesh->Positions().front();
        // The copy is turned at random, so its box is measured as it stands; a cube's reach lies between
        // its half side and its half diagonal.
        EXPECT_GE(std::sqrt(first.x * first.x + first.z * first.z), inner - 1e-4f) << size;
        EXPECT_LE(std::sqrt(first.x * first.x + first.z * first.z), std::max(0.3f, inner * 1.4143f) + 1e-4f) << size;
    }
}

TEST_F(HexGridTest, WhatStandsOnLandSinksWithItAndWhatStandsOnWaterStays) {
    HexGrid& grid = Make(321);
    HexTile* land = grid.TryGetTile(HexCoord::Zero);
    HexTile* water = nullptr;
    for (HexTile* t : grid.TileList())
        if (t->Terrain() == TerrainType::Water) water = t;
    ASSERT_TRUE(land && water);
    SceneObject& building = World::CreateObject("Building");
    building.SetPosition(land->Owner().Position() + Vec3(0.2f, land->TopHeight(), 0.1f));
    SceneObject& swimmer = World::CreateObject("Swimmer");
    swimmer.SetPosition(water->Owner().Position() + Vec3(0, IslandMap::SeaLevel, 0));
    // Both objects are handed over alike, so the motion has to find out from the tile below each
    // one whether it sinks.
    IslandLinks::Current().standingObjects = [&](std::vector<SceneObject*>& out) {
        out.push_back(&building);
        out.push_back(&swimmer);
    };
    const float buildingY = building.Position().y;
    IslandMotion& motion = *IslandMotion::Current();
    motion.Sink();
    // Two frames go by first, so that the tiles are collected and the ring count is in when the
    // duration is read below.
    Frames(0.02f);
    EXPECT_NEAR(motion.SinkDuration(), 0.09f * static_cast<float>(motion.MaxRing()) + 0.6f, 1e-5f);
    Frames(motion.SinkDuration() + 0.2f);
    EXPECT_FALSE(IslandMotion::Busy());
    EXPECT_NEAR(building.Position().y, buildingY - land->TopHeight() - motion.extraDepth, 1e-4f);
    // The tile started at y 0, so an unchanged gap between building and tile equals the building's
    // first height.
    EXPECT_NEAR(building.Position().y - land->Owner().Position().y, buildingY, 1e-4f);
    EXPECT_FLOAT_EQ(swimmer.Position().y, IslandMap::SeaLevel);
}

TEST_F(HexGridTest, EasesMatchTheirEnds) {
    // Near zero EXPECT_FLOAT_EQ leaves almost no room for rounding, so this end gets an absolute
    // tolerance.
    EXPECT_NEAR(IslandMotion::OutBack(0, 1.6f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(IslandMotion::OutBack(1, 1.6f), 1.0f);
    EXPECT_GT(IslandMotion::OutBack(0.8f, 1.6f), 1.0f);  // it overshoots before settling
    EXPECT_FLOAT_EQ(IslandMotion::InCubic(0.5f), 0.125f);
}
