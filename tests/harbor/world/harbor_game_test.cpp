#include "harbor/world/harbor_game.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/storage/temp_folder.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/logistics/harbor_carrier.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_roads.h"
#include "harbor/world/harbor_session.h"
#include "harbor/world/harbor_ship.h"
#include "harbor/world/harbor_world_fixture.h"
#include "harbor_ui/actors/harbor_npc.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/island_links.h"
#include "ui/kit/screen_transition.h"
#include "world_frame.h"

#include <gtest/gtest.h>

namespace {

class HarborGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        IslandLinks::Current() = IslandLinks{};
        // The lambda captures the fixture, so TearDown must clear Switch before the fixture is
        // destroyed. Returning true reports the launch as made; caption and scene are joined by a
        // space, as in "出海 · 迷雾礁 Graybox".
        ExpeditionBridge::Switch = [this](std::string caption, std::string_view scene) {
            launches.push_back(caption + " " + std::string(scene));
            return true;
        };
    }
    void TearDown() override {
        World::Clear();
        IslandLinks::Current() = IslandLinks{};
        ExpeditionBridge::Switch = nullptr;
        ExpeditionBridge::RestoreContext({});
        ExpeditionBridge::ClearForWipe();
        // Some tests switch this static on; left on, it would suppress the tutorial launch in a
        // later test.
        HarborGame::SkipFirstRun = false;
    }

    // Calling this twice in one test reopens the same save path, so the second harbor continues
    // from what the first one wrote.
    HarborGame& Start() {
        auto catalog = std::make_shared<const HarborCatalog>(WorldCatalog());
        // A local copy lets the scene lambda own its path instead of capturing the fixture.
        const std::filesystem::path file = path;
        World::RegisterScene("HarborRootTest", [catalog, file] {
            auto& grid = World::CreateObject("Island").AddComponent<HexGrid>();
            grid.settings.seed = 7;
            grid.settings.gentleTerrain = true;
            grid.tileMaterial = std::make_shared<Material>();
            // The component is added first and wired afterwards, so its catalogue, grid and save
            // path are complete only once this lambda returns, before RunStarts.
            auto& game = World::CreateObject("Harbor").AddComponent<HarborGame>();
            game.catalog = catalog;
            game.grid = &grid;
            game.savePath = file;
        });
        World::LoadSceneNow("HarborRootTest");
        World::RunStarts();
        return *HarborGame::Current();
    }

    static void Frames(float seconds) {
        constexpr float Step = 1.0f / 60.0f;
        // Time is rounded up to whole frames: a request of exactly 1/60 runs one frame, and zero
        // runs none.
        for (float t = 0; t < seconds; t += Step) WorldFrame(Step);
    }

    // Must stay above path, whose initializer uses the folder; members are initialized in order of
    // declaration.
    TempFolder folder;
    std::filesystem::path path = folder / "corvane_harbor.json";
    std::vector<std::string> launches;
};

TEST_F(HarborGameTest, AFreshHarborSetsUpAndSendsTheTutorialRunOut) {
    HarborGame& game = Start();
    ASSERT_NE(game.Session(), nullptr);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], "出海 · 迷雾礁 Graybox");
    EXPECT_TRUE(ExpeditionBridge::Tutorial);
    EXPECT_EQ(ExpeditionBridge::VictoryNights, 5);
    // Read back from disk, not from the session, so this also proves that the setup was saved.
    const HarborSave written = HarborSaveFile::Load(path);
    EXPECT_TRUE(written.initialized);
    EXPECT_TRUE(written.firstRunStarted);
    EXPECT_EQ(written.buildings.size(), 3u);
}

// The harbor opens while the curtain that brought it here still plays; the tutorial run and a relaunch the
// result screen asked for wait for it instead of being lost, and only a real launch counts as started.
TEST_F(HarborGameTest, AnAutomaticLaunchWaitsForTheCurtain) {
    // As the real crossing does, a busy curtain refuses it.
    ExpeditionBridge::Switch = [this](std::string caption, std::string_view scene) {
        if (ScreenTransition::Busy()) return false;
        launches.push_back(caption + " " + std::string(scene));
        return true;
    };
    // The curtain has to be playing before Start, or the first launch attempt would be accepted at
    // once.
    ScreenTransition::Play(nullptr, "返航 · 雾湾港");
    HarborGame& first = Start();
    EXPECT_TRUE(launches.empty());
    EXPECT_FALSE(first.Session()->save.firstRunStarted);
    // The extra tenth of a second leaves a few frames after the curtain ends for the launch to be
    // tried again.
    Frames(ScreenTransition::TotalTime + 0.1f);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(HarborSaveFile::Load(path).firstRunStarted);

    // Emptied so that the next count of one can only be the relaunch.
    launches.clear();
    ExpeditionReport report;
    report.nights = 5;
    report.destination = "迷雾礁";
    ExpeditionBridge::Pending = report;
    ExpeditionBridge::AutoRelaunch = true;
    ScreenTransition::Play(nullptr, "返航 · 雾湾港");
    HarborGame& second = Start();
    // The report is counted during Start itself, before a frame has run; only the relaunch waits
    // for the curtain.
    EXPECT_EQ(second.Session()->save.expeditions, 1);
    EXPECT_TRUE(launches.empty());
    Frames(ScreenTransition::TotalTime + 0.1f);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], "出海 · 鸦岩 Graybox");
}

TEST_F(HarborGameTest, TheRootBuildsShowsAndDemolishesOnTheIsland) {
    HarborGame::SkipFirstRun = true;
    HarborGame& game = Start();
    ASSERT_NE(game.Session(), nullptr);
    EXPECT_TRUE(launches.empty());
    HarborSession& session = *game.Session();
    EXPECT_EQ(session.layout.Buildings().size(), 3u);
    EXPECT_NE(game.BuildingModelAt(session.DockCoord()), nullptr);

    const HexCoord dock = session.DockCoord();
    const std::optional<HexCoord> beside = session.layout.FreeNeighbor(dock);
    // Rejects both an empty result and the dock's own tile.
    ASSERT_TRUE(beside && *beside != dock);
    HarborBuildingState* house = game.Build(*game.catalog->Building("house"), beside);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(game.BuildingModelAt(*beside), nullptr);
    // Pointer equality: the model shows the very state the rules work on, not a copy.
    EXPECT_EQ(game.BuildingModelAt(*beside)->State(), house);
    Frames(0.1f);
    EXPECT_TRUE(session.layout.BuildingAt(*beside)->connected);

    EXPECT_FALSE(game.Build(*game.catalog->Building("house"), dock));
    Frames(0.1f);
    EXPECT_EQ(game.ToastText, "这里已经有建筑");

    // The model lets go of the rules at once and collapses before it goes.
    SceneObject& model = game.BuildingModelAt(*beside)->Owner();
    // The handle turns false once the object is destroyed, whereas the plain reference must not be
    // touched after that.
    const Handle<SceneObject> watched(model);
    EXPECT_TRUE(game.Demolish(beside));
    EXPECT_EQ(game.BuildingModelAt(*beside), nullptr);
    EXPECT_TRUE(watched);
    Frames(1.0f);
    EXPECT_FALSE(watched);
    EXPECT_EQ(HarborSaveFile::Load(path).buildings.size(), 3u);

    // A paved tile is drawn as a road and vanishes with it.
    ASSERT_TRUE(game.BuildRoad(beside, false));
    EXPECT_EQ(game.Roads()->MeshCount(), 1);
    EXPECT_TRUE(game.Demolish(beside));
    World::EndFrame();
    EXPECT_EQ(game.Roads()->MeshCount(), 0);
}

TEST_F(HarborGameTest, PortersCarryAndTheShipCallsInTheScene) {
    HarborGame::SkipFirstRun = true;
    HarborGame& game = Start();
    HarborSession& session = *game.Session();
    Frames(0.1f);
    EXPECT_EQ(game.CarrierCount(), session.logistics.Total());
    EXPECT_EQ(game.CarrierCount(), 2);

    // A road off the dock and a fishery beside it, with a catch waiting at its door.
    const HexCoord dock = session.DockCoord();
    const std::optional<HexCoord> road = session.layout.FreeNeighbor(dock);
    ASSERT_TRUE(road && game.BuildRoad(road, false));
    std::optional<HexCoord> lot;
    for (int dir = 0; dir < 6 && !lot; ++dir) {
        const HexCoord n = road->Neighbor(dir);
        // An empty Validate result means the lot is allowed. Distance 2 keeps the fishery from
        // touching the dock, so its catch has to travel over the road.
        if (HexCoord::Distance(n, dock) == 2 && !session.build.Validate(*game.catalog->Building("fishery"), n, true))
            lot = n;
    }
    ASSERT_TRUE(lot);
    HarborBuildingState* fishery = game.Build(*game.catalog->Building("fishery"), lot);
    ASSERT_NE(fishery, nullptr);
    // The road grows an arm toward the new building.
    int toLot = 0;
    while (road->Neighbor(toLot) != *lot) ++toLot;
    // Arms holds one flag per direction, indexed like Neighbor, so toLot picks the arm facing the
    // fishery.
    ASSERT_EQ(game.Roads()->Arms(*road).size(), 6u);
    EXPECT_TRUE(game.Roads()->Arms(*road)[static_cast<std::size_t>(toLot)]);
    // Stock is placed by hand so that the porters have a load without waiting for a production
    // cycle.
    fishery->output = 3;
    Frames(0.05f);
    const HarborBuilding* model = game.BuildingModelAt(*lot);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->CrateCount(), 3);

    const int fishBefore = session.save.Goods(HarborGood::Fish);
    bool cargoSeen = false;
    // Twenty seconds, one frame at a time, because cargo is visible only while a porter carries
    // it; the flag stays set once seen.
    for (int i = 0; i < 20 * 60; ++i) {
        Frames(1.0f / 60.0f);
        for (const auto& porter : session.logistics.Porters())
            if (const HarborCarrier* carrier = game.CarrierOf(porter->Id()))
                cargoSeen = cargoSeen || carrier->CargoShown();
    }
    EXPECT_TRUE(cargoSeen);
    // The three reached the dock, and the fishery went on fishing: its door shows what it made since.
    EXPECT_GE(session.save.Goods(HarborGood::Fish), fishBefore + 3);
    // With 4 fish before, the dock alone must hold at least 7, and dock and door together at least
    // 8.
    EXPECT_GT(session.save.Goods(HarborGood::Fish) + fishery->output, fishBefore + 3);
    EXPECT_EQ(model->CrateCount(), fishery->output);
    EXPECT_TRUE(game.Demolish(lot));
    EXPECT_FALSE(game.Roads()->Arms(*road)[static_cast<std::size_t>(toLot)]);

    // The ship is due: it sails in, the captain comes ashore, it trades and in time it sails away again.
    ASSERT_NE(game.Ship(), nullptr);
    HarborShip& ship = *game.Ship();
    HarborNpc* npc = game.Captain();
    ASSERT_NE(npc, nullptr);
    SceneObject& captain = npc->Owner();
    EXPECT_FALSE(captain.ActiveSelf());
    // Zero makes the ship due on the next frames instead of after its usual wait.
    session.save.shipTimer = 0;
    Frames(0.05f);
    EXPECT_EQ(ship.Current(), ShipState::Arriving);
    Frames(ship.SailTime() + 0.5f);
    ASSERT_TRUE(ship.Docked());
    EXPECT_TRUE(captain.ActiveSelf());
    const int gold = session.save.gold;
    EXPECT_TRUE(session.rules.economy.Sell(HarborGood::Fish, 1));
    EXPECT_GT(session.save.gold, gold);
    // The time run past the stay must be shorter than the sail out, or the state would already
    // read Away.
    Frames(session.rules.catalog.shipStay + 0.5f);
    EXPECT_EQ(ship.Current(), ShipState::Leaving);
    EXPECT_FALSE(captain.ActiveSelf());
    Frames(ship.SailTime() + 0.5f);
    EXPECT_EQ(ship.Current(), ShipState::Away);
}

}  // namespace
