/*
 * Puts buildings on the map, lets time pass in frames of 0.1 seconds, and checks what they pay,
 * house, refund and leave behind. A producer's timer fills at the work speed and pays the
 * effective output when it reaches the interval, 10 seconds for the mill; light, the worker, the
 * hour and a running upgrade decide whether and how fast it fills. Payments are read as changes of
 * the shared bank, so tests note the stock before time runs.
 */
#include "building_fixture.h"
#include "island/buildings/building_worker.h"
#include "island/run/health.h"
#include "presentation/models/building_animator.h"

#include <algorithm>

namespace {

// A worker whose traits and hunger a test can change while it is assigned; the building's next
// work speed already reflects the change. With returns the worker so that calls can be chained.
class Worker : public BuildingWorker {
public:
    std::vector<TraitDefinition> traits;
    bool hungry = false;

    std::span<const TraitDefinition> WorkerTraits() const override { return traits; }
    bool Hungry() const override { return hungry; }

    Worker& With(TraitEffect effect, float value) {
        TraitDefinition t;
        t.effect = effect;
        t.value = value;
        traits.push_back(t);
        return *this;
    }
};

using BuildingTest = BuildingFixture;

TEST_F(BuildingTest, AProducerPaysOnTheFrameItsTimerReachesTheIntervalAndCarriesTheRest) {
    BuildingHooks::Scene().mannedSpeed = [] { return 1.5f; };
    Building& b = Build(mill, FreeGrass());
    Worker worker;
    b.SetWorker(&worker);
    const int before = bank->Get(ResourceType::Wood);

    // 0.15 a frame: the 66th frame reaches 9.9, the 67th 10.05 and pays.
    Frames(66);
    EXPECT_EQ(bank->Get(ResourceType::Wood), before);
    Step();
    EXPECT_EQ(bank->Get(ResourceType::Wood), before + b.EffectiveOutput());
    EXPECT_NEAR(b.ProductionTimer(), 0.05f, 1e-3f);
    ASSERT_FALSE(texts->Items().empty());
    EXPECT_EQ(texts->Items().back().text, "+2 木材");
}

// With the timer at 4 seconds, 20 dark seconds would be enough for two payments if it ran on.
// After relighting, 6.1 more seconds bring it to 10.1 and pay 2 wood once.
TEST_F(BuildingTest, ADarkTileHoldsTheTimerUntilLitAgain) {
    HexTile& tile = FreeGrass();
    Building& b = Build(mill, tile);
    Run(4);
    const float held = b.ProductionTimer();
    const int wood = bank->Get(ResourceType::Wood);
    grid->RemoveLightSource(this);
    ASSERT_FALSE(tile.IsLit());
    Run(20);
    EXPECT_FLOAT_EQ(b.ProductionTimer(), held);
    EXPECT_EQ(bank->Get(ResourceType::Wood), wood);
    EXPECT_FALSE(b.IsWorking());
    grid->SetLightSource(this, HexCoord::Zero, 30);
    Run(6.1f);
    EXPECT_EQ(bank->Get(ResourceType::Wood), wood + 2);
}

TEST_F(BuildingTest, NeighbouringBonusTerrainRaisesTheOutputPerCycle) {
    BuildingDefinition forester = mill;
    forester.baseAmount = 1;
    forester.bonusTerrain = TerrainType::Forest;
    forester.bonusPerTile = 2;
    HexTile& lone = TileWhere([this](const HexTile& t) {
        return t.Terrain() == TerrainType::Grass && grid->CountNeighbors(t.Coord(), TerrainType::Forest) == 0;
    });
    HexTile& wooded = TileWhere([this](const HexTile& t) {
        return t.Terrain() == TerrainType::Grass && grid->CountNeighbors(t.Coord(), TerrainType::Forest) >= 2;
    });
    const int forests = grid->CountNeighbors(wooded.Coord(), TerrainType::Forest);
    Building& a = Build(forester, lone);
    Building& b = Build(forester, wooded);
    EXPECT_EQ(a.OutputPerCycle(), 1);
    EXPECT_EQ(b.OutputPerCycle(), 1 + 2 * forests);

    const int before = bank->Get(ResourceType::Wood);
    Run(10.05f);
    EXPECT_EQ(bank->Get(ResourceType::Wood), before + 1 + (1 + 2 * forests));
}

// The level factor (1.7 at level 3) and the percentage multiply the base amount, and the flat
// bonus is added. Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
TEST_F(BuildingTest, OutputRoundsHalfToEvenWithLevelAndWorkerAndNeverFallsBelowOne) {
    struct Case {
        int baseAmount;
        int level;
        float productionPercent;
        float flat;
        int expected;
    };
    const Case cases[] = {
        {2, 3, 0, 0, 3},      // 2 x 1.7 = 3.4
        {2, 3, 0.25f, 0, 4},  // 3.4 x 1.25 = 4.25
        {1, 1, -0.6f, 0, 1},  // 0.4 still pays 1
        {1, 1, 1.5f, 0, 2},   // 2.5 pays 2
        {1, 1, 2.5f, 0, 4},   // 3.5 pays 4
        {2, 1, 0, 1, 3},      // a flat bonus adds after the percentage
    };
    for (const Case& c : cases) {
        BuildingDefinition def = mill;
        def.baseAmount = c.baseAmount;
        Building& b = Build(def, FreeGrass());
        b.RestoreLevel(c.level, 0);
        Worker worker;
        if (c.productionPercent != 0) worker.With(TraitEffect::ProductionPercent, c.productionPercent);
        if (c.flat != 0) worker.With(TraitEffect::ProductionFlat, c.flat);
        b.SetWorker(&worker);
        EXPECT_EQ(b.EffectiveOutput(), c.expected) << c.baseAmount << " at level " << c.level;
        // The worker dies at the end of this pass while the building stays on the map, so it must
        // be let go first.
        b.SetWorker(nullptr);
    }
}

TEST_F(BuildingTest, WorkSpeedFollowsTheWorkerByDayAndOnlyTheNightShiftByNight) {
    Building& b = Build(mill, FreeGrass());
    EXPECT_FLOAT_EQ(b.WorkSpeed(), 1);
    Worker plain;
    b.SetWorker(&plain);
    EXPECT_FLOAT_EQ(b.WorkSpeed(), 1.5f) << "no catalog: the manned speed is 1.5";
    plain.hungry = true;
    EXPECT_FLOAT_EQ(b.WorkSpeed(), 0.75f) << "hunger halves it below an unmanned building";
    plain.hungry = false;
    // 1.5 less 99 percent would be 0.015; the speed is held at a floor of 0.1.
    plain.With(TraitEffect::WorkSpeedPercent, -0.99f);
    EXPECT_FLOAT_EQ(b.WorkSpeed(), 0.1f);

    Worker owl;
    owl.With(TraitEffect::NightShift, 1);
    DayNightCycle& clock = Night();
    // The placer's clock is the building's only when placed after it is wired.
    Building& late = Build(mill, FreeGrass());
    ASSERT_EQ(late.Cycle(), &clock);
    // The plain worker still carries the slowdown, yet the speed is 1 and not 0.1: at night a
    // worker without the night shift is left out altogether, along with its traits.
    late.SetWorker(&plain);
    EXPECT_EQ(late.ActiveWorker(), nullptr);
    EXPECT_FLOAT_EQ(late.WorkSpeed(), 1);
    late.SetWorker(&owl);
    EXPECT_EQ(late.ActiveWorker(), &owl);
    EXPECT_FLOAT_EQ(late.WorkSpeed(), 1.5f);
}

TEST_F(BuildingTest, TheDaySkipPaysWholeCyclesAndKeepsTheRemainder) {
    Building& b = Build(mill, FreeGrass());
    // Level 1 with 4 seconds on the timer. Adding 25 makes 29: two cycles of 2 wood are paid and 9
    // seconds stay. A negative skip changes nothing.
    b.RestoreLevel(1, 4);
    const int before = bank->Get(ResourceType::Wood);
    b.CompensateDay(25);
    EXPECT_EQ(bank->Get(ResourceType::Wood), before + 2 * 2);
    EXPECT_NEAR(b.ProductionTimer(), 9, 1e-4f);
    b.CompensateDay(-5);
    EXPECT_NEAR(b.ProductionTimer(), 9, 1e-4f);

    b.StartUpgrade(5, nullptr);
    EXPECT_EQ(b.SkipDayOutput(100), 0) << "an upgrading building makes nothing";
}

TEST_F(BuildingTest, AnUpgradePausesProductionThenRaisesLevelAndHealthOnce) {
    Building& b = Build(mill, FreeGrass());
    int done = 0;
    // A duration of 0 is raised to 0.1 seconds, one frame. The second Step shows that the callback
    // does not fire again.
    b.StartUpgrade(0, [&done] { ++done; });
    EXPECT_TRUE(b.IsUpgrading());
    EXPECT_FLOAT_EQ(b.UpgradeSecondsLeft(), 0.1f);
    Step();
    Step();
    EXPECT_FALSE(b.IsUpgrading());
    EXPECT_EQ(b.Level(), 2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(b.HealthOf()->maxHealth, mill.maxHealth * 1.2f);
    EXPECT_EQ(texts->Items().back().text, "磨坊 Lv2");

    // The 3 seconds are crossed by 2 plus 1.1. Health grows from the base value, 1.2 times at
    // level 2 and 1.4 times at level 3, so the steps do not compound.
    b.StartUpgrade(3, [&done] { ++done; });
    const float timer = b.ProductionTimer();
    Run(2);
    EXPECT_FLOAT_EQ(b.ProductionTimer(), timer) << "production waits for the upgrade";
    Run(1.1f);
    EXPECT_EQ(b.Level(), 3);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(b.HealthOf()->maxHealth, mill.maxHealth * 1.4f);
}

TEST_F(BuildingTest, HousingGrowsPerLevelAndWithNeighbouringHouses) {
    HexTile& first = FreeGrass();
    Building& a = Build(house, first);
    EXPECT_EQ(a.Housing(), 3);
    a.RestoreLevel(2, 0);
    EXPECT_EQ(a.Housing(), 5);

    // Takes the first neighbour that exists and is neither water nor the centre. A house there
    // adds 1 to both of the pair: the old one goes from 5 to 6, and the new one has 3 + 1 = 4.
    HexTile* beside = nullptr;
    for (int d = 0; d < 6 && beside == nullptr; ++d) {
        HexTile* t = grid->TryGetTile(first.Coord().Neighbor(d));
        if (t != nullptr && t->Terrain() != TerrainType::Water && t->Coord() != HexCoord::Zero) beside = t;
    }
    ASSERT_NE(beside, nullptr);
    Build(house, *beside);
    EXPECT_EQ(a.Housing(), 6);
    EXPECT_EQ(placer->TotalHousing(), 6 + 4);
    EXPECT_EQ(Build(mill, FreeGrass()).Housing(), 0);
}

// The mill costs 5 wood and 1 stone. Half of each is rounded down, to 2 and 0, and the 0 is left
// out of the list. The second Demolish pays nothing.
TEST_F(BuildingTest, DemolitionRefundsHalfTheBaseCostOnceAndFreesTheTile) {
    HexTile& tile = FreeGrass();
    Building& b = Build(mill, tile);
    EXPECT_EQ(tile.Occupant(), &b);
    const auto refund = b.DemolishRefund();
    ASSERT_EQ(refund.size(), 1u);
    EXPECT_EQ(refund[0].type, ResourceType::Wood);
    EXPECT_EQ(refund[0].amount, 2);

    const int wood = bank->Get(ResourceType::Wood);
    b.Demolish(bank);
    b.Demolish(bank);
    EXPECT_EQ(bank->Get(ResourceType::Wood), wood + 2);
    EXPECT_TRUE(b.IsDead());
    EXPECT_EQ(tile.Occupant(), nullptr);
    EXPECT_EQ(texts->Items().back().text, "拆除 磨坊");
    EXPECT_TRUE(std::find(Building::Active().begin(), Building::Active().end(), &b) == Building::Active().end());
}

TEST_F(BuildingTest, DeathByDamageCollapsesThenDestroysTheObject) {
    HexTile& tile = FreeGrass();
    Building& b = Build(tower, tile);
    // A handle turns empty when its object is destroyed, so it can be tested after the collapse,
    // when the reference b must no longer be used.
    Handle<Building> handle = &b;
    ASSERT_EQ(placer->TowerCount(), 1);
    b.HealthOf()->Damage(1000);
    EXPECT_EQ(texts->Items().back().text, "箭塔 被摧毁");
    EXPECT_EQ(placer->TowerCount(), 0) << "a dead tower no longer counts";
    const BuildingAnimator* anim = b.Animator();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->Collapsing());
    EXPECT_EQ(tile.Occupant(), nullptr);
    Run(1);
    EXPECT_FALSE(handle) << "the object goes once the collapse ends";
    EXPECT_TRUE(placer->Buildings().empty());
}

}  // namespace
