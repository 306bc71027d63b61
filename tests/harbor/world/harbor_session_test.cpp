/*
 * Starts harbor sessions on the small round test island and checks what they keep in memory and in
 * a JSON file in a temporary folder. Each test constructs a session on a path, calls Start before
 * anything else, advances it with Frame and then looks at the layout or the file. Where contents
 * matter, the file is loaded afresh instead of trusting the session that wrote it.
 */
#include "harbor/world/harbor_session.h"

#include "engine/storage/temp_folder.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_world_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

class HarborSessionTest : public ::testing::Test {
protected:
    IslandMap map = RoundIsland();
    HarborCatalog catalog = WorldCatalog();
    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialized in declaration
    // order.
    std::filesystem::path path = folder / "corvane_harbor.json";
};

TEST_F(HarborSessionTest, AFreshInstallIsSetUpAndWrittenWithItsFixedBuildings) {
    {
        HarborSession session(map, catalog, path);
        const HarborLayout::Rebuilt rebuilt = session.Start();
        EXPECT_EQ(rebuilt.skipped, 0);
        ASSERT_TRUE(rebuilt.dock && rebuilt.records && rebuilt.shipyard);
        EXPECT_EQ(session.layout.Buildings().size(), 3u);
        EXPECT_EQ(session.save.Goods(HarborGood::Wood), 50);
        EXPECT_EQ(session.DockCoord(), *rebuilt.dock);
        // The first frame connects the fixed buildings.
        session.Frame(0.1f, 0.1f, std::nullopt, false);
        for (const HarborBuildingState* b : session.layout.Buildings()) EXPECT_TRUE(b->connected);
        ASSERT_TRUE(session.Write());
    }
    const HarborSave written = HarborSaveFile::Load(path);
    EXPECT_TRUE(written.initialized);
    ASSERT_EQ(written.buildings.size(), 3u);
    EXPECT_EQ(written.buildings[0].id, "dock");
}

// A hand-damaged save: the records house lost, the shipyard across the island, an unknown kind, two
// buildings on one tile, a road on the sea and a negative stock. The harbor repairs what it can, drops what
// cannot stand, runs, and writes back a save that loads to the same harbor.
TEST_F(HarborSessionTest, ADamagedSaveIsRepairedRunAndWrittenBack) {
    // The probe uses the same island and catalogue but another file, to learn where a fresh harbor
    // puts its fixed buildings. The checks on records and yard below rely on both sessions
    // choosing the same tiles.
    HarborSession probe(map, catalog, folder / "probe.json");
    probe.Start();
    const HexCoord dock = probe.DockCoord();
    const HexCoord records = probe.RecordsCoord();
    const HexCoord yard = probe.ShipyardCoord();
    const HexCoord far{-dock.q, -dock.r};
    const HexCoord home = probe.layout.FreeNeighbor(records, dock).value();

    // Doubled braces print as single ones and each {} takes the next coordinate, so passing home
    // twice puts the house and the garden on one tile. The road at (0, 5) lies on ring 5, the
    // water ring.
    const std::string text = fmt::format(
        R"({{"version": 2, "initialized": true, "gold": 30,
            "buildings": [
              {{"id": "dock", "q": {}, "r": {}, "output": 0, "stock": [], "resident": ""}},
              {{"id": "shipyard", "q": {}, "r": {}, "output": 0, "stock": [], "resident": ""}},
              {{"id": "house", "q": {}, "r": {}, "output": 0, "stock": [0, 0, -5], "resident": ""}},
              {{"id": "garden", "q": {}, "r": {}, "output": 0, "stock": [], "resident": ""}},
              {{"id": "tavern", "q": 1, "r": 1, "output": 0, "stock": [], "resident": ""}}
            ],
            "roads": [{{"id": "road", "q": 0, "r": 5}}]}})",
        dock.q, dock.r, far.q, far.r, home.q, home.r, home.q, home.r);
    TempFolder::Put(path, text);

    HarborSession session(map, catalog, path);
    const HarborLayout::Rebuilt rebuilt = session.Start();
    // Of the six entries, the garden, the tavern and the road do not make it into the harbor,
    // which matches the count.
    EXPECT_EQ(rebuilt.skipped, 3);
    EXPECT_EQ(session.RecordsCoord(), records);
    EXPECT_EQ(session.ShipyardCoord(), yard);
    ASSERT_NE(session.layout.BuildingAt(home), nullptr);
    EXPECT_EQ(session.layout.BuildingAt(home)->Def().id, "house");
    EXPECT_GE(session.layout.BuildingAt(home)->Stock(static_cast<HarborGood>(2)), 0);
    EXPECT_TRUE(session.layout.Roads().empty());

    for (int frame = 0; frame < 50; ++frame) session.Frame(1.0f, 1.0f, std::nullopt, false);
    EXPECT_TRUE(session.layout.BuildingAt(records)->connected);
    ASSERT_TRUE(session.Write());

    const HarborSave reread = HarborSaveFile::Load(path);
    // The three buildings kept stay in the order of the save, and the records house added by the
    // repair comes last.
    ASSERT_EQ(reread.buildings.size(), 4u);
    EXPECT_EQ(reread.buildings[0].id, "dock");
    EXPECT_EQ(reread.buildings[1].Coord(), yard);
    EXPECT_EQ(reread.buildings[2].id, "house");
    EXPECT_EQ(reread.buildings[3].id, "records");
    HarborSession again(map, catalog, path);
    EXPECT_EQ(again.Start().skipped, 0);
}

TEST_F(HarborSessionTest, TheAutosaveRunsOnUnscaledTime) {
    HarborSession session(map, catalog, path);
    session.Start();
    // Paused game time: nothing is produced, but the harbor is still written after 15 seconds.
    for (int frame = 0; frame < 14; ++frame) session.Frame(0, 1.0f, std::nullopt, false);
    EXPECT_FALSE(std::filesystem::exists(path));
    session.Frame(0, 1.5f, std::nullopt, false);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
