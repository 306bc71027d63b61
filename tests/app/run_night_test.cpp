/*
 * Plays the run scene with real monsters and buildings and checks the night's outcome and the
 * traits of single monsters. The fixture raises the island and looks up the placer, wave director,
 * clock and beacon health that the tests share. Buildings go up through the placer as a player's
 * would, while monsters are mostly set down directly, without waiting for a wave. Expected values
 * come from the game's own data where a test can read them, so a few fixed numbers here also pin
 * the balance.
 */
#include "app/game_data.h"
#include "app/run_scene_fixture.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/defence_catalogs.h"
#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/waves/wave_director.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using RunSceneTesting::Need;

/// The run island as the game builds it, risen and playing, with the night's monsters in it.
class RunNightTest : public RunSceneFixture {
protected:
    RunNightTest() : RunSceneFixture("oranthe_run_night_test.json") {}

    void SetUp() override {
        // The base must go first and the run must have risen before the lookups, which search the
        // loaded scene. The pointers hold as long as that scene stays loaded.
        RunSceneFixture::SetUp();
        placer = &RisenRun();
        waves = &Need(World::FindFirst<WaveDirector>(), "wave director");
        clock = &Need(World::FindFirst<DayNightCycle>(), "clock");
        beacon = &Need(Need(CorvaneTower::Current(), "beacon").health.Get(), "beacon health");
    }

    static const EnemyDefinition& Monster(const char* id) { return Need(GameData::Defence().monsters.Find(id), id); }

    /// A free lit tile the kind may stand on, the nearest to the point.
    static HexTile& FreeTileNear(const BuildingDefinition& def, Vec3 point) {
        const HexGrid& grid = Need(HexGrid::Current(), "island");
        HexTile* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (HexTile* tile : grid.TileList()) {
            if (tile->Coord() == HexCoord::Zero || !tile->IsLit() || tile->Occupant() != nullptr ||
                !def.AllowsTerrain(tile->Terrain()))
                continue;
            const Vec3 at = tile->Owner().Position();
            // Measured flat, without height, so a point at sea level can stand for a place on
            // raised land. Of two tiles equally near, the first in the list wins.
            const float d = std::hypot(at.x - point.x, at.z - point.z);
            if (d < bestDistance) {
                bestDistance = d;
                best = tile;
            }
        }
        // The result is a reference, so finding nothing has to end the test here.
        if (best == nullptr) throw std::runtime_error("no free tile takes the kind");
        return *best;
    }

    /// Builds the kind on the free tile nearest to the point, paying for it with what the bank is given.
    Building& Build(const char* id, Vec3 point) {
        const BuildingDefinition& def = Kind(id);
        // The whole price is added first, so a building never fails for want of stock and the
        // starting stock is left as it was.
        for (const ResourceAmount& cost : def.cost)
            Need(World::FindFirst<ResourceBank>(), "bank").Add(cost.type, cost.amount);
        HexTile& tile = FreeTileNear(def, point);
        placer->Select(&def);
        placer->TryPlace(&tile);
        placer->Select(nullptr);
        // A refused placement leaves the tile without a building, and this then reports the kind's
        // id.
        return Need(dynamic_cast<Building*>(tile.Occupant()), id);
    }

    bool HoldsTheFirstNight(int crossbows);

    /// The night and the longest hold for its last monsters.
    static constexpr float MaxNightSeconds = 65 + 180 + 5;

    BuildingPlacer* placer = nullptr;
    WaveDirector* waves = nullptr;
    DayNightCycle* clock = nullptr;
    Health* beacon = nullptr;
};

/// Builds the crossbows beside the beacon, on either side so that both reach every lane's last stretch, brings
/// the night at once and plays it out: whether the beacon still stands at dawn.
bool RunNightTest::HoldsTheFirstNight(int crossbows) {
    // The first goes to the left of the centre and any other to the right; each takes the nearest
    // tile still free, so two never share one.
    for (int i = 0; i < crossbows; ++i) Build("twr_crossbow", Vec3(i == 0 ? -1.5f : 1.5f, 0, 0));
    clock->SkipPhase();
    const GameSession& session = Need(GameSession::Current(), "session");
    // Ends at the dawn of day 2, at the beacon's fall, or after 65 + 180 + 5 = 250 seconds, so a
    // night that never ends cannot hang the test.
    for (float t = 0; t < MaxNightSeconds && clock->Day() == 1 && !session.IsGameOver();
         t += RunSceneTesting::FrameSeconds) {
        // A tower's free upgrade from the loot waits for a pick; a player takes the first card.
        if (UpgradeManager* upgrades = UpgradeManager::Current(); upgrades != nullptr && UpgradeManager::IsChoosing())
            upgrades->Choose(0);
        Frame();
    }
    // Exactly one of the two must be true. A night stopped by the time limit has neither and fails
    // here, instead of passing as a beacon that held.
    EXPECT_NE(clock->Day() == 2, session.IsGameOver()) << "the night ends in a dawn or a fall, within its hold";
    return !session.IsGameOver();
}

TEST_F(RunNightTest, TwoCrossbowsBesideTheBeaconHoldTheFirstNight) {
    EXPECT_TRUE(HoldsTheFirstNight(2));
    EXPECT_GT(beacon->Current(), 0);
}

TEST_F(RunNightTest, AnIslandWithoutTowersLosesItsBeaconOnTheFirstNight) {
    EXPECT_FALSE(HoldsTheFirstNight(0));
}

/// A sea point beyond the island's rim in the direction, in degrees from +z.
Vec3 AtSea(float degrees, float distance = 14) {
    // 0 degrees gives (0, y, 14) and 90 degrees at distance 6 gives (6, y, 0). The shorter
    // distances fall on the island and serve to pick a building's tile.
    const float a = degrees * Math::Deg2Rad;
    return Vec3(std::sin(a) * distance, HexGrid::HeightOf(TerrainType::Water), std::cos(a) * distance);
}

TEST_F(RunNightTest, TheWispTakesMoreWhenLitAndHalfInTheDark) {
    Enemy& wisp = waves->SpawnAt(Monster("enm_wisp"), AtSea(0), false);
    Health& health = Need(wisp.GetHealth(), "wisp health");
    ASSERT_FALSE(wisp.IsIlluminated()) << "out at sea by day no light reaches it";
    wisp.TakeDamage(10);
    // In the dark 10 damage counts as 5, and once lit the same blow counts as 15. No frame runs
    // between the mark and the second blow, so the light cannot have run out.
    EXPECT_FLOAT_EQ(health.Current(), health.maxHealth - 5);
    wisp.MarkLit(1);
    wisp.TakeDamage(10);
    EXPECT_FLOAT_EQ(health.Current(), health.maxHealth - 5 - 15);
}

TEST_F(RunNightTest, TheDrownedRisesOnceAndGoesForTheBuildingBesideIt) {
    const GameSession& session = Need(GameSession::Current(), "session");
    Building& mill = Build("bld_lumbermill", AtSea(90, 6));
    const Vec3 millAt = mill.Owner().Position();
    // One is set 3.5 units from the mill and the other across the island, so the same kind has to
    // choose differently by distance alone.
    Enemy& near = waves->SpawnAt(Monster("enm_drowned"), millAt + Vec3(3.5f, 0, 0), false);
    Enemy& far = waves->SpawnAt(Monster("enm_drowned"), AtSea(270), false);
    Frame();
    EXPECT_EQ(near.Target(), mill.HealthOf()) << "a building within reach draws it";
    EXPECT_EQ(far.Target(), beacon) << "with none near, the beacon";

    Health& health = Need(far.GetHealth(), "drowned health");
    // The last argument takes the blow past armour, as the crab test shows, and 10000 is meant to
    // outdo any health.
    far.TakeDamage(10000, false, true);
    EXPECT_TRUE(far.IsReviving());
    EXPECT_EQ(session.Kills(), 0) << "the first fall is no kill";
    // Struck again while still rising. The blow must not count, or the monster would be dying and
    // not back at its revived share of health below.
    far.TakeDamage(10000, false, true);
    Frames(1.4f);
    EXPECT_FALSE(far.IsReviving());
    EXPECT_FLOAT_EQ(health.Current(), health.maxHealth * Monster("enm_drowned").reviveHealth);
    far.TakeDamage(10000, false, true);
    EXPECT_TRUE(far.IsDying()) << "the second fall is for good";
    EXPECT_EQ(session.Kills(), 1);

    const Health& millHealth = Need(mill.HealthOf(), "mill health");
    const float before = millHealth.Current();
    Frames(12);
    EXPECT_LT(millHealth.Current(), before) << "it walks up and strikes the building";
    // The other drowned is dead and this one is busy with the mill, so the beacon must not have
    // lost anything.
    EXPECT_FLOAT_EQ(beacon->Current(), beacon->maxHealth);
}

TEST_F(RunNightTest, SnufferAndMothGoForTheLightAndTheSnufferRunsInTheDark) {
    // The fire stands on the far side and the mill on the near side of where the two monsters
    // start, so the mill is much the closer building. Choosing the fire cannot come from distance.
    Building& brazier = Build("twr_brazier", AtSea(0, 5));
    Build("bld_lumbermill", AtSea(180, 4));
    Enemy& snuffer = waves->SpawnAt(Monster("enm_snuffer"), AtSea(180), false);
    Enemy& moth = waves->SpawnAt(Monster("enm_moth"), AtSea(180), false);
    Frame();
    EXPECT_EQ(snuffer.Target(), brazier.HealthOf()) << "past the dark mill, to the fire";
    EXPECT_EQ(moth.Target(), brazier.HealthOf());
    EXPECT_FLOAT_EQ(snuffer.LightSpeed(), 1.5f);
    snuffer.MarkLit(1);
    EXPECT_FLOAT_EQ(snuffer.LightSpeed(), 0.7f);

    // The moth flies over whatever lies between, straight at the fire and at its flying height.
    const Vec3 from = moth.Owner().Position();
    const Vec3 to = brazier.Owner().Position();
    Frames(4);
    const Vec3 at = moth.Owner().Position();
    const Vec3 line = Math::Normalize(Vec3(to.x - from.x, 0, to.z - from.z));
    // The cross product with a unit direction is the sideways distance from the straight line. For
    // a flight along +z it comes down to the change in x.
    const float across = std::fabs((at.x - from.x) * line.z - (at.z - from.z) * line.x);
    EXPECT_LT(across, 0.05f) << "no detour along the paths";
    // Rules out a moth that kept to the line by hardly moving.
    EXPECT_GT(std::hypot(at.x - from.x, at.z - from.z), 5.0f);
    const HexTile* under = moth.TileHere();
    // Over open sea there may be no tile below, and the flying height is then taken from the water
    // level.
    const float ground = under != nullptr ? under->TopHeight() : HexGrid::HeightOf(TerrainType::Water);
    EXPECT_NEAR(at.y, ground + Monster("enm_moth").flyHeight, 0.35f);
}

TEST_F(RunNightTest, TheCrabsArmourAndShellTakeAwayAllButHeavyBlows) {
    const EnemyDefinition& kind = Monster("enm_crab");
    Enemy& crab = waves->SpawnAt(kind, AtSea(0), false);
    Health& health = Need(crab.GetHealth(), "crab health");
    crab.MarkLit(10);  // light changes nothing for a crab
    crab.TakeDamage(10);
    EXPECT_FLOAT_EQ(health.Current(), health.maxHealth - 10 * (1 - kind.armor));
    crab.TakeDamage(10, false, true);
    // The first blow is written as 5 here, so this line holds for an armour of one half; the
    // second goes past the armour and takes its full 10.
    EXPECT_FLOAT_EQ(health.Current(), health.maxHealth - 5 - 10);
    EXPECT_FALSE(crab.Shelled());
    // Sized to leave exactly 45% of full health, just under the half at which the crab hides.
    crab.TakeDamage(health.Current() - health.maxHealth * 0.45f, false, true);
    EXPECT_TRUE(crab.Shelled()) << "it hides below half its health";
    const float shelled = health.Current();
    crab.TakeDamage(10);
    // The two reductions multiply: with armour at one half, a blow of 10 first loses the shell's
    // share and then half of what is left.
    EXPECT_NEAR(health.Current(), shelled - 10 * (1 - kind.shellReduction) * (1 - kind.armor), 1e-4f);
    crab.Knockback(Vec3(1, 0, 0), 10);
    EXPECT_FLOAT_EQ(crab.KnockVelocity().x, 0) << "nothing moves it in its shell";
    const Vec3 stayed = crab.Owner().Position();
    // Two seconds in which it must stay put, then 1.2 more, by which time the shell has to be open
    // again.
    Frames(2);
    EXPECT_LT(std::hypot(crab.Owner().Position().x - stayed.x, crab.Owner().Position().z - stayed.z), 0.01f);
    Frames(1.2f);
    EXPECT_FALSE(crab.Shelled()) << "out again after its time";
}

}  // namespace
