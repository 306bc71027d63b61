/*
 * Checks the text form of a run record on its own, without a scene. DayThree builds one record
 * with known values; the tests write it, take the JSON apart with a separate parser, change single
 * keys and read it again. The generator's state is a small JSON text inside the record, so it is
 * parsed in a second step and has a test of its own.
 */
#include "island/checkpoint/run_save.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Day 3 of a run with a tower that took two perks and a mill beside it, and one survivor out of work.
RunSave DayThree() {
    RunSave save;
    save.seed = 4242;
    save.day = 3;
    save.round = 1;
    save.id = "0123456789abcdef0123456789abcdef";
    // The last word is the largest 32-bit value. A reader that went through a signed int would
    // turn it into -1 and fail the round trip.
    save.randomState = RunSave::RandomStateText({1u, 2u, 3u, 4294967295u});
    save.resources = {
        {ResourceType::Wood, 12}, {ResourceType::Stone, 0}, {ResourceType::Food, 5}, {ResourceType::Oil, 0}};
    RunBuildingSave tower;
    tower.id = "twr_crossbow";
    tower.coord = {2, -1};
    tower.level = 2;
    tower.hp = 80;
    tower.maxHp = 120;
    tower.yaw = 30;
    tower.perks = {{"连射", PerkTier::Silver}, {"穿甲", PerkTier::Rainbow}};
    // The mill keeps its default health and has no perks, so the record also covers a building
    // whose list is empty.
    RunBuildingSave mill;
    mill.id = "bld_lumbermill";
    mill.coord = {1, 0};
    mill.level = 1;
    mill.production = 2.5f;
    save.buildings = {tower, mill};
    RunResidentSave resident;
    resident.name = "阿岚";
    resident.traits = {"trait_strong"};
    resident.hungry = true;
    save.residents = {resident};
    save.relics = {"rel_a", "rel_b"};
    return save;
}

TEST(RunSaveTest, WritesOneCompactObjectWithItsKeysInOrderAndReadsItBackWhole) {
    const RunSave save = DayThree();
    const std::string text = save.ToText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.rfind(R"({"version":1,"seed":4242,"day":3,"round":1,)", 0), 0u);

    // A parser that knows nothing of RunSave looks at the text, so a mistake made the same way in
    // writing and in reading still shows.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(json["buildings"].size(), 2u);
    EXPECT_EQ(json["buildings"][0]["perks"].size(), 2u);
    // Tiers are written as numbers: the second perk is Rainbow, which is stored as 2.
    EXPECT_EQ(json["buildings"][0]["perks"][1]["tier"], 2);
    EXPECT_TRUE(json["buildings"][1]["perks"].is_array() && json["buildings"][1]["perks"].empty());
    EXPECT_EQ(json["residents"][0]["employed"], false);
    // A survivor without work still gets a job of (0, 0), which is also a real coordinate. The
    // employed flag has to be consulted to tell the two apart.
    EXPECT_EQ(json["residents"][0]["job"], (nlohmann::ordered_json{{"q", 0}, {"r", 0}}));
    EXPECT_EQ(json["resources"].size(), 4u) << "stocks of 0 are written too";
    EXPECT_EQ(json["resources"][3]["type"], static_cast<int>(ResourceType::Oil));

    const std::optional<RunSave> back = RunSave::FromText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, save);
    EXPECT_EQ(RunSave::ParseRandomState(back->randomState), (Random::State{1u, 2u, 3u, 4294967295u}));
}

TEST(RunSaveTest, OnlyAVersionOneRecordWithSeedDayAndIdIsValid) {
    const std::string good = DayThree().ToText();
    nlohmann::ordered_json withoutRelics = nlohmann::ordered_json::parse(good);
    withoutRelics.erase("relics");
    withoutRelics["somethingNew"] = 7;
    const std::optional<RunSave> read = RunSave::FromText(withoutRelics.dump());
    ASSERT_TRUE(read.has_value()) << "a missing list reads as empty and unknown keys are ignored";
    EXPECT_TRUE(read->relics.empty());

    struct Case {
        const char* key;
        nlohmann::ordered_json value;
    };
    // Each case changes one key of a good record, so the refusal has a single cause. The day
    // appears twice: 0 has the right type but is out of range, and "three" has the wrong type.
    const std::vector<Case> broken = {{"version", 2}, {"seed", 0}, {"day", 0}, {"id", ""}, {"day", "three"}};
    for (const Case& c : broken) {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(good);
        json[c.key] = c.value;
        EXPECT_FALSE(RunSave::FromText(json.dump()).has_value()) << c.key << " = " << c.value.dump();
    }
    // Text cut off in the middle and a root that is not an object must both end in an empty
    // result; an exception would fail the test.
    EXPECT_FALSE(RunSave::FromText("{\"version\":1,").has_value());
    EXPECT_FALSE(RunSave::FromText("[]").has_value());
}

TEST(RunSaveTest, AGeneratorStateNeedsAllFourWords) {
    EXPECT_FALSE(RunSave::ParseRandomState(R"({"s0":1,"s1":2,"s2":3})").has_value());
    // Converted carelessly, -1 would wrap to 4294967295, a word that is valid in DayThree. It has
    // to be refused instead.
    EXPECT_FALSE(RunSave::ParseRandomState(R"({"s0":1,"s1":2,"s2":3,"s3":-1})").has_value());
    EXPECT_FALSE(RunSave::ParseRandomState("not json").has_value());
    EXPECT_EQ(RunSave::RandomStateText({5u, 6u, 7u, 8u}), R"({"s0":5,"s1":6,"s2":7,"s3":8})");
}

}  // namespace
