/*
 * Runs the game's real run scene frame by frame, saves it, and checks that a reload brings the
 * same run back or leaves its files alone. A test usually calls StartRun, changes the live scene
 * objects, saves with TrySave and passes a record to ResumeFrom; the next Frame then applies it.
 * Pending, RunId, the stored files and the bridge's hooks are static and outlive a scene load, so
 * tests have to set or clear them deliberately. References to scene objects do not outlive a load
 * and are looked up again after it.
 */
#include "app/game_data.h"
#include "app/game_scenes.h"
#include "app/run_scene_fixture.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/defence_catalogs.h"
#include "defence/monsters/enemy.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/loot_drop.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/towers/perk_catalog.h"
#include "defence/towers/perk_def.h"
#include "defence/towers/perk_pick.h"
#include "defence/waves/wave_director.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/storage/json_record.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_placer.h"
#include "island/checkpoint/checkpoint_files.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "island/terrain/island_map.h"
#include "island/terrain/island_motion.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/quality/graphics_quality.h"
#include "source_tree.h"
#include "ui/hud/game_hud_screen.h"
#include "ui/kit/screen_transition.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using RunSceneTesting::FrameSeconds;
using RunSceneTesting::Need;

// The run scene as the game builds it, saved, read back and resumed in a fresh load of the scene, as the
// harbor's continue does after the curtain.
class RunCheckpointSceneTest : public RunSceneFixture {
protected:
    RunCheckpointSceneTest() : RunSceneFixture("oranthe_checkpoint_scene_test.json") {}
    // Tests here overwrite the stored files and put lambdas into Switch that capture their own
    // locals by reference. Clearing both keeps a finished test's files and dangling captures out
    // of the next one.
    void ResetMore() override {
        CheckpointFiles::Clear();
        ExpeditionBridge::Switch = {};
    }
    /// A fresh run, its island risen and its first save taken.
    static void StartRun() {
        World::LoadSceneNow("Graybox");
        Frame();
        // The session belongs to the scene just loaded, so it can be looked up only after the
        // load. The wait at the end covers the whole rise plus 0.2 s, and tests rely on the first
        // save being on disk when this returns.
        Need(GameSession::Current(), "session").StartRun();
        Frame();
        Frames(Need(IslandMotion::Current(), "island motion").RiseDuration() + 0.2f);
    }
    /// The resume of the harbor's continue, without its curtain: the record pending, the hand-off restored
    /// and the run scene loaded afresh.
    static void ResumeFrom(const RunSave& record) {
        // The pending record and the bridge's context are both set before the load, so that the
        // new scene starts with them in place. No frame is run here: the caller runs it, which
        // leaves room to wire the new checkpoint's links before the record is applied.
        RunCheckpoint::Pending = record;
        ExpeditionBridge::RestoreContext({record.fromHarbor, record.destination, record.endless, record.tutorial,
                                          record.target, record.gunnery, record.craft});
        World::LoadSceneNow("Graybox");
    }
    /// A lit, free tile away from the centre where the kind may stand, skipping the ones given.
    static HexTile& PlaceFor(const BuildingDefinition& def) {
        const HexGrid& grid = Need(HexGrid::Current(), "island");
        // The first match in the grid's own order wins. Placing a building fills its tile's
        // occupant, so a later call passes over that tile and two buildings in one test get
        // different places. Having no match throws, which ends the test with a message instead of
        // handing out a null.
        for (HexTile* tile : grid.TileList())
            if (tile->Coord() != HexCoord::Zero && tile->IsLit() && tile->Occupant() == nullptr &&
                def.AllowsTerrain(tile->Terrain()))
                return *tile;
        throw std::runtime_error("no lit tile takes the kind");
    }
    // Null stands for three cases: no tile at the coordinate, an empty tile, or an occupant that
    // is not a Building. The lookup goes through the current grid, so after a resume it finds the
    // restored building and not the one that was placed before.
    static Building* BuildingAt(HexCoord coord) {
        const HexTile* tile = Need(HexGrid::Current(), "island").TryGetTile(coord);
        return tile != nullptr ? dynamic_cast<Building*>(tile->Occupant()) : nullptr;
    }
    // Parses the main file directly instead of going through RunCheckpoint::Read, which may fall
    // back to the backup. What a test sees here is therefore the main file's own content.
    static RunSave OnDisk() {
        RunSave save;
        JsonRecord::FromText(SaveStore::Read(RunCheckpoint::PathName()), save);
        return save;
    }
};

TEST_F(RunCheckpointSceneTest, TheFirstSaveIsItsOwnBackupAndTheNextMovesItThere) {
    StartRun();
    ASSERT_TRUE(SaveStore::Exists(RunCheckpoint::PathName())) << "a fresh run writes day 1 at its first safe moment";
    const std::string first = SaveStore::Read(RunCheckpoint::PathName());
    // There is no older save to keep yet, so the backup holds the same text. A main file damaged
    // on day 1 then still has something to fall back on.
    EXPECT_EQ(SaveStore::Read(RunCheckpoint::BackupPath()), first);
    EXPECT_EQ(OnDisk().id, RunCheckpoint::RunId);
    EXPECT_EQ(OnDisk().seed, Need(HexGrid::Current(), "island").Seed());
    EXPECT_FALSE(RunCheckpoint::Requested());

    // The extra wood makes the second save differ from the first. Without a change both files
    // could hold equal text, and the comparisons below could not tell whether the old save had
    // moved to the backup.
    Need(World::FindFirst<ResourceBank>(), "bank").Add(ResourceType::Wood, 7);
    ASSERT_TRUE(RunCheckpoint::TrySave());
    EXPECT_EQ(SaveStore::Read(RunCheckpoint::BackupPath()), first);
    EXPECT_NE(SaveStore::Read(RunCheckpoint::PathName()), first);
    EXPECT_EQ(RunCheckpoint::Available(), OnDisk()) << "a save replaces the remembered record";
}

TEST_F(RunCheckpointSceneTest, AMainFileCutOffByACrashResumesTheRunFromItsBackup) {
    StartRun();
    ResourceBank& bank = Need(World::FindFirst<ResourceBank>(), "bank");
    // Two saves are needed to tell the files apart. The first holds keptWood; the second holds
    // keptWood + 25 and pushes the first into the backup. Once the main file is cut, a resume that
    // shows keptWood can only have used the backup.
    bank.Add(ResourceType::Wood, 30);
    ASSERT_TRUE(RunCheckpoint::TrySave());
    const int keptWood = bank.Get(ResourceType::Wood);
    bank.Add(ResourceType::Wood, 25);
    ASSERT_TRUE(RunCheckpoint::TrySave());
    const std::string main = SaveStore::Read(RunCheckpoint::PathName());
    // Two thirds of the text leaves the JSON object unclosed, so it cannot be parsed at all, as
    // after a write that was interrupted. The backup is not touched.
    CheckpointFiles::Put(RunCheckpoint::PathName(), main.substr(0, main.size() * 2 / 3));
    std::vector<std::string> warnings;
    // The listener gets a view of the line, so each warning is copied into a string of its own.
    // The vector is captured by reference, which is why the listener is taken off again within the
    // test.
    Log::SetListener([&warnings](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });

    // The harbor's continue, curtain and all, as a new start of the game would run it.
    RunCheckpoint::Pending.reset();
    ASSERT_TRUE(RunCheckpoint::Resume());
    // Resume changes the scene behind the curtain, so the frames have to cover the curtain's whole
    // time, with 0.2 s to spare, before the new scene's objects are looked up.
    Frames(ScreenTransition::TotalTime + 0.2f);
    Log::SetListener({});
    ASSERT_FALSE(RunCheckpoint::Pending) << "the record was carried into the new scene and applied";
    ASSERT_FALSE(GameHUD::Shouts().empty());
    EXPECT_EQ(GameHUD::Shouts().back().text, "已恢复探险");
    EXPECT_EQ(Need(World::FindFirst<ResourceBank>(), "bank").Get(ResourceType::Wood), keptWood)
        << "the run goes on from the save before the cut-off one";
    ASSERT_FALSE(warnings.empty());
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The reason given after the colon is left open.
    EXPECT_EQ(warnings.front().rfind("读取探险检查点失败：", 0), 0u);
}

TEST_F(RunCheckpointSceneTest, NoSaveIsTakenWhileTheRunIsNotSafe) {
    // One way to make a safe run unsafe. With endsRun set, the file is expected to be gone
    // afterwards; otherwise it has to hold the same text as before.
    struct Case {
        const char* what;
        std::function<void()> makeUnsafe;
        bool endsRun = false;
    };
    const std::vector<Case> unsafe{
        {"a record is pending", [] { RunCheckpoint::Pending = CheckpointFiles::Record(); }},
        {"a monster is about",
         [] {
             const DefenceCatalogs& night = GameData::Defence();
             Need(World::FindFirst<WaveDirector>(), "waves").Spawn(*night.monsters.Kinds().front(), 0, false);
         }},
        {"loot lies on the ground", [] { LootDrop::Spawn(LootRarity::Common, Vec3(2, 0.5f, 2), 5); }},
        {"the dawn chest is open", [] { Need(World::FindFirst<DawnChest>(), "chest").Open(); }},
        {"a building is upgrading",
         [] {
             BuildingPlacer& placer = Need(World::FindFirst<BuildingPlacer>(), "build tool");
             const BuildingDefinition& house = Kind("bld_house");
             placer.Place(house, PlaceFor(house), false).StartUpgrade(30, {});
         }},
        {"the beacon is upgrading",
         [] {
             Need(World::FindFirst<ResourceBank>(), "bank").Add(ResourceType::Wood, 999);
             Need(World::FindFirst<ResourceBank>(), "bank").Add(ResourceType::Stone, 999);
             Need(World::FindFirst<ResourceBank>(), "bank").Add(ResourceType::Oil, 999);
             // ASSERT_TRUE returns from this lambda only. A refused upgrade is recorded as a
             // failure, but the loop below still goes on with the case. The bank is filled first
             // so that the upgrade is not refused for lack of stock.
             ASSERT_TRUE(Need(UpgradeManager::Current(), "upgrades").TryUpgradeCorvane());
         }},
        {"the run is over", [] { Need(GameSession::Current(), "session").Withdraw(); }, true},
    };
    for (const auto& [what, makeUnsafe, endsRun] : unsafe) {
        // Every case loads the scene afresh, so the monster, loot or upgrade of the case before is
        // gone. The Safe check that follows shows that the case's own action is what makes the run
        // unsafe.
        StartRun();
        ASSERT_TRUE(RunCheckpoint::Safe()) << what;
        const std::string before =
            SaveStore::Exists(RunCheckpoint::PathName()) ? SaveStore::Read(RunCheckpoint::PathName()) : "";
        makeUnsafe();
        // With a request standing, the refusal below comes from the state of the run and not from
        // nobody having asked for a save.
        RunCheckpoint::Request();
        EXPECT_FALSE(RunCheckpoint::Safe()) << what;
        EXPECT_FALSE(RunCheckpoint::TrySave()) << what;
        // TrySave has been refused when called directly. This frame also gives the checkpoint's
        // own update the chance to serve the standing request, and it must not take it.
        Frame();
        const std::string after =
            SaveStore::Exists(RunCheckpoint::PathName()) ? SaveStore::Read(RunCheckpoint::PathName()) : "";
        // The run's end deletes the files before anything else, and the request after it is never written.
        EXPECT_EQ(after, endsRun ? "" : before) << what << ": nothing is written";
        // The first case leaves a record pending. If it stayed, the next StartRun would load a
        // scene with a resume waiting in it, and its Safe check would fail.
        RunCheckpoint::Pending.reset();
    }
}

TEST_F(RunCheckpointSceneTest, ANightIsSavedOnlyBeforeItsFirstSpawn) {
    StartRun();
    DayNightCycle& clock = Need(World::FindFirst<DayNightCycle>(), "clock");
    // Dusk falls inside a frame, as the N key makes it fall, before the waves' update of that frame.
    Time::Advance(FrameSeconds);
    // The frame is stepped by hand because SkipPhase has to land between the starts and the
    // updates, a place that a call made before or after Frame cannot reach.
    World::RunStarts();
    clock.SkipPhase();
    World::RunUpdates();
    World::RunLateUpdates();
    World::EndFrame();
    ASSERT_EQ(clock.Phase(), DayPhase::Night);
    EXPECT_EQ(OnDisk().phase, 1) << "dusk asks for a save, taken before the first monster comes";

    // A dusk from the HUD's skip button falls after the frame's updates, and is kept all the same.
    StartRun();
    // Here the phase changes between two frames, so the updates of the next frame are the first to
    // see the night. The save has to win against the first spawn in that order too.
    Need(World::FindFirst<DayNightCycle>(), "clock").SkipPhase();
    Frames(0.5f);
    // Monsters on the field mean that the spawning has begun, and from then on a save is refused.
    // A night record found on disk must therefore have been written before them.
    ASSERT_FALSE(Enemy::Active().empty());
    EXPECT_EQ(OnDisk().phase, 1) << "a night begun by the skip button is saved before its first spawn";
    while (Enemy::Active().empty()) Frame();
    // The loop walks a copy, so it does not depend on the active list staying unchanged while its
    // monsters are destroyed. The frame after it lets the removals take effect before the list is
    // checked.
    for (Enemy* monster : std::vector<Enemy*>(Enemy::Active())) World::Destroy(monster->Owner());
    Frame();
    ASSERT_TRUE(Enemy::Active().empty());
    RunCheckpoint::Request();
    EXPECT_FALSE(RunCheckpoint::TrySave()) << "the field is clear, but the night has begun";
    // A refused save does not use up the request. It stays open, to be served at the next safe
    // moment.
    EXPECT_TRUE(RunCheckpoint::Requested());
}

// The record saved again straight after a resume, with what is allowed to move blanked on both sides.
void ExpectSameRunApartFromTimers(RunSave again, RunSave expected) {
    // Both records were passed by value, so the blanking changes local copies and the callers'
    // records stay whole. Time passes between the two saves, which moves the clock, the flash and
    // each building's production, and random draws move the generator.
    for (RunSave* s : {&again, &expected}) {
        s->randomState.clear();
        s->remaining = 0;
        s->flash = 0;
        for (RunBuildingSave& b : s->buildings) b.production = 0;
    }
    // Comparing texts instead of records makes a mismatch print as readable JSON. The order of the
    // buildings, residents and relics counts as well.
    EXPECT_EQ(again.ToText(), expected.ToText());
}

TEST_F(RunCheckpointSceneTest, ASavedRunComesBackWithItsBuildingsStockClockBeaconAndRelics) {
    StartRun();
    BuildingPlacer& placer = Need(World::FindFirst<BuildingPlacer>(), "build tool");
    const BuildingDefinition& mill = Kind("bld_lumbermill");
    const BuildingDefinition& house = Kind("bld_house");
    Building& first = placer.Place(mill, PlaceFor(mill), false);
    Building& second = placer.Place(house, PlaceFor(house), false);
    first.RestoreLevel(3, 1.5f);
    // The mill is left below full health on purpose: a restore that rebuilt it at its maximum
    // would fail the check against millHp.
    Need(first.HealthOf(), "health").Damage(5);
    Frames(1.5f);
    ResourceBank& bank = Need(World::FindFirst<ResourceBank>(), "bank");
    // The stock is set after the frames above, in which the working mill may add wood. No frame
    // runs between here and the save, so exactly 41, 17, 9 and 3 are written, and the clock set
    // next is saved at 50 for the same reason.
    bank.SetAll(std::vector<ResourceAmount>{
        {ResourceType::Wood, 41}, {ResourceType::Stone, 17}, {ResourceType::Food, 9}, {ResourceType::Oil, 3}});
    DayNightCycle& clock = Need(World::FindFirst<DayNightCycle>(), "clock");
    clock.RestoreRun(4, DayPhase::Day, 50);
    CorvaneTower& beacon = Need(CorvaneTower::Current(), "beacon");
    beacon.SetLevel(2);
    RelicInventory& relics = Need(RelicInventory::Current(), "relics");
    const RelicDefinition& relic = GameData::Defence().relics.relics.front();
    relics.Add(relic, true);
    Need(beacon.health.Get(), "beacon health").Damage(40);
    Need(GameSession::Current(), "session").RecordKill();

    ASSERT_TRUE(RunCheckpoint::TrySave());
    const RunSave saved = OnDisk();
    ASSERT_EQ(saved.buildings.size(), 2u);
    // Everything the checks need is copied out now. After the resume, first, second, beacon and
    // the other references point at objects of the scene that was replaced.
    const HexCoord millAt = Need(first.Tile(), "tile").Coord();
    const HexCoord houseAt = Need(second.Tile(), "tile").Coord();
    // Index 0 is the mill because it was placed first; the test relies on the buildings being
    // saved in that order.
    const float millYaw = saved.buildings[0].yaw;
    const float millHp = Need(first.HealthOf(), "health").Current();
    const float beaconHp = Need(beacon.health.Get(), "beacon health").Current();
    const float beaconMax = Need(beacon.health.Get(), "beacon health").maxHealth;

    ResumeFrom(*RunCheckpoint::Read());
    Frame();
    EXPECT_FALSE(RunCheckpoint::Pending) << "applied in the first late update";
    // A failed restore leaves the time scale at 0, so a scale of 1 shows that the run is really
    // going again.
    EXPECT_EQ(Time::Scale(), 1.0f);
    const DayNightCycle& restoredClock = Need(World::FindFirst<DayNightCycle>(), "clock");
    EXPECT_EQ(restoredClock.Day(), 4);
    EXPECT_EQ(restoredClock.Phase(), DayPhase::Day);
    EXPECT_FALSE(restoredClock.Halted());
    // The frame that applied the record may already have taken its share of the 50 seconds, hence
    // the tolerance of 0.2.
    EXPECT_NEAR(restoredClock.TimeRemaining(), 50, 0.2f);
    EXPECT_EQ(Need(HexGrid::Current(), "island").Seed(), saved.seed);
    const ResourceBank& restoredBank = Need(World::FindFirst<ResourceBank>(), "bank");
    EXPECT_EQ(restoredBank.Get(ResourceType::Wood), 41);
    EXPECT_EQ(restoredBank.Get(ResourceType::Oil), 3);
    const CorvaneTower& restoredBeacon = Need(CorvaneTower::Current(), "beacon");
    EXPECT_EQ(restoredBeacon.Level(), 2);
    EXPECT_FLOAT_EQ(Need(restoredBeacon.health.Get(), "beacon health").Current(), beaconHp);
    // The maximum is compared too, because the right current health over a wrong maximum would
    // otherwise pass unnoticed.
    EXPECT_FLOAT_EQ(Need(restoredBeacon.health.Get(), "beacon health").maxHealth, beaconMax);
    ASSERT_EQ(Need(RelicInventory::Current(), "relics").Owned().size(), 1u);
    EXPECT_EQ(Need(Need(RelicInventory::Current(), "relics").Owned().front(), "relic").id, relic.id);
    const GameSession& session = Need(GameSession::Current(), "session");
    EXPECT_EQ(session.Kills(), 1);
    // The two placements counted as two builds before the save. If putting the buildings back
    // counted them again, this would be 4.
    EXPECT_EQ(session.Builds(), 2);

    const Building& restoredMill = Need(BuildingAt(millAt), "restored mill");
    EXPECT_EQ(Need(restoredMill.Definition(), "definition").id, "bld_lumbermill");
    EXPECT_EQ(restoredMill.Level(), 3);
    EXPECT_FLOAT_EQ(Need(restoredMill.HealthOf(), "health").Current(), millHp);
    EXPECT_EQ(Need(Need(BuildingAt(houseAt), "restored house").Definition(), "definition").id, "bld_house");
    ASSERT_FALSE(GameHUD::Shouts().empty());
    EXPECT_EQ(GameHUD::Shouts().back().text, "已恢复探险");
    // The HUD gets one more frame after the restoring one before its banner is read.
    Frame();
    EXPECT_EQ(Need(World::FindFirst<GameHudScreen>(), "HUD").Banner().Title(), "第 4 天")
        << "the day's banner waits for the restore";

    // The island rises with the buildings on it, and each ends standing on its tile, turned as saved.
    Frames(Need(IslandMotion::Current(), "island motion").RiseDuration() + 0.5f);
    const SceneObject& model = restoredMill.Owner();
    EXPECT_NEAR(model.Position().y, Need(restoredMill.Tile(), "tile").TopHeight(), 0.05f);
    // The check above compares the model only with its own tile, and would also hold if both had
    // stayed under water. This one shows that they really came up.
    EXPECT_GT(model.Position().y, IslandMap::SeaLevel);
    // Euler angles may come back negative. Adding 360 before the remainder maps -90 to 270 and
    // leaves 30 at 30, so the angle can be compared with a saved yaw between 0 and 360.
    EXPECT_NEAR(std::fmod(model.LocalEuler().y + 360.0f, 360.0f), millYaw, 0.5f);

    // Saved again straight away, the run is the same but for its timers and the generator.
    ASSERT_TRUE(RunCheckpoint::TrySave());
    ExpectSameRunApartFromTimers(OnDisk(), saved);
}

TEST_F(RunCheckpointSceneTest, AFullRunWaitsForItsUpgradeAndComesBackTheSameInEveryMode) {
    struct Mode {
        const char* name;
        bool endless;
        bool tutorial;
    };
    for (const Mode mode :
         {Mode{"normal", false, false}, Mode{"endless", true, false}, Mode{"tutorial", false, true}}) {
        SCOPED_TRACE(mode.name);
        // The context takes its values in the order used by ResumeFrom. It is set before StartRun,
        // whose scene load then begins the run in the mode under test.
        ExpeditionBridge::RestoreContext({true, "灰礁", mode.endless, mode.tutorial, 4, 0.1f, 0.05f});
        StartRun();
        BuildingPlacer& placer = Need(World::FindFirst<BuildingPlacer>(), "build tool");
        const BuildingDefinition& crossbow = Kind("twr_crossbow");
        const BuildingDefinition& mill = Kind("bld_lumbermill");
        // The tower is placed before the mill, and below it is read back as the first saved
        // building. In the same way the employed survivor is spawned first and read back as
        // residents[0].
        Building& tower = placer.Place(crossbow, PlaceFor(crossbow), false);
        Building& lumber = placer.Place(mill, PlaceFor(mill), false);
        RelicInventory& relics = Need(RelicInventory::Current(), "relics");
        relics.Add(GameData::Defence().relics.relics.front(), false);
        SurvivorManager& people = Need(World::FindFirst<SurvivorManager>(), "survivors");
        Survivor& worker = people.Spawn("阿岚", {GameData::Survivors().traits.front()}, lumber.Owner().Position());
        people.Assign(&worker, &lumber);
        people.Spawn("小舟", {}, lumber.Owner().Position());

        // The tower's upgrade runs for a while and ends in a perk choice; a save asked for meanwhile waits.
        UpgradeManager& upgrades = Need(UpgradeManager::Current(), "upgrades");
        ASSERT_TRUE(upgrades.FreeUpgrade(&tower));
        const std::string before = SaveStore::Read(RunCheckpoint::PathName());
        RunCheckpoint::Request();
        Frames(0.5f);
        EXPECT_EQ(SaveStore::Read(RunCheckpoint::PathName()), before) << "nothing is written during the upgrade";
        // The upgrade's length is not written down here, so the loop runs until the choice
        // appears. The limit of 2000 frames turns an upgrade that never ends into a failed
        // assertion instead of a hanging test.
        for (int frame = 0; frame < 2000 && !upgrades.Choice(); ++frame) Frame();
        ASSERT_TRUE(upgrades.Choice()) << "the upgrade ends in a perk choice";
        // The request made at the start of the upgrade is still open while the choice is waiting,
        // so an unanswered choice holds back the save as the upgrade itself did.
        EXPECT_TRUE(RunCheckpoint::Requested());
        upgrades.Choose(0);
        // TrySave is not called here. The checkpoint has to serve the old request by itself in
        // these frames, once the choice no longer blocks it.
        Frames(0.5f);
        ASSERT_FALSE(RunCheckpoint::Requested()) << "written once the choice is taken";
        const RunSave saved = OnDisk();
        EXPECT_EQ(saved.endless, mode.endless);
        EXPECT_EQ(saved.tutorial, mode.tutorial);
        // Both sides are booleans: the tutorial run must have a step saved, and the other two
        // modes must have none.
        EXPECT_EQ(saved.tutorialStep.empty(), !mode.tutorial);
        EXPECT_EQ(saved.relics.size(), 1u);
        ASSERT_EQ(saved.residents.size(), 2u);
        EXPECT_TRUE(saved.residents[0].employed);
        const RunBuildingSave& savedTower = saved.buildings.front();
        EXPECT_EQ(savedTower.level, 2);
        EXPECT_EQ(savedTower.perks.size(), 1u);

        // A new start of the game: nothing of this run is left in memory but the file.
        const std::optional<RunSave> onDisk = RunCheckpoint::Read();
        ASSERT_TRUE(onDisk);
        ResumeFrom(*onDisk);
        Frame();
        ASSERT_FALSE(RunCheckpoint::Pending);
        ASSERT_TRUE(RunCheckpoint::TrySave());
        // The resumed run has written the main file again, so OnDisk now gives the second save.
        // Comparing it with the first covers fields that are not checked one by one above, such as
        // the workers' jobs.
        ExpectSameRunApartFromTimers(OnDisk(), saved);
    }
}

TEST_F(RunCheckpointSceneTest, TheKeptFilesOfEarlierVersionsStillPutTheirRunsBack) {
    // Written by the game: a run with an upgraded tower and its perk, a relic and a worker at the mill; and a
    // tutorial run left at the start of its first night.
    for (const char* name : {"run_checkpoint_full.json", "run_checkpoint_tutorial_night.json"}) {
        SCOPED_TRACE(name);
        // The kept file goes into the store under the live path, so it passes through the same
        // reading as a save the game has just written.
        CheckpointFiles::Put(RunCheckpoint::PathName(),
                             SaveStore::Read(SourceTree() / "tests" / "play" / "island" / name));
        const std::optional<RunSave> kept = RunCheckpoint::Read();
        ASSERT_TRUE(kept);
        // ResumeFrom goes around RunCheckpoint::Resume, so the id is set by hand. A save is
        // written under RunId, and the final comparison would fail if that were not the kept
        // record's id.
        RunCheckpoint::RunId = kept->id;
        ResumeFrom(*kept);
        Frame();
        ASSERT_FALSE(RunCheckpoint::Pending);
        ASSERT_EQ(GameHUD::Shouts().back().text, "已恢复探险") << "put back whole";
        Frame();
        EXPECT_EQ(Need(World::FindFirst<GameHudScreen>(), "HUD").Banner().Title(), RunCheckpoint::Description(kept))
            << "the banner greets the day or night the run is resumed in";
        for (const RunBuildingSave& b : kept->buildings) {
            const Building& standing = Need(BuildingAt(b.coord), "a kept building");
            EXPECT_EQ(standing.Level(), b.level);
        }
        EXPECT_EQ(Need(RelicInventory::Current(), "relics").Owned().size(), kept->relics.size());
        // For the tutorial night this succeeds only because its first monster has not come in the
        // two frames since the resume; after that a night is no longer saved.
        ASSERT_TRUE(RunCheckpoint::TrySave());
        ExpectSameRunApartFromTimers(OnDisk(), *kept);
    }
}

TEST_F(RunCheckpointSceneTest, TowerPerksAndSurvivorsGoThroughTheirLinksInTheirOrder) {
    // Stand-ins for the towers and the survivor manager, which keep what the checkpoint hands them.
    std::vector<PerkPick> taken;
    std::vector<std::pair<std::string, Building*>> spawned;
    std::vector<std::vector<std::string>> spawnedTraits;
    // The links belong to one checkpoint object, and each scene load makes a new one. They are
    // therefore wired again after every resume, before the frame in which the restore calls them.
    const auto wire = [&](RunCheckpoint& checkpoint) {
        // A single list serves whichever building is asked about, both for saving and for
        // restoring. That is enough because this test places just one building.
        checkpoint.links.towerPerks = [&](const Building&) { return taken; };
        checkpoint.links.addPerk = [&](Building&, const PerkPick& pick) { taken.push_back(pick); };
        checkpoint.links.lastArrivalDay = [] { return std::optional<int>(3); };
        checkpoint.links.setLastArrivalDay = [](int) {};
        checkpoint.links.spawnResident = [&](const RunResidentSave& r, std::vector<TraitDefinition> traits, Vec3,
                                             Building* job) {
            spawned.emplace_back(r.name, job);
            std::vector<std::string> ids;
            for (const TraitDefinition& t : traits) ids.push_back(t.id);
            spawnedTraits.push_back(ids);
        };
    };
    std::vector<const PerkDef*> crossbowPerks;
    for (const PerkDef& perk : GameData::Defence().perks.perks)
        if (perk.tower == Kind("twr_crossbow").tower) crossbowPerks.push_back(&perk);
    // With fewer than two different perks, a kept order could not be told from a swapped one.
    ASSERT_GE(crossbowPerks.size(), 2u);
    const std::string trait = GameData::Survivors().traits.front().id;

    StartRun();
    wire(Need(RunCheckpoint::Current(), "checkpoint"));
    BuildingPlacer& placer = Need(World::FindFirst<BuildingPlacer>(), "build tool");
    const BuildingDefinition& crossbow = Kind("twr_crossbow");
    const HexCoord towerAt = Need(placer.Place(crossbow, PlaceFor(crossbow), false).Tile(), "tile").Coord();
    // The perks are given against their catalog order, [1] before [0], and with different tiers. A
    // restore that sorted them or followed the catalog would be caught.
    taken = {{crossbowPerks[1], PerkTier::Rainbow}, {crossbowPerks[0], PerkTier::Silver}};
    // The first resident works on the tower's tile. The second names (3, 3), where this run has no
    // building, so looking up its workplace must give nullptr without losing the resident.
    RunCheckpoint::Current()->links.residents = [&] {
        return std::vector<RunResidentSave>{{"阿岚", {trait}, true, true, 2, towerAt},
                                            {"小舟", {}, false, true, 0, {3, 3}}};
    };
    ASSERT_TRUE(RunCheckpoint::TrySave());
    const RunSave saved = OnDisk();
    EXPECT_EQ(saved.arrivalDay, 3);
    ASSERT_EQ(saved.buildings.front().perks.size(), 2u);
    EXPECT_EQ(saved.buildings.front().perks[0].name, crossbowPerks[1]->name);

    // The list still holds the perks that were saved. Emptying it means that whatever it holds
    // after the resume has come through addPerk.
    taken.clear();
    ResumeFrom(saved);
    wire(Need(RunCheckpoint::Current(), "checkpoint"));
    Frame();
    ASSERT_FALSE(RunCheckpoint::Pending);
    ASSERT_EQ(taken.size(), 2u);
    // The record keeps a perk by name, while the pick points to its definition. Equal pointers
    // show that the name was resolved to the catalog's own entry.
    EXPECT_EQ(taken[0].def, crossbowPerks[1]);
    EXPECT_EQ(taken[0].tier, PerkTier::Rainbow);
    EXPECT_EQ(taken[1].def, crossbowPerks[0]);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].second, BuildingAt(towerAt)) << "back at work in its tower";
    EXPECT_EQ(spawnedTraits[0], std::vector<std::string>{trait});
    EXPECT_EQ(spawned[1].second, nullptr) << "its workplace is gone, so it comes back out of work";

    // A perk or trait this game no longer has fails the restore, naming the perk.
    RunSave gone = saved;
    // Just one name is changed, so the single expected error has one possible cause. The message
    // has to carry that name.
    gone.buildings.front().perks.front().name = "失传的强化";
    std::vector<std::string> errors;
    Log::SetListener([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    ResumeFrom(gone);
    wire(Need(RunCheckpoint::Current(), "checkpoint"));
    Frame();
    Log::SetListener({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "恢复探险失败，保留原存档：强化不存在：失传的强化");
}

TEST_F(RunCheckpointSceneTest, ARunLeftForTheHarborStandsStillAndWritesNothingBehindTheCurtain) {
    StartRun();
    ASSERT_TRUE(RunCheckpoint::TrySave());
    const std::string kept = SaveStore::Read(RunCheckpoint::PathName());
    std::vector<std::string> switches;
    // This stands in for the curtain: it notes the request and accepts it, but loads nothing. The
    // old scene stays alive, so the clock and the files can still be examined after the run has
    // been left.
    ExpeditionBridge::Switch = [&switches](std::string caption, std::string_view scene) {
        switches.push_back(caption + " -> " + std::string(scene));
        return true;
    };
    const DayNightCycle& clock = Need(World::FindFirst<DayNightCycle>(), "clock");
    const float remaining = clock.TimeRemaining();

    ASSERT_TRUE(RunCheckpoint::Leave());
    ASSERT_EQ(switches, std::vector<std::string>{"暂别礁岛 · 进度已保留 -> Harbor"});
    // The curtain takes a while to close; a request made meanwhile, say by a dusk, finds the run gone.
    RunCheckpoint::Request();
    Frames(ScreenTransition::CloseTime);
    EXPECT_EQ(Time::Scale(), 0.0f);
    // The two floats are compared exactly because at time scale 0 nothing at all may be taken off
    // the clock.
    EXPECT_EQ(clock.TimeRemaining(), remaining) << "the day does not run on";
    EXPECT_FALSE(RunCheckpoint::TrySave());
    EXPECT_EQ(SaveStore::Read(RunCheckpoint::PathName()), kept) << "no checkpoint without its expedition";
}

TEST_F(RunCheckpointSceneTest, ARecordThatCannotBePutBackFreezesTheRunAndReturnsToTheHarborWithItsFilesKept) {
    StartRun();
    ASSERT_TRUE(RunCheckpoint::TrySave());
    RunSave record = OnDisk();
    record.relics = {"rel_no_longer_made"};
    // The file gets the same impossible relic as the record. The failed restore can then be
    // checked for leaving exactly this text behind, neither deleted nor written over.
    CheckpointFiles::Put(RunCheckpoint::PathName(), record.ToText());
    const std::string onDisk = SaveStore::Read(RunCheckpoint::PathName());
    std::vector<std::string> errors;
    Log::SetListener([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    std::vector<std::string> switches;
    bool curtainBusy = true;
    // Returning false tells the checkpoint that the switch was refused because another curtain is
    // running. It has to ask again in a later frame, which the test allows by clearing
    // curtainBusy.
    ExpeditionBridge::Switch = [&](std::string caption, std::string_view scene) {
        if (curtainBusy) return false;
        switches.push_back(caption + " -> " + std::string(scene));
        return true;
    };

    ResumeFrom(*RunCheckpoint::Read());
    Frame();
    Log::SetListener({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "恢复探险失败，保留原存档：遗物不存在：rel_no_longer_made");
    // The record is given up even though it failed, so the same restore is not tried again in
    // every frame.
    EXPECT_FALSE(RunCheckpoint::Pending);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(Need(World::FindFirst<DayNightCycle>(), "clock").Halted());
    Frame();
    EXPECT_TRUE(switches.empty()) << "it waits for the running curtain";

    curtainBusy = false;
    // An open request at the moment of leaving is the likeliest way to overwrite the kept file
    // with a half-restored run. The file comparison at the end shows that it is not served.
    RunCheckpoint::Request();
    Frame();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches.front(), "暂别礁岛 · 进度已保留 -> Harbor");
    EXPECT_EQ(Time::Scale(), 0.0f) << "nothing plays on behind the closing curtain";
    Frames(1);
    // The checkpoint asks in every frame until it is accepted, and must stop then. Further frames
    // would otherwise add more switches.
    EXPECT_EQ(switches.size(), 1u);
    EXPECT_EQ(SaveStore::Read(RunCheckpoint::PathName()), onDisk) << "the files are not touched";
    // An unreadable file would give a default record without relics, so this comparison fails in
    // that case too.
    EXPECT_EQ(RunCheckpoint::Read().value_or(RunSave{}).relics, record.relics);
}

}  // namespace
