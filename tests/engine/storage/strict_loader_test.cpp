/*
 * Checks a loader that reads data files strictly and gathers every fault with its file, path and
 * reason. The sample structs declare ids and references in Describe, each naming the group it
 * belongs to, and those links are checked across files. Loading comes first and Finish last,
 * because a reference may point to an id that is read later. The tests compare the resulting error
 * lines in full, including their order.
 */
#include "engine/storage/strict_loader.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tower {
    std::string id;
    int cost = 10;
    float range = 4.5f;
    std::string upgrade;
    std::vector<std::string> targets;
    template <typename Fields>
    void Describe(Fields& f) {
        // Enters the id in the group "towers", where it must be unique. A Ref finds it only by
        // naming the same group.
        f.Id("id", id, "towers");
        f("cost", cost);
        f("range", range);
        // A tower that leaves the key out refers to nothing, and no error follows.
        f.Ref("upgrade", upgrade, "towers");
        // On a vector, each element is checked by itself, so an error names its index, as in
        // $[0].targets[1].
        f.Ref("targets", targets, "monsters");
    }
};

struct Monster {
    std::string id;
    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "monsters");
    }
};

struct Bestiary {
    std::vector<Monster> monsters;
    template <typename Fields>
    void Describe(Fields& f) {
        f("monsters", monsters);
    }
};

std::vector<std::string> Lines(const StrictLoader& loader) {
    std::vector<std::string> lines;
    for (const DataError& error : loader.Errors()) lines.push_back(error.ToString());
    return lines;
}

class StrictLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { TempFolder::Put(temp / "monsters.json", R"({"monsters":[{"id":"crab"},{"id":"eel"}]})"); }

    /// Loads the monsters and the given towers file, then checks the ids.
    StrictLoader LoadWith(const std::string& towersText) {
        TempFolder::Put(temp / "towers.json", towersText);
        StrictLoader loader(temp.path);
        loader.Load("monsters.json", bestiary);
        loader.Load("towers.json", towers);
        // References can be judged only now: in the good file bow names ballista, which stands
        // after it in the list.
        loader.Finish();
        return loader;
    }

    TempFolder temp;
    Bestiary bestiary;
    std::vector<Tower> towers;
};

TEST_F(StrictLoaderTest, ReadsGoodFilesAndKeepsDefaultsForAbsentKeys) {
    StrictLoader loader = LoadWith(R"([{"id":"bow","upgrade":"ballista","targets":["crab"]},
                                       {"id":"ballista","cost":30,"targets":["crab","eel"]}])");
    EXPECT_TRUE(loader.Errors().empty()) << loader.Report();
    ASSERT_EQ(towers.size(), 2u);
    EXPECT_EQ(towers[0].cost, 10);
    EXPECT_EQ(towers[0].range, 4.5f);
    EXPECT_EQ(towers[1].cost, 30);
    EXPECT_EQ(bestiary.monsters.size(), 2u);
}

TEST_F(StrictLoaderTest, EachFaultNamesTheFileThePathAndTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([{"id":"bow","cost":"ten"}])", "towers.json: $[0].cost: expected an integer"},
        {R"([{"id":"bow","range":"far"}])", "towers.json: $[0].range: expected a number"},
        {R"([{"id":"bow","cost":2.5}])", "towers.json: $[0].cost: expected an integer"},
        {R"([{"id":"bow","colour":"red"}])", "towers.json: $[0].colour: unknown key"},
        {R"([{"id":"bow","upgrade":"cannon"}])", R"(towers.json: $[0].upgrade: no towers has the id "cannon")"},
        {R"([{"id":"bow","targets":["crab","shark"]}])",
         R"(towers.json: $[0].targets[1]: no monsters has the id "shark")"},
        {R"([{"id":"bow"},{"id":"bow"}])",
         R"(towers.json: $[1].id: duplicate towers id "bow", first at towers.json: $[0].id)"},
        {R"({"id":"bow"})", "towers.json: $: expected an array"},
        {R"([{"id":7}])", "towers.json: $[0].id: expected a string"},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        // The fixture's vector is used again for each case, so towers from the last text are
        // cleared. The loader is new each time, so ids from earlier cases do not count as
        // duplicates.
        towers.clear();
        // Comparing the whole list also shows that one fault gives exactly one line, with no
        // errors that follow from it.
        EXPECT_EQ(Lines(LoadWith(text)), std::vector<std::string>{line});
    }
}

TEST_F(StrictLoaderTest, BrokenAndMissingFilesAreErrorsToo) {
    TempFolder::Put(temp / "towers.json", R"([{"id":"bow",)");
    StrictLoader loader(temp.path);
    EXPECT_FALSE(loader.Load("towers.json", towers));
    EXPECT_FALSE(loader.Load("missing.json", bestiary));
    // Load returns false and records the error at once, without Finish, and a broken file does not
    // stop the next one from being loaded.
    ASSERT_EQ(loader.Errors().size(), 2u);
    EXPECT_EQ(loader.Errors()[0].file, "towers.json");
    EXPECT_NE(loader.Errors()[0].reason.find("parse error"), std::string::npos);
    EXPECT_EQ(loader.Errors()[1].ToString(), "missing.json: $: file not found");
}

TEST_F(StrictLoaderTest, CollectsEveryErrorBeforeReporting) {
    StrictLoader loader = LoadWith(R"([{"id":"bow","cost":"ten","range":"far","extra":1,"upgrade":"nothing"},
                                       {"id":"spear","targets":["ghost"]}])");
    // LoadWith has already called Finish, so this is the second call; the list below shows that it
    // adds no line twice.
    EXPECT_FALSE(loader.Finish());
    // Errors found while loading come first, in the order met. The two bad references come after
    // them, since they are found in Finish.
    EXPECT_EQ(Lines(loader), (std::vector<std::string>{
                                 "towers.json: $[0].cost: expected an integer",
                                 "towers.json: $[0].range: expected a number",
                                 "towers.json: $[0].extra: unknown key",
                                 R"(towers.json: $[0].upgrade: no towers has the id "nothing")",
                                 R"(towers.json: $[1].targets[0]: no monsters has the id "ghost")",
                             }));
    // The first line is 43 characters long; with the line break and the "t" of the next
    // "towers.json" that makes 45, which shows one error to a line.
    EXPECT_EQ(loader.Report().substr(0, 45), "towers.json: $[0].cost: expected an integer\nt");
}

}  // namespace
