/*
 * Checks monster definitions from three sides: the game's own data must load without errors and
 * hold pinned values, a definition built in code must have known defaults and derive its motion
 * from its shape, and broken JSON must be reported with the path of each fault. LoadReal and
 * LoadErrors wrap the same loader, one for good input and one for bad.
 */
#include "defence/monsters/monster_catalog.h"

#include "defence/defence_test_data.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

MonsterCatalog LoadReal() {
    MonsterCatalog catalog;
    const std::vector<DataError> errors = MonsterCatalog::Load(DefenceDataFolder(), catalog);
    // Records every error without stopping, so the caller still receives whatever was read and
    // must check its lookups for null.
    for (const DataError& e : errors) ADD_FAILURE() << e.ToString();
    return catalog;
}

TEST(MonsterCatalog, RealDataHoldsThePinnedFacts) {
    const MonsterCatalog catalog = LoadReal();
    struct Pin {
        const char* id;
        const char* name;
        int night;
        bool oil;
    };
    for (const Pin& pin :
         {Pin{"enm_wisp", "雾影", 1, false}, Pin{"enm_drowned", "潮尸", 2, true}, Pin{"enm_snuffer", "熄灯者", 3, true},
          Pin{"enm_moth", "灯蛾", 3, false}, Pin{"enm_crab", "礁甲蟹", 4, true}}) {
        const EnemyDefinition* def = catalog.Find(pin.id);
        // Ends the whole test at the first absent id, because the lines below would otherwise
        // dereference null.
        ASSERT_NE(def, nullptr) << pin.id;
        EXPECT_EQ(def->displayName, pin.name);
        EXPECT_EQ(def->unlockNight, pin.night) << pin.id;
        // Pins only whether a kind pays, not how much: changing a reward from 3 to 5 passes,
        // dropping it to 0 fails.
        EXPECT_EQ(def->oilReward > 0, pin.oil) << pin.id;
        EXPECT_FALSE(def->traitName.empty() || def->traitText.empty() || def->counterText.empty() || def->lore.empty())
            << pin.id << " needs every codex text";
    }
    // The loop has already asserted that this id and the ones below exist, so Find can be
    // dereferenced unchecked. An id not pinned there needs its own check first.
    const EnemyDefinition& wisp = *catalog.Find("enm_wisp");
    EXPECT_FLOAT_EQ(wisp.lightVulnerability, 1.5f);
    EXPECT_FLOAT_EQ(wisp.darkResist, 0.5f);
    const EnemyDefinition& drowned = *catalog.Find("enm_drowned");
    EXPECT_FLOAT_EQ(drowned.reviveHealth, 0.4f);
    EXPECT_FLOAT_EQ(drowned.knockbackResist, 0.6f);
    const EnemyDefinition& snuffer = *catalog.Find("enm_snuffer");
    EXPECT_EQ(snuffer.targeting, EnemyTargeting::LightSource);
    EXPECT_FLOAT_EQ(snuffer.darkSpeed, 1.5f);
    EXPECT_FLOAT_EQ(snuffer.litSpeed, 0.7f);
    EXPECT_FLOAT_EQ(snuffer.knockbackResist, 0.3f);
    const EnemyDefinition& moth = *catalog.Find("enm_moth");
    EXPECT_TRUE(moth.flies);
    EXPECT_EQ(moth.targeting, EnemyTargeting::LightSource);
    const EnemyDefinition& crab = *catalog.Find("enm_crab");
    EXPECT_FLOAT_EQ(crab.armor, 0.5f);
    EXPECT_FLOAT_EQ(crab.shellAt, 0.5f);
    EXPECT_FLOAT_EQ(crab.knockbackResist, 0.85f);

    // Without a big kind and a monster that goes for buildings, those rules would never run.
    bool big = false;
    bool buildings = false;
    for (const EnemyDefinition& def : catalog.monsters) {
        big = big || def.IsBigKind();
        buildings = buildings || def.targeting == EnemyTargeting::NearestBuilding;
    }
    EXPECT_TRUE(big);
    EXPECT_TRUE(buildings);
}

TEST(MonsterCatalog, DefaultsMakeAGreyWispThatWalksToTheBeacon) {
    // The enemy tests count on these defaults as well, for instance 30 health and 5 damage each
    // second, so changing one here also shifts the sums there.
    const EnemyDefinition def;
    EXPECT_FLOAT_EQ(def.maxHealth, 30);
    EXPECT_FLOAT_EQ(def.moveSpeed, 1.2f);
    EXPECT_FLOAT_EQ(def.attackDamage, 5);
    EXPECT_FLOAT_EQ(def.attackInterval, 1);
    EXPECT_FLOAT_EQ(def.attackRange, 0.4f);
    EXPECT_EQ(def.targeting, EnemyTargeting::Corvane);
    EXPECT_EQ(def.graybox, EnemyShape::Wisp);
    EXPECT_EQ(def.oilReward, 1);
    EXPECT_EQ(def.color, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1}));
}

TEST(MonsterCatalog, AutoMotionFollowsTheShape) {
    // The value 9 matches none of the shapes listed, and shows that an unknown shape falls back to
    // Gallop rather than failing.
    const std::pair<EnemyShape, EnemyMotion> table[] = {
        {EnemyShape::Wisp, EnemyMotion::Float},     {EnemyShape::Drowned, EnemyMotion::Shamble},
        {EnemyShape::Snuffer, EnemyMotion::Gallop}, {EnemyShape::Crab, EnemyMotion::Scuttle},
        {EnemyShape::Moth, EnemyMotion::Flutter},   {static_cast<EnemyShape>(9), EnemyMotion::Gallop}};
    for (const auto& [shape, motion] : table) {
        EnemyDefinition def;
        def.graybox = shape;
        EXPECT_EQ(def.ResolvedMotion(), motion) << static_cast<int>(shape);
    }
    // A motion set explicitly wins over the shape, which would give Scuttle for a crab.
    EnemyDefinition chosen;
    chosen.graybox = EnemyShape::Crab;
    chosen.motion = EnemyMotion::Float;
    EXPECT_EQ(chosen.ResolvedMotion(), EnemyMotion::Float);
}

// Writes the JSON under the catalog's file name and returns the errors joined one per line, so
// tests can search for fragments. Each caller passes its own folder name, which keeps one case's
// file from being read by another.
std::string LoadErrors(const char* name, const char* json) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / MonsterCatalog::File) << json;
    MonsterCatalog catalog;
    std::string all;
    for (const DataError& e : MonsterCatalog::Load(folder, catalog)) all += e.ToString() + "\n";
    return all;
}

TEST(MonsterCatalog, BadDataIsReportedWithItsPath) {
    // The reader's faults come first; what it cannot see is checked once the file reads cleanly.
    const std::string unread = LoadErrors("monsters_unread", R"({"monsters": [{"id": "enm_wisp", "speed": 2},
                                                                    {"id": "enm_wisp"}]})");
    EXPECT_NE(unread.find("$.monsters[0].speed: unknown key"), std::string::npos) << unread;
    EXPECT_NE(unread.find("duplicate"), std::string::npos) << unread;

    // Keys, types and ids are all acceptable to the reader here, so loading gets as far as the
    // value checks. Both entries have faults and all five paths must appear, which shows that
    // checking does not stop at the first.
    const std::string wrong = LoadErrors("monsters_wrong", R"({"monsters": [
        {"id": "enm_wisp", "displayName": "雾影", "armor": 1.5, "targeting": 7},
        {"id": "enm_moth", "displayName": "", "maxHealth": 0, "unlockNight": 0}]})");
    for (const char* path : {"$.monsters[0].armor", "$.monsters[0].targeting", "$.monsters[1].displayName",
                             "$.monsters[1].maxHealth", "$.monsters[1].unlockNight"})
        EXPECT_NE(wrong.find(path), std::string::npos) << path << "\n" << wrong;
    // A required monster that the file leaves out is reported by its id, as it has no entry whose
    // path could be given.
    EXPECT_NE(wrong.find("\"enm_crab\""), std::string::npos) << wrong;
}

}  // namespace
