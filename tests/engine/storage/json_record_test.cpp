/*
 * Checks that records survive the trip to JSON text and back, and that bad input is refused
 * without harm. The sample structs list their fields in a Describe template, which JsonRecord uses
 * both to write and to read them. The tests compare exact text, error messages with paths, and the
 * state of a record after a failed read.
 */
#include "engine/storage/json_record.h"

#include <gtest/gtest.h>

#include <array>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Tier { Silver, Gold, Rainbow };

struct Coord {
    int q = 0;
    int r = 0;
    // One field list serves both directions, so the key names cannot differ between writing and
    // reading. The order of the calls is the order of the keys in the text.
    template <typename Fields>
    void Describe(Fields& f) {
        f("q", q);
        f("r", r);
    }
};

struct Perk {
    std::string name;
    // Written as its number, not its name: Rainbow is the third value, so it appears as 2, and the
    // text "gold" is refused.
    Tier tier = Tier::Silver;
    template <typename Fields>
    void Describe(Fields& f) {
        f("name", name);
        f("tier", tier);
    }
};

struct Building {
    int version = 1;
    std::string id;
    Coord coord;
    float hp = 0;
    bool ruined = false;
    // The length is part of the type: reading [1] fails with "expected an array of 2", while the
    // perks vector takes whatever length the text has.
    std::array<int, 2> pity{};
    std::vector<Perk> perks;
    // Without a value it is still written, as null, so the key does not vanish from the text.
    std::optional<float> yaw;
    std::int64_t seed = 0;
    template <typename Fields>
    void Describe(Fields& f) {
        f("version", version);
        f("id", id);
        f("coord", coord);
        f("hp", hp);
        f("ruined", ruined);
        f("pity", pity);
        f("perks", perks);
        f("yaw", yaw);
        f("seed", seed);
    }
};

TEST(JsonRecordTest, WritesKeysInOrderWithShortFloatsAndReadsTheSameRecordBack) {
    Building b;
    b.id = "archer";
    b.coord = {3, -2};
    b.hp = 0.1f;
    b.pity = {4, 5};
    b.perks = {{"连射", Tier::Rainbow}};
    // 2 to the power 40 is 1099511627776, too large for 32 bits, so a narrowing on either side
    // would show.
    b.seed = 1LL << 40;
    const std::string text = JsonRecord::ToText(b);
    EXPECT_EQ(text, R"({"version":1,"id":"archer","coord":{"q":3,"r":-2},"hp":0.1,"ruined":false,"pity":[4,5],)"
                    R"("perks":[{"name":"连射","tier":2}],"yaw":null,"seed":1099511627776})");

    Building back;
    JsonRecord::FromText(text, back);
    // Building has no equality operator, so comparing the two texts compares every described field
    // at once.
    EXPECT_EQ(JsonRecord::ToText(back), text);
    EXPECT_EQ(back.hp, 0.1f);
    EXPECT_EQ(back.perks.at(0).tier, Tier::Rainbow);
}

TEST(JsonRecordTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Building b;
    // Set to something other than the struct's default of 0, to show that an absent key leaves the
    // value the record already holds. The same goes inside coord, where only q is given and r
    // stays.
    b.hp = 25;
    JsonRecord::FromText(R"({"id":"farm","future":{"x":1},"coord":{"q":1}})", b);
    EXPECT_EQ(b.id, "farm");
    EXPECT_EQ(b.version, 1);
    EXPECT_EQ(b.hp, 25.0f);
    EXPECT_EQ(b.coord.q, 1);
    EXPECT_EQ(b.coord.r, 0);
}

TEST(JsonRecordTest, AFaultThrowsWithItsPath) {
    // In the paths, $ is the root, a dot leads to a key and brackets to an array index. The range
    // cases are well-formed numbers too big for their field: 4294967296 is 2 to the power 32, and
    // 1e300 fits a double but not a float.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"hp":"full"})", "$.hp: expected a number"},
        {R"({"version":1.5})", "$.version: expected an integer"},
        {R"({"version":4294967296})", "$.version: integer out of range"},
        {R"({"hp":1e300})", "$.hp: number out of range"},
        {R"({"perks":[{"tier":"gold"}]})", "$.perks[0].tier: expected an integer"},
        {R"({"pity":[1]})", "$.pity: expected an array of 2"},
        {R"({"coord":[1,2]})", "$.coord: expected an object"},
        {R"([])", "$: expected an object"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        Building b;
        try {
            JsonRecord::FromText(text, b);
            ADD_FAILURE() << "no error";
        } catch (const JsonRecordError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    Building b;
    EXPECT_THROW(JsonRecord::FromText(R"({"id":"cut off)", b), JsonRecordError);
}

TEST(JsonRecordTest, AFaultLeavesTheRecordAsItWas) {
    Building live;
    live.id = "archer";
    live.hp = 40;
    live.perks = {{"连射", Tier::Gold}};
    const std::string before = JsonRecord::ToText(live);
    // Good fields come before the fault, and would otherwise have been taken in.
    EXPECT_THROW(JsonRecord::FromText(R"({"id":"farm","hp":3,"perks":[{"tier":"gold"}]})", live), JsonRecordError);
    EXPECT_EQ(JsonRecord::ToText(live), before);
}

/// Writes numbers the way much of continental Europe does, to catch code that goes through streams.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream using this locale would print 1234567 as 1.234.567 and
    // 1234.5 as 1.234,5, neither of which is the JSON number meant.
    std::string do_grouping() const override { return "\3"; }
};

TEST(JsonRecordTest, NumbersDoNotDependOnTheLocale) {
    // The new locale takes ownership of the facet, so it needs no delete here. The call returns
    // the former global locale, which is kept to be put back.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Building b;
    b.hp = 1234.5f;
    b.seed = 1234567;
    const std::string text = JsonRecord::ToText(b);
    Building back;
    JsonRecord::FromText(text, back);
    std::locale::global(before);
    EXPECT_NE(text.find(R"("hp":1234.5,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("seed":1234567)"), std::string::npos) << text;
    EXPECT_EQ(back.hp, 1234.5f);
}

TEST(JsonRecordTest, IndentedTextIsTheSameRecord) {
    Building b;
    b.perks = {{"a", Tier::Gold}};
    const std::string text = JsonRecord::ToText(b, 2);
    EXPECT_NE(text.find("\n  \"id\": \"\",\n"), std::string::npos) << text;
    Building back;
    JsonRecord::FromText(text, back);
    EXPECT_EQ(JsonRecord::ToText(back), JsonRecord::ToText(b));
}

}  // namespace
