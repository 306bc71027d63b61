/*
 * Runs the meta progression on a small hand-made catalogue: what a run pays, what talents cost and
 * add, when blueprints unlock, and how the heir and the save file are kept. State passes between
 * components only through the save in the fixture's own data folder, so each new call of Enter
 * destroys the component before it and reads back what was written. A reference from an earlier
 * Enter must not be used after that. RelicInventory and the static MetaProgression queries find
 * the living component by themselves, which is why some tests destroy it halfway.
 */
#include "meta/progression/meta_progression.h"

#include "defence/relics/relic_catalog.h"
#include "defence/relics/relic_inventory.h"
#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "island/buildings/building_definition.h"
#include "meta/progression/meta_fixture.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace {

// The tower is fixed to None, and the Wood default serves the stats that are not about a resource.
RelicModifier Mod(RelicStat stat, float value, ResourceType resource = ResourceType::Wood) {
    return RelicModifier{stat, value, resource, TowerType::None};
}

// The catalogue is put together without MetaCatalog::Load, so the pointers to prerequisites,
// buildings and relics are set by hand here.
class MetaProgressionTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Sized once before any reference is taken: walls, guard, stone and guard's
        // prerequisiteDef all point into this storage, and a later growth could move it.
        catalog.talents.resize(3);
        TalentDefinition& walls = catalog.talents[0];
        walls.id = "walls";
        walls.displayName = "石墙";
        walls.perRank = {Mod(RelicStat::TowerDamage, 0.05f), Mod(RelicStat::GrantResource, 15, ResourceType::Wood)};
        TalentDefinition& guard = catalog.talents[1];
        guard.id = "guard";
        guard.displayName = "守卫";
        guard.maxRank = 2;
        guard.prerequisite = "walls";
        guard.prerequisiteDef = &catalog.talents[0];
        // Two of the three ranks of walls, so the tests can meet the prerequisite without filling
        // the talent it names.
        guard.prerequisiteRank = 2;
        guard.perRank = {Mod(RelicStat::TowerDamage, 1)};
        TalentDefinition& stone = catalog.talents[2];
        stone.id = "stone";
        stone.displayName = "石料";
        stone.perRank = {Mod(RelicStat::GrantResource, 10, ResourceType::Stone)};

        relic.id = "rel_prism";
        relic.displayName = "七色棱镜";
        mill.id = "bld_lumbermill";
        mill.displayName = "伐木场";
        fishery.id = "bld_fishery";
        fishery.displayName = "渔场";
        // The three blueprints differ in their state before the first run: two wait on a count,
        // while bp_free asks for a best night of 0 and is met from the start. It also has no relic
        // definition, only an id.
        catalog.blueprints = {Blueprint{"bp_runs", "", "rel_prism", BlueprintCondition::Runs, 3, nullptr, &relic},
                              Blueprint{"bp_kills", "bld_fishery", "", BlueprintCondition::TotalKills, 100, &fishery},
                              Blueprint{"bp_free", "", "rel_other", BlueprintCondition::BestNight, 0}};
    }

    MetaCatalog catalog;
    RelicDefinition relic;
    BuildingDefinition mill;
    BuildingDefinition fishery;
};

TEST_F(MetaProgressionTest, ScoresPayNightsKillsAndBuildsWithTheOutcomesShare) {
    MetaCatalog half;
    half.defeatMultiplier = 0.5f;
    struct Row {
        const MetaCatalog* catalog;
        int nights, kills, builds;
        bool victory;
        int paid;
    };
    const MetaCatalog* none = nullptr;
    // At the default rates 5 nights pay 60, 23 kills pay 23 and 9 builds pay 18. The two rows with
    // a half share pin the rounding together: rounding halves up would give 3 and 4, cutting off
    // would give 2 and 3, and only half to even gives 2 and 4.
    const std::vector<Row> rows{
        {&catalog, 5, 23, 9, true, 151},  // 60 + 23 + 18 = 101, and the victory bonus of 50
        {&catalog, 5, 23, 9, false, 61},  // 60.6 rounded
        {&half, 0, 5, 0, false, 2},       // 2.5 half to even
        {&half, 0, 7, 0, false, 4},       // 3.5 half to even
        {none, 5, 23, 9, true, 101},      // without a catalogue: the defaults and no bonus
        {none, 5, 23, 9, false, 61},     {&catalog, 0, 0, 0, false, 0},
    };
    for (const Row& row : rows) {
        MetaProgression& meta = Enter(row.catalog);
        EXPECT_EQ(meta.Preview(row.nights, row.kills, row.builds, row.victory), row.paid)
            << row.nights << " " << row.kills << " " << row.builds << " " << row.victory;
    }
}

TEST_F(MetaProgressionTest, ARunIsBookedWithItsLootPaidInFull) {
    MetaProgression& meta = Enter(&catalog);
    // 60 + 23 + 18 = 101, and the defeat share of 0.6 makes that 60.6, rounded to 61. The 7 from
    // loot are added after the share, which gives 68. Taken before it, 108 * 0.6 would round to
    // 65.
    const RunResult first = meta.RecordRun(5, 23, 9, false, 7);
    EXPECT_EQ(first.fromNights, 60);
    EXPECT_EQ(first.fromKills, 23);
    EXPECT_EQ(first.fromBuilds, 18);
    EXPECT_EQ(first.bonus, 0);
    EXPECT_FLOAT_EQ(first.multiplier, 0.6f);
    EXPECT_EQ(first.fromLoot, 7);
    EXPECT_EQ(first.total, 68);
    EXPECT_EQ(first.memoriesAfter, 68);
    EXPECT_TRUE(first.newBestNight);

    // A victory takes no share off: 60 for the nights, 1 for the kill and the bonus of 50 make
    // 111.
    const RunResult same = meta.RecordRun(5, 1, 0, true, 0);
    EXPECT_FALSE(same.newBestNight) << "equalling the best night is no new best";
    EXPECT_EQ(same.total, 60 + 1 + 50);
    EXPECT_EQ(meta.Save().bestNight, 5);
    EXPECT_EQ(meta.Save().runs, 2);
    EXPECT_EQ(meta.Save().totalKills, 24);
    EXPECT_EQ(meta.Save().totalMemoriesEarned, 68 + 111);
}

TEST_F(MetaProgressionTest, BuyingChecksFullRankThenPrerequisiteThenMemories) {
    MetaProgression& meta = Enter(&catalog);
    const TalentDefinition& walls = catalog.talents[0];
    const TalentDefinition& guard = catalog.talents[1];
    // Both the prerequisite and the memories are lacking here, so the answer shows which check
    // comes first.
    EXPECT_EQ(meta.CannotBuyReason(guard), "需要「石墙」2 级");
    EXPECT_EQ(meta.CannotBuyReason(walls), "灯塔记忆不足");
    EXPECT_FALSE(meta.Buy(walls));

    // A run without nights, kills or builds earns nothing itself, and loot is not cut by the
    // defeat, so the last argument is exactly what can be spent.
    meta.RecordRun(0, 0, 0, false, 20 + 35);  // loot memories: exactly the first two ranks
    ASSERT_EQ(meta.Memories(), 55);
    EXPECT_TRUE(meta.Buy(walls));
    EXPECT_TRUE(meta.Buy(walls));
    EXPECT_EQ(meta.Memories(), 0) << "exactly enough is enough";
    ASSERT_EQ(meta.Save().talents.size(), 1u);
    EXPECT_EQ(meta.Save().talents[0].rank, 2);
    EXPECT_EQ(meta.CannotBuyReason(guard), "灯塔记忆不足") << "a prerequisite at exactly its rank is met";

    // 50 is the third rank of walls, and 20 + 35 are the two ranks of guard. Any error in a price
    // would leave memories over or make one of the purchases fail.
    meta.RecordRun(0, 0, 0, false, 50 + 20 + 35);
    EXPECT_TRUE(meta.Buy(walls));
    EXPECT_TRUE(meta.Buy(guard));
    EXPECT_TRUE(meta.Buy(guard));
    EXPECT_EQ(meta.Memories(), 0);
    // At its top rank with nothing left to pay, the full rank is named first.
    EXPECT_EQ(meta.CannotBuyReason(guard), "已满级");
    EXPECT_EQ(meta.CannotBuyReason(walls), "已满级");
    // One entry for each talent and not for each purchase, in the order in which they were first
    // bought: five ranks make two entries.
    ASSERT_EQ(meta.Save().talents.size(), 2u);
    EXPECT_EQ(meta.Save().talents[1].id, "guard");
    EXPECT_EQ(meta.RankOf(&guard), 2);
    EXPECT_EQ(meta.RankOf(nullptr), 0);
}

TEST_F(MetaProgressionTest, TalentsSumTheirRanksIntoEveryRelicQuery) {
    MetaProgression& meta = Enter(&catalog);
    meta.RecordRun(0, 0, 0, false, 55);
    meta.Buy(catalog.talents[0]);
    meta.Buy(catalog.talents[0]);
    // Two ranks of 0.05 each. Guard carries a modifier of 1 for the same stat, so counting it
    // without a purchase would show at once.
    EXPECT_FLOAT_EQ(meta.Sum(RelicStat::TowerDamage), 0.1f) << "the unbought talent adds nothing";
    EXPECT_FLOAT_EQ(meta.Sum(RelicStat::GrantResource, {.resource = ResourceType::Wood, .tower = std::nullopt}), 30);
    EXPECT_FLOAT_EQ(meta.Sum(RelicStat::GrantResource, {.resource = ResourceType::Stone, .tower = std::nullopt}), 0);
    // No relic inventory is created in this test, so the whole 0.1 above 1 comes from the talents.
    EXPECT_FLOAT_EQ(RelicInventory::TowerDamageMultiplier(TowerType::Single), 1.1f);
    EXPECT_EQ(meta.StartingGrants(), (std::vector<ResourceAmount>{{ResourceType::Wood, 30}}))
        << "a talent never bought grants nothing";
    World::DestroyNow(*object);
    // The fixture destroys whatever this pointer still holds in TearDown, so it has to be cleared
    // along with the object.
    object = nullptr;
    EXPECT_FLOAT_EQ(RelicInventory::TowerDamageMultiplier(TowerType::Single), 1);
}

TEST_F(MetaProgressionTest, BlueprintsUnlockAsRecordsGrowAndTheHintNamesTheNearest) {
    MetaProgression& meta = Enter(&catalog);
    EXPECT_FALSE(MetaProgression::Unlocked(relic));
    EXPECT_FALSE(MetaProgression::Unlocked(fishery));
    EXPECT_TRUE(MetaProgression::Unlocked(mill)) << "what no blueprint names is always there";
    // The free one is never a hint; runs (0/3) and kills (0/100) tie, so the earlier one is named.
    EXPECT_EQ(meta.NextUnlockHint(), "七色棱镜：完成 3 局（0/3）");

    // Nearest is measured by the share reached and not by the count still open: one run of 3 is a
    // third, 60 kills of 100 are more, so the hint moves to the fishery.
    const RunResult first = meta.RecordRun(1, 60, 0, false, 0);
    ASSERT_EQ(first.newUnlocks.size(), 1u);
    // Its condition was met before any run, yet it is only booked, and reported as new, when a run
    // is recorded.
    EXPECT_EQ(first.newUnlocks[0]->id, "bp_free");
    EXPECT_EQ(first.nextUnlockHint, "渔场：累计击杀 100 个敌人（60/100）");
    meta.RecordRun(1, 0, 0, false, 0);
    const RunResult third = meta.RecordRun(1, 0, 0, false, 0);
    ASSERT_EQ(third.newUnlocks.size(), 1u);
    EXPECT_EQ(third.newUnlocks[0]->id, "bp_runs");
    EXPECT_TRUE(MetaProgression::Unlocked(relic));
    EXPECT_EQ(third.nextUnlockHint, "渔场：累计击杀 100 个敌人（60/100）");
    // Kept in the order of unlocking, not in catalogue order, where bp_runs comes first.
    EXPECT_EQ(meta.Save().blueprints, (std::vector<std::string>{"bp_free", "bp_runs"}));

    World::DestroyNow(*object);
    object = nullptr;
    EXPECT_TRUE(MetaProgression::Unlocked(fishery)) << "without meta progression everything is unlocked";
}

TEST_F(MetaProgressionTest, TheHeirIsHandedOutOnce) {
    MetaProgression& meta = Enter(&catalog);
    int changes = 0;
    Connection watch = meta.Changed.Connect([&changes] { ++changes; });
    meta.SetHeir("阿岚", {"trait_a", "trait_b"});
    EXPECT_EQ(changes, 1);
    std::string name;
    std::vector<std::string> traits;
    // This Enter destroys the component behind meta, so meta is not touched from here on. The heir
    // can only come from the file.
    EXPECT_TRUE(Enter(&catalog).TakeHeir(name, traits)) << "the heir was saved with the choice";
    EXPECT_EQ(name, "阿岚");
    EXPECT_EQ(traits, (std::vector<std::string>{"trait_a", "trait_b"}));
    // The strings still hold the first answer, so the empty values below show that a failed take
    // clears them.
    EXPECT_FALSE(Enter(&catalog).TakeHeir(name, traits)) << "and the taking was saved too";
    EXPECT_EQ(name, "");
    EXPECT_TRUE(traits.empty());
}

TEST_F(MetaProgressionTest, TheSaveIsWrittenInItsKeyOrderAndReadBack) {
    MetaProgression& meta = Enter(&catalog);
    meta.RecordRun(4, 55, 3, true, 2);
    meta.Buy(catalog.talents[0]);
    meta.SetHeir("阿岚", {"t1"});
    const std::string text = SaveStore::Read(MetaProgression::SavePath());
    // The ordered kind keeps the keys as they stand in the file. The plain json type sorts them by
    // name, and the comparison below would then say nothing about the order written.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"memories", "totalMemoriesEarned", "runs", "bestNight", "totalKills",
                                              "talents", "blueprints", "heirName", "heirTraits"}));
    EXPECT_NE(text.find('\n'), std::string::npos) << "the file is indented";

    const MetaSave& back = Enter(&catalog).Save();
    // 4 nights pay 48, 55 kills pay 55, 3 builds pay 6, then the bonus of 50 and 2 from loot make
    // 161. The first rank of walls takes 20, which leaves 141.
    EXPECT_EQ(back.memories, 48 + 55 + 6 + 50 + 2 - 20);
    EXPECT_EQ(back.runs, 1);
    EXPECT_EQ(back.bestNight, 4);
    ASSERT_EQ(back.talents.size(), 1u);
    EXPECT_EQ(back.talents[0].id, "walls");
    // One run of 3 and 55 kills of 100 leave the other two locked.
    EXPECT_EQ(back.blueprints, (std::vector<std::string>{"bp_free"}));
    EXPECT_EQ(back.heirTraits, (std::vector<std::string>{"t1"}));
}

TEST_F(MetaProgressionTest, AFileWithStrangeOrMissingKeysStillLoads) {
    // Neither an unknown key nor an absent one counts as damage: the known value is taken, the
    // rest keep their defaults and no copy is put aside.
    SaveStore::Write(MetaProgression::SavePath(), R"({"memories": 9, "somethingNew": [1, 2]})");
    const MetaSave& save = Enter(&catalog).Save();
    EXPECT_EQ(save.memories, 9);
    EXPECT_TRUE(save.talents.empty());
    EXPECT_FALSE(SaveStore::Exists(MetaProgression::BrokenPath()));
}

TEST_F(MetaProgressionTest, AnUnreadableSaveIsKeptAsideBeforeTheEmptyOneReplacesIt) {
    // The list and the outer object are never closed, so the text does not parse. Nothing is
    // rescued from it, not even the memories that can still be made out.
    const std::string damaged = R"({"memories": 120, "talents": [{"id": "walls", "rank": 2})";
    SaveStore::Write(MetaProgression::SavePath(), damaged);
    std::vector<std::string> warnings;
    Log::SetListener([&warnings](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    MetaProgression& meta = Enter(&catalog);
    // The save is read while Enter adds the component, so the warning has already arrived. The
    // listener refers to a local vector and must be gone before that vector is.
    Log::SetListener({});
    EXPECT_EQ(meta.Memories(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind from position 0 tests the beginning only, which leaves the reason after the colon free
    // to vary.
    EXPECT_EQ(warnings[0].rfind("[Quillane] 读取局外存档失败，使用空存档：", 0), 0u) << warnings[0];
    ASSERT_TRUE(SaveStore::Exists(MetaProgression::BrokenPath()));
    EXPECT_EQ(SaveStore::Read(MetaProgression::BrokenPath()), damaged);

    // Recording writes a good save over the damaged one, so the next Enter reads a sound file and
    // has no cause to touch the copy.
    meta.RecordRun(1, 0, 0, false, 0);
    EXPECT_EQ(Enter(&catalog).Save().runs, 1) << "play goes on with the empty save";
    EXPECT_EQ(SaveStore::Read(MetaProgression::BrokenPath()), damaged) << "the kept copy is never overwritten";
}

TEST_F(MetaProgressionTest, AFailedWriteKeepsTheStateInMemory) {
    MetaProgression& meta = Enter(&catalog);
    std::vector<std::string> errors;
    Log::SetListener([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    // With the rename failing, the new text never takes the save's place. The failure is logged
    // once and RecordRun still returns normally.
    SaveStore::FailAt(SaveStep::Rename);
    meta.RecordRun(2, 0, 0, false, 0);
    // The fault and the listener are both static and would carry over into later tests if they
    // were left set.
    SaveStore::FailAt(std::nullopt);
    Log::SetListener({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("[Quillane] 写入局外存档失败：", 0), 0u) << errors[0];
    EXPECT_EQ(meta.Save().runs, 1);
    // There was no save before this run, so its absence shows that no partial file was left under
    // the real name.
    EXPECT_FALSE(SaveStore::Exists(MetaProgression::SavePath()));
}

}  // namespace
