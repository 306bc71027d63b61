/*
 * Checks the shipped perk data and the code that reads it. The catalog is loaded afresh for each
 * fixture test, and its perks are then counted, described as card text, added up into tower totals
 * and rolled into offers. A table ties each effect to one total and to words its card must
 * contain, so data, text and arithmetic are held against each other. The last tests need no
 * shipped data: they feed the loader a faulty file and probe the edges of tiers and colours.
 */
#include "defence/towers/perk_catalog.h"

#include "defence/defence_test_data.h"
#include "defence/towers/tower_stats.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace {

class PerkCatalogTest : public testing::Test {
protected:
    void SetUp() override {
        for (const DataError& e : PerkCatalog::Load(DefenceDataFolder(), catalog)) ADD_FAILURE() << e.ToString();
    }

    PerkPick Pick(TowerType tower, const char* name, PerkTier tier) {
        // A missing name fails the test here but does not stop it; the pick returned then has no
        // definition.
        const PerkDef* def = catalog.Find(tower, name);
        EXPECT_NE(def, nullptr) << name;
        return PerkPick{def, tier};
    }

    PerkCatalog catalog;
};

TEST_F(PerkCatalogTest, EveryTowerKindHasItsPerksInAllThreeCategories) {
    // The counts below add up to the same 56, so no perk can belong to a kind that the table
    // leaves out.
    ASSERT_EQ(catalog.perks.size(), 56u);
    const std::map<TowerType, int> counts{{TowerType::Single, 9},   {TowerType::Burn, 7},     {TowerType::Slow, 7},
                                          {TowerType::Harpoon, 7},  {TowerType::Catapult, 7}, {TowerType::Lens, 7},
                                          {TowerType::Windmill, 6}, {TowerType::Flare, 6}};
    for (const auto& [tower, count] : counts) {
        // A set, because several perks share a category and what matters is how many different
        // ones there are.
        std::set<PerkCategory> categories;
        int found = 0;
        for (const PerkDef& perk : catalog.perks) {
            if (perk.tower != tower) continue;
            ++found;
            categories.insert(perk.category);
        }
        EXPECT_EQ(found, count) << static_cast<int>(tower);
        EXPECT_EQ(categories.size(), 3u) << static_cast<int>(tower);
    }
    // The same name on two kinds is two perks.
    EXPECT_NE(catalog.Find(TowerType::Single, "远射"), catalog.Find(TowerType::Harpoon, "远射"));
    EXPECT_EQ(catalog.Find(TowerType::Burn, "远射"), nullptr);
}

TEST_F(PerkCatalogTest, CardsReadTheirValueAsTheTextSays) {
    // The shown number comes from the tier's value, as a percentage or as a plain count depending
    // on the text.
    const struct {
        TowerType tower;
        const char* name;
        PerkTier tier;
        const char* text;
    } table[] = {
        {TowerType::Single, "强弓", PerkTier::Silver, "伤害 +20%"},
        {TowerType::Single, "多重箭", PerkTier::Silver, "每次多射 1 支箭，攻击不同目标"},
        {TowerType::Single, "鹰眼", PerkTier::Rainbow, "暴击率 +35%"},
        {TowerType::Burn, "余烬", PerkTier::Rainbow, "点燃敌人，每秒 12 伤害，持续 3 秒"},
        {TowerType::Slow, "震晕", PerkTier::Gold, "20% 概率把敌人震晕 1 秒"},
        {TowerType::Lens, "聚焦", PerkTier::Rainbow, "持续照射同一目标时，伤害每秒 +100%（最多 +200%）"},
        {TowerType::Catapult, "远投", PerkTier::Silver, "射程 +15%"},
    };
    for (const auto& row : table) EXPECT_EQ(Pick(row.tower, row.name, row.tier).Describe(), row.text) << row.name;

    // Values stand in the order silver, gold, rainbow. The card rounds to one decimal with halves
    // away from zero, so 0.25 reads 0.3 and -1.25 reads -1.3; a whole number loses its decimal,
    // and each placeholder is filled.
    PerkDef fraction;
    fraction.text = "{0} / {0}";
    fraction.values = {0.25f, 2, -1.25f};
    EXPECT_EQ((PerkPick{&fraction, PerkTier::Silver}.Describe()), "0.3 / 0.3");
    EXPECT_EQ((PerkPick{&fraction, PerkTier::Gold}.Describe()), "2 / 2");
    EXPECT_EQ((PerkPick{&fraction, PerkTier::Rainbow}.Describe()), "-1.3 / -1.3");
    // A pick without a definition gives an empty text instead of reading through null.
    EXPECT_EQ(PerkPick{}.Describe(), "");
}

/// Each effect, the total it must raise and words its card must use to say so.
struct EffectRow {
    PerkEffect effect;
    float (*total)(const TowerStats&);
    // One match is enough, because different towers word the same effect differently.
    std::vector<const char*> words;
};

const std::vector<EffectRow>& EffectTable() {
    // Rows must stand in the order of the PerkEffect values, since the test below uses the effect
    // as an index. A new effect needs its row at the matching place.
    static const std::vector<EffectRow> table{
        {PerkEffect::ExtraTargets,
         [](const TowerStats& s) { return static_cast<float>(s.extraTargets); },
         {"每次多", "多分出"}},
        {PerkEffect::Fireball, [](const TowerStats& s) { return static_cast<float>(s.fireballs); }, {"火球"}},
        {PerkEffect::Echo, [](const TowerStats& s) { return static_cast<float>(s.echoes); }, {"再"}},
        {PerkEffect::Damage, [](const TowerStats& s) { return s.damage; }, {"伤害 +"}},
        {PerkEffect::Speed, [](const TowerStats& s) { return s.speed; }, {"频率 +", "攻击速度 +"}},
        {PerkEffect::SlowStrength, [](const TowerStats& s) { return s.slowStrength; }, {"减速效果"}},
        {PerkEffect::Range, [](const TowerStats& s) { return s.range; }, {"射程 +", "范围 +"}},
        {PerkEffect::Pierce, [](const TowerStats& s) { return static_cast<float>(s.pierce); }, {"穿透"}},
        {PerkEffect::Explosion, [](const TowerStats& s) { return s.explosion; }, {"爆炸"}},
        {PerkEffect::Frost, [](const TowerStats& s) { return s.frost; }, {"减速"}},
        {PerkEffect::Crit, [](const TowerStats& s) { return s.crit; }, {"暴击"}},
        {PerkEffect::Chain, [](const TowerStats& s) { return static_cast<float>(s.chain); }, {"弹射", "折射"}},
        {PerkEffect::BurnDot, [](const TowerStats& s) { return s.burnDot; }, {"每秒"}},
        {PerkEffect::LightRadius, [](const TowerStats& s) { return static_cast<float>(s.lightRadius); }, {"照亮范围"}},
        {PerkEffect::BigBonus, [](const TowerStats& s) { return s.bigBonus; }, {"大型敌人"}},
        {PerkEffect::Stun, [](const TowerStats& s) { return s.stun; }, {"概率"}},
        {PerkEffect::Resonance, [](const TowerStats& s) { return s.resonance; }, {"减速的敌人"}},
        {PerkEffect::Shock, [](const TowerStats& s) { return s.shock; }, {"造成"}},
        {PerkEffect::Knockback, [](const TowerStats& s) { return s.knockback; }, {"距离"}},
        {PerkEffect::Splash, [](const TowerStats& s) { return s.splash; }, {"范围 +"}},
        {PerkEffect::Focus, [](const TowerStats& s) { return s.focus; }, {"持续照射"}},
    };
    return table;
}

TEST_F(PerkCatalogTest, EveryPerkRaisesTheOneTotalItsCardNames) {
    // Stops the test if an effect has no row, as the indexing below would then run off the table.
    ASSERT_EQ(EffectTable().size(), static_cast<std::size_t>(PerkEffectCount));
    for (const PerkDef& perk : catalog.perks) {
        const EffectRow& row = EffectTable()[static_cast<std::size_t>(perk.effect)];
        // Catches a row in the wrong place, which would otherwise compare the perk with another
        // effect's total.
        ASSERT_EQ(row.effect, perk.effect);
        bool named = false;
        for (const char* word : row.words) named = named || perk.text.find(word) != std::string::npos;
        EXPECT_TRUE(named) << perk.name << ": " << perk.text;
        for (int tier = 0; tier < PerkTierCount; ++tier) {
            // Fresh totals for each tier, so the single pick is the sole source of what is
            // measured.
            TowerStats stats;
            const PerkPick pick{&perk, static_cast<PerkTier>(tier)};
            stats.Recompute({pick});
            EXPECT_GT(pick.Value(), 0) << perk.name;
            // Equality also demands whole values for the counted effects: a value of 1.5 could not
            // equal a total kept as an integer.
            EXPECT_FLOAT_EQ(row.total(stats), pick.Value()) << perk.name << " tier " << tier;
            // Nothing else moves.
            float others = 0;
            for (const EffectRow& other : EffectTable())
                if (other.effect != perk.effect) others += other.total(stats);
            EXPECT_FLOAT_EQ(others, 0) << perk.name;
            if (tier > 0) {
                const PerkPick lower{&perk, static_cast<PerkTier>(tier - 1)};
                // Equal values pass, so a perk may stay the same from one tier to the next.
                EXPECT_GE(pick.Value(), lower.Value()) << perk.name << " a better tier is never worth less";
            }
        }
    }
}

TEST_F(PerkCatalogTest, TotalsAddCapAndKeepTheStrongestFrost) {
    TowerStats stats;
    stats.Recompute(
        {Pick(TowerType::Single, "鹰眼", PerkTier::Rainbow), Pick(TowerType::Single, "鹰眼", PerkTier::Rainbow),
         Pick(TowerType::Single, "鹰眼", PerkTier::Rainbow), Pick(TowerType::Single, "冰霜箭", PerkTier::Silver),
         Pick(TowerType::Single, "冰霜箭", PerkTier::Rainbow), Pick(TowerType::Single, "强弓", PerkTier::Gold),
         Pick(TowerType::Single, "强弓", PerkTier::Silver)});
    // Three times 0.35 is 1.05, held at the cap of 0.85.
    EXPECT_FLOAT_EQ(stats.crit, 0.85f);
    EXPECT_FLOAT_EQ(stats.crit + 0.15f, 1);  // with the crossbow's own chance every shot is a crit
    // The rainbow frost alone counts; the silver one neither adds to it nor, though it comes
    // first, replaces it.
    EXPECT_FLOAT_EQ(stats.frost, 0.6f);
    // Damage adds up: 0.2 from silver and 0.4 from gold.
    EXPECT_FLOAT_EQ(stats.damage, 0.6f);

    stats.Recompute(
        {Pick(TowerType::Harpoon, "多叉齐发", PerkTier::Silver), Pick(TowerType::Harpoon, "多叉齐发", PerkTier::Gold),
         Pick(TowerType::Harpoon, "钉住", PerkTier::Rainbow), Pick(TowerType::Harpoon, "钉住", PerkTier::Rainbow)});
    EXPECT_EQ(stats.extraTargets, 2);
    EXPECT_FLOAT_EQ(stats.stun, 0.8f);
    // The same object held 0.85 before this second call, so a leftover would show here.
    EXPECT_FLOAT_EQ(stats.crit, 0);  // rebuilt, not added to the last totals
    EXPECT_FLOAT_EQ(stats.frost, 0);

    PerkDef half;
    half.effect = PerkEffect::Chain;
    // Halves go to even, so these count as 2, 4 and 0; rounding them up would give 8. The empty
    // pick at the end of the list has no definition and must be passed over.
    half.values = {2.5f, 3.5f, 0.5f};
    stats.Recompute({{&half, PerkTier::Silver}, {&half, PerkTier::Gold}, {&half, PerkTier::Rainbow}, {}});
    EXPECT_EQ(stats.chain, 2 + 4 + 0);
}

TEST_F(PerkCatalogTest, AnOfferHasOnePerkOfEachCategoryOfItsKind) {
    // A fixed seed makes the offers repeat, and sixty rounds give both windmill names room to turn
    // up.
    Random::InitState(21);
    std::set<std::string> windmillStats;
    for (int i = 0; i < 60; ++i) {
        // Starts at 1 because 0 is the kind None, which has no perks and is checked after the
        // loop.
        for (int kind = 1; kind < TowerTypeCount; ++kind) {
            const TowerType tower = static_cast<TowerType>(kind);
            const std::vector<PerkPick> offer = catalog.Roll(tower);
            ASSERT_EQ(offer.size(), 3u);
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(offer[static_cast<std::size_t>(c)].def->tower, tower);
                // The place in the offer is the category, so callers may rely on the order as well
                // as on the mix.
                EXPECT_EQ(offer[static_cast<std::size_t>(c)].def->category, static_cast<PerkCategory>(c));
            }
            if (tower == TowerType::Windmill) windmillStats.insert(offer[1].def->name);
        }
    }
    // Compared as a whole set: a missing name fails, and so does an extra one.
    EXPECT_EQ(windmillStats, (std::set<std::string>{"疾风", "强风"}));
    EXPECT_TRUE(catalog.Roll(TowerType::None).empty());
}

TEST(PerkCatalogData, FaultsThatWouldBreakARestoreOrACardAreReported) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "perks_bad";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is closed and written out at the end of this
    // statement, before it is loaded. Entry 0 is the good one the others are held against: entry 1
    // repeats its name on the same tower, entry 2 has no placeholder, and entry 3 has a tower, a
    // category and an effect outside their ranges. With 21 effects, 20 is the last valid number.
    std::ofstream(folder / PerkCatalog::File) << R"({"perks": [
        {"tower": 1, "category": 0, "effect": 0, "name": "箭", "text": "多 {0}"},
        {"tower": 1, "category": 1, "effect": 3, "name": "箭", "text": "多 {0}"},
        {"tower": 2, "category": 1, "effect": 3, "name": "箭", "text": "没有数"},
        {"tower": 0, "category": 3, "effect": 21, "name": "空", "text": "{0}"}]})";
    PerkCatalog catalog;
    std::string all;
    // The errors are joined into one text, so the loader has to go on after the first fault for
    // all the paths to be found.
    for (const DataError& e : PerkCatalog::Load(folder, catalog)) all += e.ToString() + "\n";
    for (const char* path :
         {"$.perks[1].name", "$.perks[2].text", "$.perks[3].tower", "$.perks[3].category", "$.perks[3].effect"})
        EXPECT_NE(all.find(path), std::string::npos) << path << "\n" << all;
    EXPECT_EQ(all.find("$.perks[2].name"), std::string::npos) << "the same name on another kind is fine\n" << all;
}

TEST(PerkTiers, TheRollSplitsSixtyFiveTwentyEightSeven) {
    // Each limit belongs to the commoner tier: below 7 is rainbow, 7 up to 35 is gold, and the
    // rest up to and including 100 is silver. The widths are 7, 28 and 65.
    EXPECT_EQ(PerkCatalog::TierFor(0), PerkTier::Rainbow);
    EXPECT_EQ(PerkCatalog::TierFor(6.99f), PerkTier::Rainbow);
    EXPECT_EQ(PerkCatalog::TierFor(7), PerkTier::Gold);
    EXPECT_EQ(PerkCatalog::TierFor(34.99f), PerkTier::Gold);
    EXPECT_EQ(PerkCatalog::TierFor(35), PerkTier::Silver);
    EXPECT_EQ(PerkCatalog::TierFor(100), PerkTier::Silver);
    EXPECT_EQ(PerkCatalog::TierName(PerkTier::Rainbow), "彩");
    EXPECT_EQ(PerkCatalog::CategoryName(PerkCategory::Trait), "特性");
    // A tier past the last one gets an empty name, so a bad cast does not read outside the names.
    EXPECT_EQ(PerkCatalog::TierName(static_cast<PerkTier>(3)), "");
}

TEST(PerkTiers, RainbowCyclesItsHueEveryFourSeconds) {
    EXPECT_EQ(PerkCatalog::TierColor(PerkTier::Gold, 1), PerkCatalog::GoldColor);
    EXPECT_EQ(PerkCatalog::TierColor(PerkTier::Silver, 1), PerkCatalog::SilverColor);
    const Color start = PerkCatalog::TierColor(PerkTier::Rainbow, 0);
    // The cycle starts at red: one channel is full and the other two rest at 0.45.
    EXPECT_NEAR(start.r, 1, 1e-5);
    EXPECT_NEAR(start.g, 0.45f, 1e-5);
    EXPECT_NEAR(start.b, 0.45f, 1e-5);
    const Color later = PerkCatalog::TierColor(PerkTier::Rainbow, 4);
    EXPECT_NEAR(later.g, start.g, 1e-4);
    // A third of four seconds moves the full channel from red to green. This also shows that the
    // colour moves at all, which the check after a whole turn cannot.
    const Color third = PerkCatalog::TierColor(PerkTier::Rainbow, 4.0f / 3);  // a third of the way: green
    EXPECT_NEAR(third.g, 1, 1e-4);
    EXPECT_NEAR(third.r, 0.45f, 1e-4);
}

}  // namespace
