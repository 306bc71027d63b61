/*
 * Checks the relic catalogue's loading and how an inventory turns owned relics into bonuses. The
 * catalogue tests read the real data folder or small JSON files written to a temporary one. The
 * inventory tests use a hand-built catalogue of four relics and two synergies, add relics, and
 * read the totals back through static queries on RelicInventory. Those queries also add a global
 * talent source, which has to be cleared after each test. Resource grants and change signals are
 * recorded by the fixture instead of reaching a real bank.
 */
#include "defence/relics/relic_inventory.h"

#include "defence/defence_test_data.h"
#include "defence/relics/relic_catalog.h"
#include "defence/relics/relic_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>

namespace {

// A modifier that names no tower carries TowerType::None, which the tower damage test below shows
// counting for every kind it asks about. Wood is just the filler for stats that have no resource.
RelicModifier Mod(RelicStat stat, float value, ResourceType resource = ResourceType::Wood,
                  TowerType tower = TowerType::None) {
    return RelicModifier{stat, value, resource, tower};
}

TEST(RelicCatalog, RealDataUsesEveryStatAndResolvesItsPairs) {
    RelicCatalog catalog;
    // Load errors are reported as non-fatal failures, so the checks below still run on whatever
    // was loaded.
    for (const DataError& e : RelicCatalog::Load(DefenceDataFolder(), catalog)) ADD_FAILURE() << e.ToString();
    std::set<RelicStat> stats;
    std::set<RelicRarity> rarities;
    int stackable = 0;
    for (const RelicDefinition& relic : catalog.relics) {
        rarities.insert(relic.rarity);
        stackable += relic.stackable ? 1 : 0;
        for (const RelicModifier& m : relic.modifiers) stats.insert(m.stat);
    }
    // Sets drop duplicates, so equal sizes mean that each stat and rarity turns up at least once.
    // Modifiers of synergies are not gathered, so a stat used by a synergy alone would fail here.
    EXPECT_EQ(static_cast<int>(stats.size()), RelicStatCount);
    EXPECT_EQ(static_cast<int>(rarities.size()), RelicRarityCount);
    EXPECT_GE(stackable, 2);
    // Fourteen dawns of three cards each should not run dry of relics that do not stack.
    EXPECT_GE(catalog.relics.size(), 20u);
    ASSERT_FALSE(catalog.synergies.empty());
    for (const RelicSynergy& synergy : catalog.synergies) {
        EXPECT_NE(synergy.relicA, nullptr) << synergy.displayName;
        EXPECT_NE(synergy.relicB, nullptr) << synergy.displayName;
    }
}

// Loads the given JSON from its own temporary folder and returns the errors joined, one to a line.
// The name keeps cases apart. The unnamed stream is destroyed at the end of its statement, so the
// text is flushed and the file closed before Load reads it.
std::string LoadErrors(const char* name, const char* json) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / RelicCatalog::File) << json;
    RelicCatalog catalog;
    std::string all;
    for (const DataError& e : RelicCatalog::Load(folder, catalog)) all += e.ToString() + "\n";
    return all;
}

TEST(RelicCatalog, APairMustNameTwoKnownRelics) {
    const std::string dangling = LoadErrors("relics_dangling", R"({"relics": [{"id": "rel_a", "displayName": "甲"}],
        "synergies": [{"displayName": "缺", "a": "rel_a", "b": "rel_x"}]})");
    EXPECT_NE(dangling.find("rel_x"), std::string::npos) << dangling;
    // Two mistakes in one file: a stat number that is rejected, and a pair that names the same
    // relic twice, which is reported against its second member. Both must show up, so loading may
    // not stop at the first error.
    const std::string wrong = LoadErrors("relics_wrong", R"({"relics": [{"id": "rel_a", "displayName": "甲",
        "modifiers": [{"stat": 12, "value": 1}]}], "synergies": [{"displayName": "同", "a": "rel_a", "b": "rel_a"}]})");
    EXPECT_NE(wrong.find("$.relics[0].modifiers[0].stat"), std::string::npos) << wrong;
    EXPECT_NE(wrong.find("$.synergies[0].b"), std::string::npos) << wrong;
}

class RelicInventoryTest : public testing::Test {
protected:
    void SetUp() override {
        // The list gets its full size before anything points into it. The synergies below keep
        // addresses of these elements, so a later resize could leave them dangling.
        catalog.relics.resize(4);
        auto relic = [&](int i, const char* id, std::vector<RelicModifier> mods, bool stackable = false) {
            catalog.relics[static_cast<std::size_t>(i)].id = id;
            catalog.relics[static_cast<std::size_t>(i)].modifiers = std::move(mods);
            catalog.relics[static_cast<std::size_t>(i)].stackable = stackable;
        };
        // The values are picked so that sums are easy to tell apart; the supply relic alone
        // stacks, and its 2.5 and 0.5 exercise the rounding of grants and rings.
        relic(0, "lens", {Mod(RelicStat::BeamAngle, 0.1f)});
        relic(1, "ink", {Mod(RelicStat::BeamDamage, 0.2f)});
        relic(2, "supply",
              {Mod(RelicStat::GrantResource, 2.5f, ResourceType::Oil),
               Mod(RelicStat::GrantResource, -3, ResourceType::Food), Mod(RelicStat::LightRadius, 0.5f)},
              true);
        relic(3, "gears",
              {Mod(RelicStat::TowerAttackSpeed, 0.1f, ResourceType::Wood, TowerType::Lens),
               Mod(RelicStat::ResourceProduction, 0.25f, ResourceType::Stone),
               Mod(RelicStat::TowerDamage, 0.3f, ResourceType::Wood, TowerType::Harpoon),
               Mod(RelicStat::TowerDamage, 0.1f)});
        // Both synergies join the same two relics, in opposite order, so one pickup finishes both.
        // The second has no modifiers and so adds nothing to the damage total.
        catalog.synergies.resize(2);
        catalog.synergies[0].displayName = "first";
        catalog.synergies[0].relicA = &catalog.relics[0];
        catalog.synergies[0].relicB = &catalog.relics[1];
        catalog.synergies[0].modifiers = {Mod(RelicStat::BeamDamage, 0.05f)};
        catalog.synergies[1].displayName = "second";
        catalog.synergies[1].relicA = &catalog.relics[1];
        catalog.synergies[1].relicB = &catalog.relics[0];

        object = &World::CreateObject("Relics");
        inventory = &object->AddComponent<RelicInventory>();
        inventory->catalog = &catalog;
        // Grants land in a list, which lets tests check the amount, the order and whether a
        // payment was made at all.
        inventory->bankGrant = [this](ResourceType type, int amount) { grants.emplace_back(type, amount); };
        changed = inventory->Changed.Connect([this] { ++changes; });
    }
    // The talent source is static and outlives the inventory, so it would leak into the next test.
    // The object is destroyed without a null check, so a test that destroys it early must put
    // another in its place.
    void TearDown() override {
        RelicInventory::SetTalentSource({});
        World::DestroyNow(*object);
    }

    const RelicDefinition& Relic(int i) { return catalog.relics[static_cast<std::size_t>(i)]; }

    RelicCatalog catalog;
    SceneObject* object = nullptr;
    RelicInventory* inventory = nullptr;
    std::vector<std::pair<ResourceType, int>> grants;
    int changes = 0;
    Connection changed;
};

TEST_F(RelicInventoryTest, TakingTheSecondOfAPairCompletesEverySynergyItFinishes) {
    EXPECT_EQ(inventory->Add(Relic(0), false), nullptr);
    // With two synergies waiting, the query reports the first in catalogue order, while Add
    // returns the last one it completed.
    EXPECT_EQ(inventory->SynergyWith(Relic(1)), &catalog.synergies[0]);
    EXPECT_EQ(inventory->Add(Relic(1), false), &catalog.synergies[1]);
    ASSERT_EQ(inventory->ActiveSynergies().size(), 2u);
    // Once both synergies are active there is nothing left to complete, so the query turns null.
    EXPECT_EQ(inventory->SynergyWith(Relic(1)), nullptr);
    // 1 + 0.2 from the ink relic + 0.05 from the first synergy.
    EXPECT_FLOAT_EQ(RelicInventory::LitDamageMultiplier(), 1.25f);
    EXPECT_EQ(changes, 2);
}

TEST_F(RelicInventoryTest, GrantsRoundHalfToEvenAndAreNotPaidAgainOnRestore) {
    inventory->Add(Relic(2), false);
    // 2.5 lies halfway between 2 and 3 and goes to the even 2. The negative amount is passed on as
    // it is, so a relic can also take resources away.
    EXPECT_EQ(grants, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Oil, 2}, {ResourceType::Food, -3}}));
    // The second argument marks a restore: the relic and its modifiers are added, but its grants
    // are left out because they were paid on the first pickup.
    inventory->Add(Relic(2), true);
    EXPECT_EQ(grants.size(), 2u);
    EXPECT_EQ(changes, 2);  // a restore still tells the beacon
    // Owned twice, its modifiers count twice: 0.5 + 0.5 rings.
    EXPECT_EQ(inventory->Owned().size(), 2u);
    EXPECT_EQ(RelicInventory::LightRadiusBonus(), 1);
}

TEST_F(RelicInventoryTest, FiltersPickTheirResourceOrTowerKind) {
    inventory->Add(Relic(3), false);
    EXPECT_FLOAT_EQ(RelicInventory::TowerSpeedMultiplier(), 1.1f);  // the kind it names is not read
    EXPECT_FLOAT_EQ(RelicInventory::ProductionMultiplier(ResourceType::Stone), 1.25f);
    EXPECT_FLOAT_EQ(RelicInventory::ProductionMultiplier(ResourceType::Wood), 1);
    // Harpoon gets its own 0.3 and the unfiltered 0.1, making 1.4; Single gets the 0.1 alone,
    // making 1.1.
    EXPECT_FLOAT_EQ(RelicInventory::TowerDamageMultiplier(TowerType::Harpoon), 1.4f);
    EXPECT_FLOAT_EQ(RelicInventory::TowerDamageMultiplier(TowerType::Single), 1.1f);
}

TEST_F(RelicInventoryTest, TalentsCountWhereverARelicDoes) {
    inventory->Add(Relic(2), true);
    RelicInventory::SetTalentSource(
        [](RelicStat stat, const ModifierFilter&) { return stat == RelicStat::LightRadius ? 1.0f : 0.0f; });
    // 0.5 from the relic and 1 from talents make 1.5, which rounds to the even 2.
    EXPECT_EQ(RelicInventory::LightRadiusBonus(), 2);
    // With the inventory gone the queries must still answer, now from talents alone: 1 ring
    // instead of 2. The new object gives TearDown something valid to destroy.
    World::DestroyNow(*object);
    object = &World::CreateObject("Other");
    EXPECT_EQ(RelicInventory::Current(), nullptr);
    EXPECT_EQ(RelicInventory::LightRadiusBonus(), 1);
    RelicInventory::SetTalentSource({});
    EXPECT_FLOAT_EQ(RelicInventory::TowerSpeedMultiplier(), 1);
    EXPECT_EQ(RelicInventory::ChestChoiceBonus(), 0);
}

// Synergies are looked up in the catalogue, so with none set relics can still be added but no pair
// is found.
TEST_F(RelicInventoryTest, WithoutACatalogNoSynergyCompletes) {
    inventory->catalog = nullptr;
    inventory->Add(Relic(0), false);
    EXPECT_EQ(inventory->Add(Relic(1), false), nullptr);
    EXPECT_EQ(inventory->SynergyWith(Relic(1)), nullptr);
    EXPECT_TRUE(inventory->ActiveSynergies().empty());
}

TEST(RelicInfo, RaritiesHaveTheirNamesAndColours) {
    EXPECT_EQ(RelicInfo::RarityName(RelicRarity::Common), "普通");
    EXPECT_EQ(RelicInfo::RarityName(RelicRarity::Rare), "稀有");
    EXPECT_EQ(RelicInfo::RarityName(RelicRarity::Legendary), "传说");
    // A value outside the enum gives an empty name instead of failing.
    EXPECT_EQ(RelicInfo::RarityName(static_cast<RelicRarity>(5)), "");
    EXPECT_EQ(RelicInfo::RarityColor(RelicRarity::Legendary), Color(1, 0.78f, 0.3f, 1));
}

}  // namespace
