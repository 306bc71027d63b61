/*
 * Checks the survivor catalog in three ways: the shipped data, the loader's error reports and the
 * summing of traits. The first tests load the real file and hold it to rules that other parts of
 * the game rely on, such as texts that quote its numbers. The fault tests take the same file as a
 * valid base, damage one thing at a time in a temporary copy and look for the exact message. The
 * sums need no file and use traits built by hand.
 */
#include "island/survivors/survivor_catalog.h"

#include "island/run/run_test_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace {

// Each load error becomes a test failure of its own without stopping the test, so one run shows
// them all, and the catalog is returned even then.
SurvivorCatalog LoadReal() {
    SurvivorCatalog catalog;
    for (const DataError& error : SurvivorCatalog::Load(RunDataFolder(), catalog)) ADD_FAILURE() << error.ToString();
    return catalog;
}

TEST(SurvivorCatalogTest, TheRealTraitsCoverEveryEffectWithBoonsAndFlaws) {
    const SurvivorCatalog catalog = LoadReal();
    // Effects are gathered as ints so that the loops below can walk 0 to TraitEffectCount - 1 and
    // name the number that has no trait.
    std::set<int> boons;
    std::set<int> flaws;
    for (const TraitDefinition& trait : catalog.traits) {
        SCOPED_TRACE(trait.id);
        EXPECT_FALSE(trait.displayName.empty());
        EXPECT_FALSE(trait.description.empty());
        (trait.positive ? boons : flaws).insert(static_cast<int>(trait.effect));
        // A boon that makes things worse, or a flaw that helps, would be coloured wrongly in the roster.
        const bool helps = trait.effect == TraitEffect::FoodUpkeep ? trait.value < 0 : trait.value > 0;
        // More is better for the other effects, but for FoodUpkeep a negative value helps: -1
        // there must be marked positive. NightShift is left out because the sign of its value has
        // no meaning.
        if (trait.effect != TraitEffect::NightShift) {
            EXPECT_EQ(helps, trait.positive);
        }
    }
    for (int effect = 0; effect < TraitEffectCount; ++effect) EXPECT_TRUE(boons.contains(effect)) << effect;
    // Working nights is a presence, not an amount, so it has no flaw to pair with.
    for (int effect = 0; effect < TraitEffectCount; ++effect)
        if (effect != static_cast<int>(TraitEffect::NightShift)) {
            EXPECT_TRUE(flaws.contains(effect)) << effect;
        }

    const TraitDefinition* owl = catalog.FindTrait("trt_nightowl");
    // Stops the test here if the trait is missing, since the lines below read through the pointer.
    ASSERT_NE(owl, nullptr);
    EXPECT_EQ(owl->displayName, "夜猫子") << "the codex names the night workers";
    EXPECT_EQ(owl->effect, TraitEffect::NightShift);
}

TEST(SurvivorCatalogTest, TheRealCatalogMakesTheGamesFixedTextsTrue) {
    const SurvivorCatalog catalog = LoadReal();
    // The messages quote texts that contain these numbers. Whoever changes a value in the data has
    // to change the text as well, or the game will tell the player something untrue.
    EXPECT_EQ(catalog.baseHousing, 2) << "灯塔 2 + 住屋每座 2";
    EXPECT_FLOAT_EQ(catalog.mannedSpeed, 1.5f) << "在岗时产出 ×1.5";
    EXPECT_EQ(catalog.foodPerSurvivor, 1) << "每个幸存者吃一份鱼";
    EXPECT_GE(catalog.names.size(), 30u) << "enough names for a long run, each used once";

    // Five accessories, one to each slot, each with a model.
    ASSERT_EQ(catalog.accessories.size(), 5u);
    std::set<int> slots;
    for (const SurvivorAccessory& item : catalog.accessories) {
        EXPECT_TRUE(item.HasModel()) << item.id;
        slots.insert(static_cast<int>(item.slot));
    }
    // Five accessories giving five different slots means that no slot is used twice.
    EXPECT_EQ(slots.size(), 5u);
    EXPECT_FALSE(catalog.maleModel.empty());
    EXPECT_FALSE(catalog.femaleModel.empty());
    EXPECT_EQ(catalog.femaleNames.front(), "莉娜") << "the body lists keep their code defaults";
}

/// A catalog folder of its own, with one file written by the test from the real one.
class BrokenSurvivorCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs from writing into each other's
        // folder.
        folder =
            std::filesystem::temp_directory_path() / ("oranthe_survivors_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        std::ifstream real(RunDataFolder() / SurvivorCatalog::File);
        // Read once per test as the valid base. The real file is only read; changed versions go to
        // the temporary folder.
        original = nlohmann::ordered_json::parse(real);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs one document through the real loader and returns each error as "path: reason", the form
    // in which the cases write their expected text. Every call overwrites the file of the call
    // before.
    std::vector<std::string> LoadErrors(const nlohmann::ordered_json& json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(folder / SurvivorCatalog::File) << json.dump(2);
        SurvivorCatalog catalog;
        std::vector<std::string> lines;
        for (const DataError& error : SurvivorCatalog::Load(folder, catalog))
            lines.push_back(error.path + ": " + error.reason);
        return lines;
    }

    std::filesystem::path folder;
    nlohmann::ordered_json original;
};

TEST_F(BrokenSurvivorCatalogTest, EachFaultIsReportedWithItsPath) {
    struct Case {
        const char* name;
        void (*breakIt)(nlohmann::ordered_json&);
        // Null means that the document must load without any error.
        const char* expected;
    };
    // The edits lean on the real data: the first name has to be the one quoted in the duplicate
    // message, the first accessory needs a trait id to replace, and maxCandidates must be below 4.
    // A change to the file may call for a change here. The unchanged case comes first and shows
    // that the base itself is valid, so that a later error stems from the edit.
    const std::vector<Case> cases = {
        {"unchanged", [](auto&) {}, nullptr},
        {"dangling trait", [](auto& j) { j["accessories"][0]["traitIds"][0] = "trt_pirate"; },
         "$.accessories[0].traitIds[0]: no survivor_traits has the id \"trt_pirate\""},
        {"effect out of range", [](auto& j) { j["traits"][0]["effect"] = 7; },
         "$.traits[0].effect: 7 is not one of 0..6"},
        {"slot out of range", [](auto& j) { j["accessories"][1]["slot"] = 5; },
         "$.accessories[1].slot: 5 is not one of 0..4"},
        {"chance above 1", [](auto& j) { j["secondTraitChance"] = 1.5; }, "$.secondTraitChance: must lie in 0..1"},
        {"name twice", [](auto& j) { j["names"][1] = j["names"][0]; }, "$.names[1]: \"莉娜\" is listed twice"},
        {"no flaws",
         [](auto& j) {
             // Turns every flaw into a boon, since the rule looks at the pool as a whole and not
             // at a single trait.
             for (auto& trait : j["traits"]) trait["positive"] = true;
         },
         "$.traits: the pool needs both boons and flaws"},
        {"more at least than at most", [](auto& j) { j["minCandidates"] = 4; },
         "$.minCandidates: needs 1 <= minCandidates <= maxCandidates"},
        {"unknown key", [](auto& j) { j["traits"][2]["colour"] = "red"; }, "$.traits[2].colour: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that faults don't pile up from one to the next.
        nlohmann::ordered_json json = original;
        c.breakIt(json);
        const std::vector<std::string> errors = LoadErrors(json);
        if (c.expected == nullptr) {
            EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        } else {
            // Asks only that the expected line is among the errors, because one edit may break
            // more than one rule.
            EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
                << ::testing::PrintToString(errors);
        }
    }
}

TEST(TraitDefinitionTest, SumsCountOnlyTraitsThatApplyToTheOutput) {
    // Without a resource the trait applies to every output. Wood is then a mere filler, as
    // limitToResource is false.
    const auto trait = [](TraitEffect effect, float value, std::optional<ResourceType> only = std::nullopt) {
        TraitDefinition t;
        t.effect = effect;
        t.value = value;
        t.limitToResource = only.has_value();
        t.resource = only.value_or(ResourceType::Wood);
        return t;
    };
    const TraitDefinition fisher = trait(TraitEffect::ProductionFlat, 1, ResourceType::Food);
    const TraitDefinition careless = trait(TraitEffect::ProductionFlat, -1);
    const TraitDefinition diligent = trait(TraitEffect::ProductionPercent, 0.25f);
    const std::vector<TraitDefinition> traits{fisher, careless, diligent, diligent};

    // The fisher's +1 is limited to Food and doesn't count for Wood, which leaves the -1 of
    // careless. For Food both count and cancel out.
    EXPECT_FLOAT_EQ(SumTraits(traits, TraitEffect::ProductionFlat, ResourceType::Wood), -1) << "a lumber mill";
    EXPECT_FLOAT_EQ(SumTraits(traits, TraitEffect::ProductionFlat, ResourceType::Food), 0) << "a fishery";
    EXPECT_FLOAT_EQ(SumTraits(traits, TraitEffect::ProductionFlat), 0) << "without an output every trait counts";
    // The same trait twice counts twice, and percentages are added, not compounded: 0.25 + 0.25 =
    // 0.5.
    EXPECT_FLOAT_EQ(SumTraits(traits, TraitEffect::ProductionPercent, ResourceType::Stone), 0.5f);
    // An effect that no trait has sums to exactly 0, so a caller can add the result without asking
    // HasTrait first.
    EXPECT_EQ(SumTraits(traits, TraitEffect::FoodUpkeep), 0.0f);
    EXPECT_TRUE(HasTrait(traits, TraitEffect::ProductionPercent));
    EXPECT_FALSE(HasTrait(traits, TraitEffect::NightShift));
}

}  // namespace
