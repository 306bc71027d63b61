/*
 * Loads the shipped building catalogue and holds the towers' numbers to fixed rules. A table
 * covers what the eight towers have in common, such as kind, oil cost and night range, and the
 * checks after it look at the trait that sets a tower apart.
 */
#include "island/buildings/building_catalog.h"
#include "island/run/run_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Adds up the whole list, so a cost split over several oil entries still counts in full; a list
// without oil gives 0.
int OilIn(const std::vector<ResourceAmount>& cost) {
    int oil = 0;
    for (const ResourceAmount& entry : cost)
        if (entry.type == ResourceType::Oil) oil += entry.amount;
    return oil;
}

// The towers' own texts promise these rules; the data must keep them.
TEST(TowerData, TheShippedTowersKeepTheRulesTheirTextsPromise) {
    BuildingCatalog catalog;
    // An empty result from Load means success; without a loaded catalogue the lookups below would
    // say nothing.
    ASSERT_TRUE(BuildingCatalog::Load(RunDataFolder(), catalog).empty());
    struct Case {
        const char* id;
        TowerType kind;
        bool oil;
        bool groundOnly;
    };
    const Case cases[] = {
        {"twr_crossbow", TowerType::Single, false, false},   {"twr_brazier", TowerType::Burn, true, false},
        {"twr_fogbell", TowerType::Slow, false, false},      {"twr_harpoon", TowerType::Harpoon, false, true},
        {"twr_lens", TowerType::Lens, true, false},          {"twr_catapult", TowerType::Catapult, false, true},
        {"twr_windmill", TowerType::Windmill, false, false}, {"twr_flare", TowerType::Flare, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const BuildingDefinition* def = catalog.Find(c.id);
        // Ends the test on an unknown id. The lookups after the loop dereference Find directly and
        // lean on this, since their ids are all in the table.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->tower, c.kind);
        EXPECT_EQ(OilIn(def->cost) > 0, c.oil) << "only the brazier, the lens and the flare gun burn oil";
        EXPECT_EQ(def->groundOnly, c.groundOnly);
        EXPECT_FLOAT_EQ(def->nightRangeFactor, 0.5f);
    }
    // Equality pins a value exactly, while a check for more than 0 just needs the trait to be
    // present and leaves its strength open to tuning.
    EXPECT_FLOAT_EQ(catalog.Find("twr_catapult")->minRange, 2.5f);
    EXPECT_GT(catalog.Find("twr_crossbow")->stackBonus, 0) << "stacks on one target";
    EXPECT_GE(catalog.Find("twr_fogbell")->stunEvery, 1) << "stuns";
    EXPECT_GT(catalog.Find("twr_harpoon")->knockback, 0) << "knocks back";
    EXPECT_GT(catalog.Find("twr_lens")->rampPerSecond, 0) << "ramps up";
    EXPECT_FLOAT_EQ(catalog.Find("twr_windmill")->flyerKnock, 3);
    EXPECT_FLOAT_EQ(catalog.Find("twr_windmill")->supportSpeed, 0.15f);
    EXPECT_GT(catalog.Find("twr_flare")->markBonus, 0) << "marks";
    EXPECT_GT(catalog.Find("twr_brazier")->lightRadius, 0) << "gives light";
}

}  // namespace
