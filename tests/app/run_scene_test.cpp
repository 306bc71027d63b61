/*
 * Plays the Graybox scene frame by frame and checks what its systems do together: the starting
 * stock, endless rounds, tower prices, the beacon's flash and light, and a building from placing
 * to demolition. The fixture clears the process state before and after a test, so a test that
 * wants an expedition fills ExpeditionBridge first and loads the scene second. Tests that build go
 * through RisenRun, which starts the run and waits out the island's rise, and then ask PlaceFor
 * for a tile.
 */
#include "app/game_data.h"
#include "app/game_scenes.h"
#include "app/run_scene_fixture.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/rewards/loot.h"
#include "defence/waves/wave_director.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/storage/preferences.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "island/terrain/island_motion.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_fx.h"
#include "presentation/models/building_part_animator.h"
#include "presentation/models/production_pile.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using RunSceneTesting::FrameSeconds;
using RunSceneTesting::Need;

class RunSceneTest : public RunSceneFixture {
protected:
    RunSceneTest() : RunSceneFixture("oranthe_run_scene_test.json") {}
    // Called by Reset after ResetSceneProcess, before and after a test, so neither a checkpoint
    // nor a wood bonus crosses into the next one.
    void ResetMore() override {
        RunCheckpoint::Delete();
        ExpeditionBridge::WoodBonus = 0;
    }
    /// A tile the kind may be built on now and where a producer produces, away from the centre.
    static HexTile& PlaceFor(const BuildingDefinition& def) {
        const HexGrid& grid = Need(HexGrid::Current(), "island");
        // Returns the first match in list order, so two calls for one kind give two tiles only if
        // the first has been built on in between.
        for (HexTile* tile : grid.TileList())
            if (tile->Coord() != HexCoord::Zero && tile->IsLit() && tile->Occupant() == nullptr &&
                def.AllowsTerrain(tile->Terrain()) &&
                (!def.produces || def.ProductionAt(grid.Map(), tile->Coord()) > 0))
                return *tile;
        // Throwing lets callers bind the result to a reference; gtest reports the exception as a
        // failure of the test.
        throw std::runtime_error("no lit tile takes the kind");
    }
};

// With an expedition active the session must be Playing after a single frame, with no StartRun;
// without one the tests have to leave the camp first.
TEST_F(RunSceneTest, TheRunStartsAtOnceAndTheExpeditionsSuppliesJoinTheStartingStock) {
    ExpeditionBridge::Active = true;
    ExpeditionBridge::WoodBonus = 15;
    ExpeditionBridge::VictoryNights = 5;
    World::LoadSceneNow("Graybox");
    Frame();
    const GameSession& session = Need(GameSession::Current(), "session");
    EXPECT_EQ(session.State(), SessionState::Playing);
    EXPECT_EQ(session.victoryNights, 5);
    EXPECT_FALSE(Need(World::FindFirst<DayNightCycle>(), "clock").Halted());
    // Sums over the list, so the expectation holds even if wood is listed in several entries: 20
    // and 10 would give 30, and 45 with the bonus.
    int startingWood = 0;
    for (const ResourceAmount& entry : GameData::Buildings().startingResources)
        if (entry.type == ResourceType::Wood) startingWood += entry.amount;
    EXPECT_EQ(Need(World::FindFirst<ResourceBank>(), "bank").Get(ResourceType::Wood), startingWood + 15)
        << "the build tool's starting stock must not wipe what the session added";

    // The beacon sets its health as it starts, so it and the build tool must start before the session.
    const std::vector<Component*> order = World::FindAll<Component>();
    // Turns a component into its index in FindAll's list, which stands here for the start order:
    // the smaller index started first.
    const auto place = [&](const Component* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    EXPECT_LT(place(World::FindFirst<BuildingPlacer>()), place(GameSession::Current()));
}

TEST_F(RunSceneTest, AnEndlessExpeditionRunsItsWavesInRounds) {
    ExpeditionBridge::Active = true;
    ExpeditionBridge::Endless = true;
    World::LoadSceneNow("Graybox");
    Frame();
    // The endless flag has to travel from the bridge to the session and on to the wave director,
    // whose rounds count from 1.
    EXPECT_TRUE(Need(GameSession::Current(), "session").Endless());
    WaveDirector& waves = Need(World::FindFirst<WaveDirector>(), "wave director");
    EXPECT_TRUE(waves.Endless());
    EXPECT_EQ(Need(waves.Rounds(), "rounds").EndlessRound(), 1);

    // Uses up a legendary drop first, so the zero checked below can only come from the new round
    // and not from a count that never moved.
    Loot::Drop(LootRarity::Legendary, Vec3(0));
    ASSERT_EQ(Loot::LegendaryTonight(), 1);
    // Jumps from round 1 straight to 4, which shows that the loot takes the number passed in and
    // does not merely count up by one.
    waves.BeginEndlessRound(4, false);
    EXPECT_EQ(Loot::Night(), 4) << "each round scales the loot for its own number";
    EXPECT_EQ(Loot::LegendaryTonight(), 0) << "and starts a fresh legendary cap";
}

TEST_F(RunSceneTest, EachStandingTowerMakesTheNextAQuarterDearerAndTheBeaconFlashesACrowdByItself) {
    BuildingPlacer& placer = RisenRun();
    const BuildingDefinition& crossbow = Kind("twr_crossbow");
    placer.Place(crossbow, PlaceFor(crossbow), false);
    placer.Place(crossbow, PlaceFor(crossbow), false);
    // The codex and its answers promise a factor of 1.25 a tower: 10 wood and 4 stone become 16 and 7.
    const std::vector<ResourceAmount> price = placer.CostOf(&crossbow);
    // The loop below indexes both lists with one counter, so a difference in length has to end the
    // test here.
    ASSERT_EQ(price.size(), crossbow.cost.size());
    // Two towers stand, so the factor is 1.25 * 1.25 = 1.5625. Each amount is rounded up by
    // itself: 15.625 becomes 16 and 6.25 becomes 7.
    for (std::size_t i = 0; i < price.size(); ++i)
        EXPECT_EQ(price[i].amount, static_cast<int>(std::ceil(static_cast<float>(crossbow.cost[i].amount) * 1.5625f)));

    CorvaneTower& beacon = Need(CorvaneTower::Current(), "beacon");
    // Enemies that neither walk nor strike keep the crowd where it is put and leave the beacon's
    // health alone.
    EnemyDefinition still;
    still.moveSpeed = 0;
    still.attackDamage = 0;
    // Exactly autoFlashCrowd enemies must be enough. The remainder of i by 3 sets them side by
    // side at x offsets of 0, 0.3 and 0.6.
    for (int i = 0; i < beacon.autoFlashCrowd; ++i) {
        SceneObject& body = World::CreateObject("Crowd");
        body.SetPosition(beacon.BasePosition() + Vec3(0.3f * static_cast<float>(i % 3), 0, 1.5f));
        body.AddComponent<Enemy>().Init(still, HexGrid::Current(), beacon.health.Get(), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    }
    Frame();
    Frame();
    // Nothing in the test fires the flash, so a flash that is no longer ready was spent by the
    // beacon itself.
    EXPECT_FALSE(beacon.FlashReady()) << "a crowd at the foot of the beacon sets off its flash";
}

TEST_F(RunSceneTest, TheBeaconsLightStandsDownOnlyWhileASurvivorIsBeingAssigned) {
    RisenRun();
    SurvivorManager& people = Need(SurvivorManager::Current(), "survivor manager");
    const CorvaneTower& beacon = Need(CorvaneTower::Current(), "beacon");
    // The checks below call through this link, so an unset one must stop the test before the first
    // call.
    ASSERT_TRUE(beacon.links.assigningSurvivor) << "the scene must tell the beacon about assign mode";
    Survivor& worker = people.Spawn("阿青", {}, people.BeachPoint());
    // Asked before assigning starts as well, so a link that answers true all the time fails.
    EXPECT_FALSE(beacon.links.assigningSurvivor());
    people.StartAssign(&worker);
    EXPECT_TRUE(beacon.links.assigningSurvivor()) << "a tap on the map then picks a workplace, not a light point";
    people.CancelAssign();
    EXPECT_FALSE(beacon.links.assigningSurvivor());
}

TEST_F(RunSceneTest, ALumberMillIsRevealedAsItsOwnModelWithItsMotionsAndPile) {
    BuildingPlacer& placer = RisenRun();
    const BuildingDefinition& mill = Kind("bld_lumbermill");
    HexTile& tile = PlaceFor(mill);
    // Goes through Select and TryPlace, where the other tests call Place directly; the session
    // must count this as one build.
    placer.Select(&mill);
    placer.TryPlace(&tile);

    // The cast gives null both for an empty tile and for an occupant of another type, and Need
    // turns either into a failure.
    Building& building = Need(dynamic_cast<Building*>(tile.Occupant()), "placed mill");
    SceneObject& root = building.Owner();
    EXPECT_EQ(Need(GameSession::Current(), "session").Builds(), 1);
    SceneObject& chop = Need(root.FindDeep("Anim_Chop"), "the mill's axe");
    EXPECT_NE(chop.GetComponent<BuildingPartAnimator>(), nullptr);
    EXPECT_NE(Need(root.FindDeep("Anim_Glow"), "a window").GetComponent<BuildingPartAnimator>(), nullptr);
    const BuildingFx& fx = Need(root.GetComponent<BuildingFx>(), "construction effects");
    // No frame has run since the placing, so this sees the reveal at its very beginning.
    EXPECT_TRUE(fx.Revealing());
    EXPECT_EQ(root.LocalScale(), Vec3(1)) << "the reveal shows the model at full size, without the pop";
    EXPECT_GT(fx.Radius(), 0.35f) << "measured at full size";
    const ProductionPile& pile = Need(building.Pile(), "production pile");

    Frames(BuildingFx::BuildTime + 0.1f);
    EXPECT_FALSE(fx.Swapped());
    // A copy of the pose after the reveal, to compare with while the axe moves.
    const Quat rest = chop.LocalRotation();
    bool chopped = false;
    for (float t = 0; t < 1.5f; t += FrameSeconds) {
        Frame();
        // Remembers a change seen in any frame, because a swing may be back at its rest pose when
        // the loop ends.
        chopped = chopped || chop.LocalRotation() != rest;
    }
    EXPECT_TRUE(chopped) << "the axe works while the mill does";
    // Bounds the wait: 3000 frames of 1/30 s are 100 seconds of play, so an idle mill fails the
    // next assertion instead of hanging the test.
    constexpr int MaxFrames = 3000;
    for (int i = 0; i < MaxFrames && building.Progress01() < 0.5f; ++i) Frame();
    ASSERT_GE(building.Progress01(), 0.5f) << "the mill works its first cycle";
    Frames(0.3f);
    EXPECT_GE(pile.Shown(), 3);
}

TEST_F(RunSceneTest, ADemolishedBuildingBlowsApartAndGoes) {
    BuildingPlacer& placer = RisenRun();
    const BuildingDefinition& mill = Kind("bld_lumbermill");
    Building& building = placer.Place(mill, PlaceFor(mill), false);
    // A handle instead of a reference, because the object is destroyed below: Get then answers
    // null, while the building reference must not be used any more.
    const Handle<SceneObject> root(building.Owner());
    Frames(BuildingFx::BuildTime + 0.1f);
    // Clears the shake left from the rise and the construction. Trauma is read right after
    // Demolish, with no frame between, so what it shows comes from the demolition.
    CameraShake::Reset();
    building.Demolish(nullptr);
    EXPECT_GT(CameraShake::Trauma(), 0.0f);
    Frames(1);
    EXPECT_EQ(root.Get(), nullptr);
}

}  // namespace
