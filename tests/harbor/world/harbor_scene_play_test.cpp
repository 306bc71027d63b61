// The harbor scene as the game loads it, with its own catalogue and island, played through its root the way
// the build tool and the panels do.

#include "app/game_scenes.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/expedition/expedition_report.h"
#include "harbor/logistics/harbor_logistics.h"
#include "harbor/save/harbor_save.h"
#include "harbor/story/harbor_quests.h"
#include "harbor/world/harbor_build_rules.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_guide_arrow.h"
#include "harbor/world/harbor_island.h"
#include "harbor/world/harbor_layout.h"
#include "harbor/world/harbor_session.h"
#include "harbor/world/harbor_ship.h"
#include "island/terrain/island_links.h"
#include "island/terrain/island_map.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>

namespace {

constexpr float FrameSeconds = 1.0f / 30.0f;
constexpr int DirectionCount = 6;

class HarborScenePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* before = std::getenv("XDG_DATA_HOME")) keptData = before;
        setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
        World::Clear();
        Time::Reset();
        Resources::Clear();
        FxMaterials::Register();
        FxKit::Reload();
        IslandLinks::Current() = IslandLinks{};
        Random::InitState(3);
        Preferences::LoadFrom(folder / "prefs.json");
        HarborGame::SkipFirstRun = true;
        ExpeditionBridge::Switch = [this](const std::string& caption, std::string_view) {
            launches.push_back(caption);
            return true;
        };
        GameScenes::Register();
    }
    void TearDown() override {
        World::Clear();
        HarborGame::SkipFirstRun = false;
        ExpeditionBridge::Switch = nullptr;
        ExpeditionBridge::RestoreContext({});
        ExpeditionBridge::ClearForWipe();
        IslandLinks::Current() = IslandLinks{};
        if (keptData.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", keptData.c_str(), 1);
    }

    HarborGame& Start() {
        World::LoadSceneNow("Harbor");
        World::RunStarts();
        HarborGame* game = HarborGame::Current();
        if (game == nullptr || game->Session() == nullptr) throw std::runtime_error("the harbor did not start");
        return *game;
    }

    static void Frames(float seconds) {
        for (float t = 0; t < seconds; t += FrameSeconds) WorldFrame(FrameSeconds);
    }

    // Runs frames until the condition holds or the time is up; whether it held.
    template <class Condition>
    static bool FramesUntil(float seconds, Condition done) {
        for (float t = 0; t < seconds && !done(); t += FrameSeconds) Frames(FrameSeconds);
        return done();
    }

    // Any story scene is read to its end, as a player taps through it.
    static void ReadStories(HarborSession& session) {
        for (int line = 0; line < 200 && session.rules.story.ActiveStory() != nullptr; ++line)
            session.rules.story.AdvanceStory();
    }

    // Builds the kind on the nearest lot it may stand on, paving the shortest road to it from the dock. The
    // lot always gets a road beside it: a building next to the dock works without one, but no porter can
    // walk to its door.
    static HarborBuildingState* BuildNear(HarborGame& game, std::string_view id) {
        HarborSession& session = *game.Session();
        const HarborBuildingDef* def = game.catalog->Building(id);
        if (def == nullptr) return nullptr;
        const IslandMap& map = session.island.Map();
        const HexCoord dock = session.DockCoord();
        std::unordered_map<HexCoord, HexCoord> from{{dock, dock}};
        std::deque<HexCoord> queue{dock};
        while (!queue.empty()) {
            const HexCoord at = queue.front();
            queue.pop_front();
            for (int dir = 0; dir < DirectionCount; ++dir) {
                const HexCoord n = at.Neighbor(dir);
                if (from.count(n) > 0 || !map.CanStep(at, n)) continue;
                if (at != dock && !session.build.Validate(*def, n, true)) {
                    for (HexCoord step = at; step != dock; step = from.at(step))
                        if (!session.layout.IsRoad(step) && !game.BuildRoad(step, true)) return nullptr;
                    return game.Build(*def, n);
                }
                if (session.layout.IsRoad(n) || !session.build.ValidateRoad(n)) {
                    from.emplace(n, at);
                    queue.push_back(n);
                }
            }
        }
        return nullptr;
    }

    // Paves free tiles beside the network until it has this many roads.
    static void PaveUpTo(HarborGame& game, std::size_t roads) {
        HarborSession& session = *game.Session();
        for (std::size_t pass = 0; pass < roads && session.layout.Roads().size() < roads; ++pass) {
            const std::vector<HexCoord> now = session.layout.Roads();
            for (HexCoord road : now)
                for (int dir = 0; dir < DirectionCount && session.layout.Roads().size() < roads; ++dir)
                    game.BuildRoad(road.Neighbor(dir), true);
        }
    }

    // Calls the merchant ship in and waits until it lies at the dock.
    static bool CallShip(HarborGame& game) {
        HarborShip* ship = game.Ship();
        if (ship == nullptr) return false;
        HarborSession& session = *game.Session();
        session.save.shipTimer = 0;
        // The rules hear of the berth on the frame after the ship reaches it.
        return FramesUntil(120, [&session] {
            ReadStories(session);
            return session.rules.economy.ShipDocked();
        });
    }

    TempFolder folder;
    std::string keptData;
    std::vector<std::string> launches;
};

}  // namespace

// A player's first hour: the report of the tutorial run pays out, then every quest of the opening chain is
// done by building, carrying, researching, trading and filtering in the real scene.
TEST_F(HarborScenePlayTest, TheReportPaysOutAndTheTenOpeningQuestsComplete) {
    ExpeditionReport report;
    report.nights = 5;
    report.victory = true;
    report.tutorial = true;
    report.wood = 20;
    report.destination = "迷雾礁";
    ExpeditionBridge::Pending = report;
    HarborGame& game = Start();
    HarborSession& session = *game.Session();
    HarborSave& save = session.save;
    EXPECT_EQ(save.expeditions, 1);
    EXPECT_GT(save.techPoints, 0) << "the report pays tech points";
    EXPECT_GT(save.Goods(HarborGood::Wood), 50) << "some of the run's wood is carried home";
    EXPECT_TRUE(launches.empty());

    auto step = [&save] { return save.tutorialStep; };
    auto settle = [&](int reached) {
        return FramesUntil(240, [&] {
            ReadStories(session);
            return step() >= reached;
        });
    };
    const int goldBefore = save.gold;

    // Roads, a lumber camp, a fishery and a house: the first four steps.
    ASSERT_NE(BuildNear(game, "lumber"), nullptr);
    PaveUpTo(game, 3);
    ASSERT_TRUE(settle(1));
    ASSERT_TRUE(settle(2));
    ASSERT_NE(BuildNear(game, "fishery"), nullptr);
    ASSERT_TRUE(settle(3));
    ASSERT_NE(BuildNear(game, "house"), nullptr);
    ASSERT_TRUE(settle(4));

    // The porters carry ten goods to the dock.
    ASSERT_TRUE(settle(5)) << "delivered so far: "
                           << (session.rules.quests.Tutorial() ? session.rules.quests.Tutorial()->progress : -1);

    // Research the cheapest tech the records house offers.
    const HarborTechDef* cheapest = nullptr;
    for (const HarborTechDef& tech : game.catalog->techs)
        if (tech.chapter <= save.chapter && (cheapest == nullptr || tech.cost < cheapest->cost)) cheapest = &tech;
    ASSERT_NE(cheapest, nullptr);
    ASSERT_TRUE(session.rules.Research(*cheapest));
    const int pointsAfterResearch = save.techPoints;
    ASSERT_TRUE(settle(6));

    // Ten goods sold to the merchant ship.
    ASSERT_TRUE(CallShip(game));
    save.AddGoods(HarborGood::Wood, 10);
    int sold = 0;
    for (int g = 0; g < HarborGoodCount && sold < 10; ++g) {
        const HarborGood good = static_cast<HarborGood>(g);
        const int n = std::min(10 - sold, save.Goods(good));
        if (n > 0 && session.rules.economy.Sell(good, n)) sold += n;
    }
    ASSERT_EQ(sold, 10);
    ASSERT_TRUE(settle(7));

    // A depot, a dock filter, and the assignment that needs no residents while none has come home.
    save.AddGoods(HarborGood::Wood, 40);
    save.AddGoods(HarborGood::Stone, 20);
    save.gold += 100;
    ASSERT_NE(BuildNear(game, "depot"), nullptr);
    ASSERT_TRUE(settle(8));
    session.rules.economy.SetDockAccept(HarborGood::Wheat, false);
    ASSERT_TRUE(settle(9));
    ASSERT_TRUE(settle(HarborQuests::ChainLength));
    EXPECT_EQ(session.rules.quests.Tutorial(), nullptr);

    // The depot and the assignment steps pay a tech point each on top of their gold.
    EXPECT_GE(save.techPoints, pointsAfterResearch + 2);
    EXPECT_GT(save.gold, goldBefore);
}

// Wheat from the farm goes to the dock, on to the bakery, back to the dock as bread, into the house, which
// pays its tax, and on board the merchant ship.
TEST_F(HarborScenePlayTest, WheatBecomesBreadThatHousesEatAndTheShipBuys) {
    HarborGame& game = Start();
    HarborSession& session = *game.Session();
    HarborSave& save = session.save;
    save.AddGoods(HarborGood::Wood, 60);
    save.AddGoods(HarborGood::Stone, 20);
    // Only bread feeds the house, so its tax shows that the chain reached it.
    save.AddGoods(HarborGood::Fish, -save.Goods(HarborGood::Fish));
    HarborBuildingState* farm = BuildNear(game, "farm");
    ASSERT_NE(farm, nullptr);
    HarborBuildingState* bakery = BuildNear(game, "bakery");
    ASSERT_NE(bakery, nullptr);
    HarborBuildingState* house = BuildNear(game, "house");
    ASSERT_NE(house, nullptr);
    Frames(0.2f);
    ASSERT_TRUE(bakery->Working()) << bakery->Problem().value_or("");

    ASSERT_TRUE(FramesUntil(180,
                            [&] {
                                ReadStories(session);
                                return bakery->Stock(HarborGood::Wheat) > 0 || bakery->output > 0;
                            }))
        << "wheat reached the bakery " << farm->output << " " << farm->Working() << " " << farm->Problem().value_or("")
        << " dock " << save.Goods(HarborGood::Wheat) << " porters " << session.logistics.Total() << " busy "
        << session.logistics.Busy() << " bakery at " << bakery->Coord().ToString() << " farm at "
        << farm->Coord().ToString() << " dock at " << session.DockCoord().ToString();
    ASSERT_TRUE(FramesUntil(180, [&] {
        ReadStories(session);
        return house->Stock(HarborGood::Bread) > 0;
    })) << "bread reached the house";

    const int gold = save.gold;
    ASSERT_TRUE(FramesUntil(session.rules.catalog.cycleSeconds + 1, [&] {
        ReadStories(session);
        return save.gold > gold;
    })) << "the fed house pays its tax";

    ASSERT_TRUE(FramesUntil(400, [&] {
        ReadStories(session);
        return save.Goods(HarborGood::Bread) >= 3;
    })) << "bread piles up at the dock once the house is full";
    ASSERT_TRUE(CallShip(game));
    const int loaf = save.Goods(HarborGood::Bread);
    const int beforeSale = save.gold;
    ASSERT_TRUE(session.rules.economy.Sell(HarborGood::Bread, loaf));
    EXPECT_EQ(save.exported[static_cast<int>(HarborGood::Bread)], loaf);
    EXPECT_GT(save.gold, beforeSale);
}

namespace {

TEST_F(HarborScenePlayTest, TheGuideArrowHidesDuringTheStoryThenFloatsOverTheDock) {
    HarborGame& game = Start();
    HarborSession& session = *game.Session();
    SceneObject* guide = World::Find("Guide");
    ASSERT_NE(guide, nullptr);
    Frames(0.5f);
    ASSERT_NE(session.rules.story.ActiveStory(), nullptr) << "a new harbor opens with its story";
    SceneObject* arrow = guide->FindDeep("GuideArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->ActiveSelf()) << "hidden while the story plays";

    ReadStories(session);
    Frames(1);
    ASSERT_TRUE(arrow->ActiveSelf()) << "the first quest asks for a road from the dock";
    const std::optional<Vec3> target = game.GuideTarget();
    ASSERT_TRUE(target.has_value());
    const Vec3 dock = game.BuildingModelAt(session.DockCoord())->Owner().Position();
    EXPECT_NEAR(target->x, dock.x, 1e-3f);
    EXPECT_NEAR(target->z, dock.z, 1e-3f);
    EXPECT_NEAR(arrow->Position().x, dock.x, 0.05f) << "it has glided over the dock";
    EXPECT_GT(arrow->Position().y, dock.y + HarborGuideArrow::Height - HarborGuideArrow::Bob - 0.05f);
}

}  // namespace
