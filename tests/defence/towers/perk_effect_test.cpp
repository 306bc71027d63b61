/*
 * Plays each perk of the shipped catalogue on a real tower and compares the result with a
 * prediction. For a perk, the test picks a row from the table, builds a fresh scene twice, without
 * and with the perk, and lets the row make the attack and return one number. The row's formula
 * turns the first number and the perk's value into the expected second one. Because the table's
 * functions point back to the object that built them, that object must outlive the table.
 */
#include "defence/defence_test_data.h"
#include "defence/towers/flying_harpoon.h"
#include "defence/towers/perk_catalog.h"
#include "defence/towers/tower_fixture.h"
#include "engine/core/random.h"
#include "island/buildings/building_definition.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Every perk of the catalogue, taken at its silver value, must change the tower by what its card says. Each
// row measures one thing in play (a monster's loss, a shot's bolt, a count) with and without the perk; the
// perk's value then predicts the second measurement from the first.

using PerkEffectTest = TowerFixture;

const EnemyDefinition walker = Sturdy();
// Used by the two rows on big enemies. A harpoon already hits such a monster at 1.5 times, and its
// perk adds to that factor: a hit of 15 with a value of 0.5 becomes 15 * 2 / 1.5, which is 20.
const EnemyDefinition brute = Sturdy(false, 3);

BuildingDefinition TowerOf(TowerType type) {
    BuildingDefinition def = Kind(type, 4, 10);
    def.slowFactor = 0.5f;
    def.lightRadius = type == TowerType::Burn ? 1 : 0;
    // No ramp, so a lens does not grow stronger by itself and blur what its focus perk adds.
    def.rampPerSecond = 0;
    def.attackInterval = 1;
    def.knockback = type == TowerType::Harpoon ? 1 : 0;
    def.flyerKnock = 1;
    return def;
}

// Makes one attack right now through the method for the tower's kind, so a row knows exactly how
// many attacks lie behind its number. A kind without a case does nothing, and its rows would
// measure no change.
bool Attack(Tower& tower) {
    switch (tower.Type()) {
    case TowerType::Single: return tower.FireAtTargets();
    case TowerType::Burn: return tower.HitAllInRange();
    case TowerType::Slow: return tower.RingBell(1, true);
    case TowerType::Harpoon: return tower.FireHarpoons();
    case TowerType::Catapult: return tower.LobBoulders();
    case TowerType::Lens: return tower.BeamTick();
    case TowerType::Windmill: return tower.Gust(1, true);
    case TowerType::Flare: return tower.FireFlares();
    default: return false;
    }
}

/// The first shot in flight, which the row reads.
const BoltSpec& FirstShot() {
    // With no shot in flight the row reads default values instead of failing on an empty list.
    static const BoltSpec none;
    const auto shots = World::FindAll<Projectile>();
    return shots.empty() ? none : shots.front()->Bolt();
}

struct Row {
    PerkEffect effect;
    /// None: every kind with this effect.
    TowerType kind;
    /// Measures the tower (perk taken or not) in a fresh scene.
    std::function<float(PerkEffectTest&, Tower&)> measure;
    /// The measurement with the perk, from the one without and the perk's value.
    std::function<float(float base, float value)> expected;
    // Tight by default because most rows are exact; the stun row counts random hits and sets its
    // own.
    float tolerance = 1e-3f;
};

float Plus(float base, float value) {
    return base + value;
}
float Times(float base, float value) {
    // A base of 10 and a value of 0.2 give 12. A base of 0 stays 0, so such a row fails the check
    // that the perk changed something.
    return base * (1 + value);
}

class Rows {
public:
    explicit Rows(PerkEffectTest& fixture) : t(fixture) {}

    std::vector<Row> All() {
        // Copied into the rows that use it, but it still points to this object.
        auto monster = [this](float x, float z) -> Enemy& { return Hold(walker, x, z); };
        return {
            {PerkEffect::Damage, TowerType::None,
             [monster](PerkEffectTest& f, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 // Both runs draw the same crits, whatever the perk's own sparks drew before.
                 Random::InitState(11);
                 Attack(tower);
                 // Bolts, boulders and shells land well within this; a flare's pool burns on in step.
                 f.Seconds(1.5f);
                 return TowerFixture::Lost(e);
             },
             Times},
            {PerkEffect::Speed, TowerType::None, [](PerkEffectTest&, Tower& tower) { return tower.SpeedMultiplier(); },
             Times},
            {PerkEffect::Range, TowerType::None,
             [](PerkEffectTest&, Tower& tower) { return tower.DayRange() + tower.NightRange(); }, Times},
            {PerkEffect::ExtraTargets, TowerType::None,
             [this](PerkEffectTest&, Tower& tower) {
                 for (int i = 0; i < 6; ++i) {
                     // Six monsters, 60 degrees apart on a circle of radius 3, so extra shots have
                     // separate targets to go to.
                     const float a = static_cast<float>(i) * Math::Pi / 3;
                     Hold(walker, 3 * std::cos(a), 3 * std::sin(a));
                 }
                 Attack(tower);
                 // Harpoons and beams are not Projectile objects and need their own count.
                 if (tower.Type() == TowerType::Harpoon)
                     return static_cast<float>(World::FindAll<FlyingHarpoon>().size());
                 if (tower.Type() == TowerType::Lens) return static_cast<float>(tower.Beams().Count());
                 return static_cast<float>(World::FindAll<Projectile>().size());
             },
             Plus},
            {PerkEffect::Fireball, TowerType::Burn,
             [monster](PerkEffectTest&, Tower& tower) {
                 monster(2, 0);
                 Attack(tower);
                 return static_cast<float>(World::FindAll<Projectile>().size());
             },
             Plus},
            {PerkEffect::Echo, TowerType::None,
             [monster](PerkEffectTest& f, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 Attack(tower);
                 // Taken before an echo can strike, since it serves as the unit for what follows.
                 const float main = TowerFixture::Lost(e);
                 // The echoes play out while the tower's own timer stays out of the way.
                 const float until = Time::Now() + 1.3f;
                 while (Time::Now() < until) {
                     tower.UpdateEchoes();
                     f.Frames(1);
                 }
                 // Turns the later loss into a number of echoes: two echoes together take twice
                 // EchoStrength times the main hit, which gives 2.
                 return (TowerFixture::Lost(e) - main) / (Tower::EchoStrength * main);
             },
             Plus},
            {PerkEffect::SlowStrength, TowerType::Slow,
             [monster](PerkEffectTest&, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 Attack(tower);
                 // SlowFactor is the part of the speed that is left, so the strength is what is
                 // missing from 1. A strength of 0.5 with a value of 0.2 is expected to become
                 // 0.6.
                 return 1 - e.SlowFactor();
             },
             Times},
            {PerkEffect::Pierce, TowerType::Single, Bolt([](const BoltSpec& s) { return float(s.pierce); }), Plus},
            {PerkEffect::Explosion, TowerType::Single, Bolt([](const BoltSpec& s) { return s.explosion; }), Plus},
            {PerkEffect::Chain, TowerType::Single, Bolt([](const BoltSpec& s) { return float(s.chain); }), Plus},
            {PerkEffect::Frost, TowerType::Single, Bolt([](const BoltSpec& s) { return s.frost; }), Plus},
            {PerkEffect::Frost, TowerType::Windmill,
             [monster](PerkEffectTest&, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 Attack(tower);
                 return 1 - e.SlowFactor();
             },
             Plus},
            {PerkEffect::Crit, TowerType::Single, [](PerkEffectTest&, Tower& tower) { return tower.CritChance(); },
             Plus},
            {PerkEffect::Chain, TowerType::Lens,
             [monster](PerkEffectTest&, Tower& tower) {
                 monster(2, 0);
                 std::vector<Enemy*> near;
                 // Four more monsters in a line beside the target, at z from -1.5 to 1.5. The
                 // target itself is not in the list, so the count holds just those reached besides
                 // it.
                 for (int i = 0; i < 4; ++i) near.push_back(&monster(2.5f, -1.5f + static_cast<float>(i)));
                 Attack(tower);
                 float struck = 0;
                 for (const Enemy* e : near)
                     if (TowerFixture::Lost(*e) > 0) struck += 1;
                 return struck;
             },
             Plus},
            {PerkEffect::BurnDot, TowerType::Burn, Burns(3.2f, 6), Plus},
            {PerkEffect::BurnDot, TowerType::Lens, Burns(1.7f, 3), Plus},
            {PerkEffect::BurnDot, TowerType::Catapult, Bolt([](const BoltSpec& s) { return s.igniteDps; }), Plus},
            {PerkEffect::BurnDot, TowerType::Flare, Bolt([](const BoltSpec& s) { return s.igniteDps; }), Plus},
            {PerkEffect::LightRadius, TowerType::Burn,
             [](PerkEffectTest& f, Tower&) {
                 // Counts the lit tiles and turns them back into a radius: 7 tiles are radius 1,
                 // 19 are 2 and 37 are 3. A count in between takes the next larger radius.
                 float lit = 0;
                 for (const HexTile* tile : f.grid->TileList())
                     if (tile->IsLit()) lit += 1;
                 // Rings of tiles around the centre: 1 + 3r(r+1) tiles within r.
                 for (int r = 0; r <= 3; ++r)
                     if (static_cast<float>(1 + 3 * r * (r + 1)) >= lit) return static_cast<float>(r);
                 // More than 37 lit tiles fit no radius tried here; the large number makes the
                 // comparison fail clearly.
                 return 99.0f;
             },
             Plus},
            {PerkEffect::BigBonus, TowerType::Burn, Strikes(brute), Times},
            {PerkEffect::BigBonus, TowerType::Harpoon, Strikes(brute),
             [](float base, float value) { return base * (1.5f + value) / 1.5f; }},
            {PerkEffect::Stun, TowerType::None,
             [this](PerkEffectTest& f, Tower& tower) {
                 std::vector<Enemy*> pack;
                 for (int i = 0; i < StunPack; ++i) pack.push_back(&f.Free(walker, 2.5f, 0.1f));
                 Attack(tower);
                 // A boulder lands within its longest flight; the others strike at once.
                 if (tower.Type() == TowerType::Catapult) f.Seconds(0.6f);
                 // The result is the share of the pack that is stunned, which estimates the chance
                 // on the card.
                 float stunned = 0;
                 for (const Enemy* e : pack)
                     if (e->IsStunned()) stunned += 1;
                 return stunned / static_cast<float>(StunPack);
             },
             Plus, 0.1f},
            {PerkEffect::Resonance, TowerType::Slow,
             [monster](PerkEffectTest&, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 Attack(tower);
                 const float rung = TowerFixture::Lost(e);
                 // A fixed hit after the bell has slowed the monster. The bell's own loss is
                 // subtracted, so what remains is this hit with the bonus on slowed enemies.
                 e.TakeDamage(10);
                 return TowerFixture::Lost(e) - rung;
             },
             Times},
            {PerkEffect::Shock, TowerType::Slow,
             [monster](PerkEffectTest&, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 Attack(tower);
                 return TowerFixture::Lost(e);
             },
             Plus},
            {PerkEffect::Knockback, TowerType::None,
             [monster](PerkEffectTest&, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 Attack(tower);
                 // Read straight after the attack, before another frame can change the velocity.
                 // Each unit of the perk's value is expected to add 1.5 to it.
                 return glm::length(Tower::Flat(e.KnockVelocity()));
             },
             [](float base, float value) { return base + 1.5f * value; }},
            {PerkEffect::Splash, TowerType::None, Bolt([](const BoltSpec& s) { return s.splash; }), Times},
            {PerkEffect::Focus, TowerType::Lens,
             [monster](PerkEffectTest&, Tower& tower) {
                 Enemy& e = monster(2, 0);
                 Attack(tower);
                 return TowerFixture::Lost(e);
             },
             Times},
        };
    }

private:
    // A chance of 0.2 should stun about 12 of 60, and the tolerance of 0.1 lets 6 to 18 pass. A
    // smaller pack would scatter more and fail by luck.
    static constexpr int StunPack = 60;

    Enemy& Hold(const EnemyDefinition& kind, float x, float z) { return t.Monster(kind, x, z); }

    /// A field of the first shot the tower fires at one monster.
    std::function<float(PerkEffectTest&, Tower&)> Bolt(std::function<float(const BoltSpec&)> field) {
        // The field reader is copied into the function, as the parameter is gone by the time the
        // row runs.
        return [this, field](PerkEffectTest&, Tower& tower) {
            Hold(walker, 2, 0);
            Attack(tower);
            return field(FirstShot());
        };
    }
    /// What one attack takes from a monster of the kind at once.
    std::function<float(PerkEffectTest&, Tower&)> Strikes(const EnemyDefinition& kind) {
        // Keeps a reference to the kind, so callers must pass one of the constants above and not a
        // temporary.
        return [this, &kind](PerkEffectTest&, Tower& tower) {
            Enemy& e = Hold(kind, 2, 0);
            Attack(tower);
            return TowerFixture::Lost(e);
        };
    }
    /// The burn per second one attack sets, read from what the monster loses over the given seconds to
    /// the given number of half-second ticks, past the attack's own hit.
    std::function<float(PerkEffectTest&, Tower&)> Burns(float seconds, int ticks) {
        return [this, seconds, ticks](PerkEffectTest& f, Tower& tower) {
            Enemy& e = Hold(walker, 2, 0);
            Attack(tower);
            // The attack's direct hit is set aside so that just the burn is left in the
            // difference.
            const float hit = TowerFixture::Lost(e);
            f.Seconds(seconds);
            // Six half-second ticks cover 3 seconds, so a loss of 12 means 4 per second. The
            // seconds passed in reach a little past the last tick counted, to keep frame steps
            // from dropping it.
            return (TowerFixture::Lost(e) - hit) / (0.5f * static_cast<float>(ticks));
        };
    }

    PerkEffectTest& t;
};

TEST_F(PerkEffectTest, EveryPerkChangesItsTowerByWhatItsCardSays) {
    PerkCatalog catalog;
    for (const DataError& e : PerkCatalog::Load(DefenceDataFolder(), catalog)) ADD_FAILURE() << e.ToString();
    // Stops early on a load error, which would otherwise come back as a string of misleading
    // failures below.
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(catalog.perks.empty());
    Rows rows(*this);
    const std::vector<Row> table = rows.All();
    int checked = 0;
    for (const PerkDef& perk : catalog.perks) {
        const PerkPick pick{&perk, PerkTier::Silver};
        SCOPED_TRACE(perk.name + ": " + pick.Describe());
        // A row for the perk's own kind wins over a general one, in whichever order they stand: it
        // replaces a general row already found, and a general row is taken just when none is set.
        const Row* row = nullptr;
        for (const Row& r : table)
            if (r.effect == perk.effect && (r.kind == perk.tower || (r.kind == TowerType::None && !row))) row = &r;
        // Ends the whole test, so a perk with a new effect cannot slip into the catalogue without
        // a way to measure it.
        ASSERT_NE(row, nullptr) << "no way to see this perk in play";

        // Runs the fixture's own setup and teardown by hand to get a clean scene each time. The
        // test framework calls both once more around the test, so they have to bear being
        // repeated.
        auto measure = [&](bool taken) {
            SetUp();
            const BuildingDefinition def = TowerOf(perk.tower);
            Tower& tower = Manual(Build(def, HexCoord::Zero));
            // Given before the frame runs, so the tower has had an update with the perk by the
            // time it is measured.
            if (taken) tower.AddPerk(pick);
            Frames(1);
            const float value = row->measure(*this, tower);
            TearDown();
            return value;
        };
        const float base = measure(false);
        const float with = measure(true);
        EXPECT_NEAR(with, row->expected(base, pick.Value()), row->tolerance) << "without it: " << base;
        // Needed beside the prediction, which also holds when the base and the perk's result are
        // both 0.
        EXPECT_NE(with, base) << "the perk changed nothing";
        ++checked;
    }
    // Guards against a loop that skips perks and still passes.
    EXPECT_EQ(checked, static_cast<int>(catalog.perks.size()));
}

}  // namespace
