/*
 * Builds the listed tower kinds one after another in a freshly loaded run scene, turns the clock
 * to night, brings one monster ashore on the tower's far side and steps frames until that row's
 * predicate holds. The table supplies the tower id, the landing distance, the failure text and the
 * predicate; small helpers read live projectiles and the monster's knock velocity for it. The
 * order within a pass matters: the island finishes its rise, the tower is placed, night falls, and
 * then the monster lands. A pass ends by checking both the sign of the fight and the lost hit
 * points.
 */
#include "app/game_data.h"
#include "app/run_scene_fixture.h"
#include "defence/defence_catalogs.h"
#include "defence/monsters/enemy.h"
#include "defence/monsters/monster_catalog.h"
#include "defence/towers/flare_light.h"
#include "defence/towers/flying_harpoon.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "defence/waves/wave_director.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "island/buildings/building.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_motion.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using RunSceneTesting::FrameSeconds;
using RunSceneTesting::Need;

// Every tower kind of the game's own data, built in the run scene as the player builds it, fights one monster
// at night: the monster loses hit points, and the tower's own way of fighting shows on the way.

class TowerKindsSceneTest : public RunSceneFixture {
protected:
    TowerKindsSceneTest() : RunSceneFixture("oranthe_tower_kinds_scene_test.json") {}
};

// One row of the table: the test body is the same for each kind, so a new tower needs only a new
// row here.
struct Fight {
    const char* tower;
    /// How far beyond the tower, away from the beacon, the monster comes ashore.
    float out;
    const char* sign;
    // Asked after each frame while the monster lives, until it first returns true, so the sign has
    // to hold in just one frame.
    std::function<bool(const Tower&, const Enemy&)> shows;
};

// Targets are compared by address, so a shot at another monster does not count. Flare rounds are
// left out, which keeps them from passing as bolts or boulders.
bool ShotAt(const Enemy& e, bool lobbed) {
    for (const Projectile* p : World::FindAll<Projectile>())
        if (p->Target() == &e && p->Bolt().lob == lobbed && !p->Bolt().flare) return true;
    return false;
}

// Any speed left over counts; how strong the push is does not matter here.
bool Pushed(const Enemy& e) {
    return glm::length(Tower::Flat(e.KnockVelocity())) > 0;
}

const Fight Fights[] = {
    {"twr_crossbow", 1.2f, "a bolt flies at it", [](const Tower&, const Enemy& e) { return ShotAt(e, false); }},
    {"twr_brazier", 1.0f, "it burns without a shot",
     [](const Tower&, const Enemy& e) {
         // With no projectile anywhere in the world in the same frame, the lost health cannot be
         // put down to a shot in flight.
         return World::FindAll<Projectile>().empty() && e.GetHealth() != nullptr && e.GetHealth()->Fraction() < 1;
     }},
    {"twr_fogbell", 1.2f, "the bell slows it", [](const Tower&, const Enemy& e) { return e.IsSlowed(); }},
    {"twr_harpoon", 1.5f, "a harpoon flies and pushes it",
     [](const Tower&, const Enemy& e) { return !World::FindAll<FlyingHarpoon>().empty() && Pushed(e); }},
    {"twr_catapult", 3.0f, "a boulder is lobbed at it", [](const Tower&, const Enemy& e) { return ShotAt(e, true); }},
    {"twr_lens", 1.2f, "a beam holds it once the beacon lights it",
     [](const Tower& t, const Enemy&) { return t.Beams().Shown() > 0; }},
    {"twr_windmill", 1.2f, "the gust pushes and lights it",
     [](const Tower&, const Enemy& e) { return Pushed(e) && e.IsIlluminated(); }},
    {"twr_flare", 2.0f, "a pool of flare light covers it",
     [](const Tower&, const Enemy& e) { return FlareLight::Covers(e.Owner().Position()) && e.IsIlluminated(); }},
};

/// A lit tile two rings out that takes the kind.
HexTile& PlaceFor(const BuildingDefinition& def) {
    // The first match in tile order wins, so the same island gives the same place for a kind.
    for (HexTile* tile : Need(HexGrid::Current(), "island").TileList())
        if (HexCoord::Distance(tile->Coord(), HexCoord::Zero) == 2 && tile->IsLit() && tile->Occupant() == nullptr &&
            def.AllowsTerrain(tile->Terrain()))
            return *tile;
    // Thrown because gtest's fatal assertions need a void function; gtest reports the exception as
    // a failure of the running test.
    throw std::runtime_error("no lit tile two rings out takes the kind");
}

TEST_F(TowerKindsSceneTest, EveryKindFightsAMonsterAtNightInItsOwnWay) {
    const EnemyDefinition& wisp = Need(GameData::Defence().monsters.Find("enm_wisp"), "wisp");
    for (const Fight& fight : Fights) {
        SCOPED_TRACE(fight.tower);
        // Each kind gets its own scene, so the fixture's set-up and teardown are called once per
        // row, besides the calls gtest makes around the test body.
        SetUp();
        World::LoadSceneNow("Graybox");
        Frame();
        LeaveCamp();
        // The wait follows the scene's own rise duration, so a change to that value needs no
        // change here.
        Frames(Need(IslandMotion::Current(), "island motion").RiseDuration() + 0.2f);
        const BuildingDefinition& def = Kind(fight.tower);
        Building& building = Need(World::FindFirst<BuildingPlacer>(), "build tool").Place(def, PlaceFor(def), true);
        const Tower& tower = Need(building.Owner().GetComponent<Tower>(), "tower");
        DayNightCycle& clock = Need(World::FindFirst<DayNightCycle>(), "clock");
        clock.SkipPhase();
        ASSERT_EQ(clock.Phase(), DayPhase::Night);
        // The beacon's beam marks monsters once the night has fallen far enough.
        Frames(clock.transitionSeconds * 0.5f);

        const Vec3 at = building.Owner().Position();
        // The tower stands two rings from the centre, so this vector has a length that can be
        // normalised. An out of 1.2 lands the monster 1.2 units farther along the same line.
        const Vec3 outward = glm::normalize(Tower::Flat(at));
        Enemy& enemy =
            Need(World::FindFirst<WaveDirector>(), "wave director").SpawnAt(wisp, at + outward * fight.out, false);
        // Handles, because the tower may kill the monster during the frames below, and a plain
        // pointer would then dangle.
        const Handle<Health> health = Need(enemy.GetHealth(), "monster health");
        const Handle<Enemy> monster = &enemy;
        bool shown = false;
        // Six seconds at most, cut short by the first sign. The handle is tested again after the
        // frame, since that frame may have removed the monster.
        for (float t = 0; t < 6 && monster && !shown; t += FrameSeconds) {
            Frame();
            shown = monster && fight.shows(tower, *monster);
        }
        EXPECT_TRUE(shown) << fight.sign;
        // The sign can come before the damage, as with a bolt seen in flight, so the hit gets time
        // to land.
        Frames(1.5f);
        const Health* left = health.Get();
        EXPECT_TRUE(left == nullptr || left->Fraction() < 1) << "the monster took no damage";
        TearDown();
    }
}

}  // namespace
