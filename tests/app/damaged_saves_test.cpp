// Damaged copies of every file the game keeps (the run checkpoint, the harbor, the meta save and the
// preferences) are read the way the game reads them at start, and the scene that reads each is played on:
// nothing may crash or hang, and a harbor or meta save that cannot be used is never overwritten before a
// copy of it is kept. Each copy is cut off, given a value of the wrong type, a huge, negative or missing
// value, or a run of flipped bytes. ORANTHE_DAMAGED_COPIES sets how many copies of each file are tried.

#include "app/run_scene_fixture.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/world/harbor_game.h"
#include "island/checkpoint/checkpoint_files.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/checkpoint/run_save.h"
#include "island/terrain/island_motion.h"
#include "meta/progression/meta_progression.h"
#include "source_tree.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using RunSceneTesting::FrameSeconds;
using RunSceneTesting::Need;
using Json = nlohmann::ordered_json;

constexpr int DefaultCopies = 24;

// An unset variable counts as 0 and atoi gives 0 for text that is no number, so these, like zero
// or a negative count, fall back to the default.
int Copies() {
    const char* asked = std::getenv("ORANTHE_DAMAGED_COPIES");
    const int copies = asked != nullptr ? std::atoi(asked) : 0;
    return copies > 0 ? copies : DefaultCopies;
}

/// A save kept beside the play scripts, which start from it.
std::filesystem::path Kept(const char* name) {
    return SourceTree() / "tests" / "play" / "island" / name;
}

// Opened as binary so that two files compare byte for byte, with no line ends translated. A file
// that cannot be opened reads as an empty text, which is why the tests check a kept save for
// emptiness first.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Makes damaged copies of one good text, the same ones for the same seed.
class SaveDamage {
public:
    SaveDamage(std::string text, int seed) : good(std::move(text)), random(seed) {}

    // Kind 0 cuts the text short, possibly to nothing, and kind 1 overwrites bytes, so these two
    // may no longer be JSON. Kinds 2 to 9 change one node of the parsed tree and write it out
    // again, so they stay valid JSON with wrong content.
    std::string Next() {
        const int kind = random.Next(10);
        if (kind == 0) return good.substr(0, static_cast<std::size_t>(random.Next(static_cast<int>(good.size()))));
        if (kind == 1) return FlipBytes();
        // Parsed afresh from the good text at each call, so damage never adds up from one copy to
        // the next. The good text itself must be valid JSON, or the parse throws.
        Json tree = Json::parse(good);
        std::vector<Json*> nodes;
        Collect(tree, nodes);
        Json& node = *nodes[static_cast<std::size_t>(random.Next(static_cast<int>(nodes.size())))];
        Damage(node, kind);
        return tree.dump(2);
    }

private:
    // Lists the node before its children, so the root can be picked for damage too. {"a": [1, 2]}
    // gives four nodes: the object, the list and the two numbers. The pointers hold as long as the
    // tree is not changed, so one list serves for one damage.
    static void Collect(Json& node, std::vector<Json*>& out) {
        out.push_back(&node);
        if (node.is_structured())
            for (Json& child : node) Collect(child, out);
    }

    // Overwrites one to eight bytes at drawn places. A place may be drawn twice and a byte may get
    // its old value, so a copy can come out still readable.
    std::string FlipBytes() {
        std::string text = good;
        const int flips = 1 + random.Next(8);
        for (int i = 0; i < flips; ++i) {
            const auto at = static_cast<std::size_t>(random.Next(static_cast<int>(text.size())));
            text[at] = static_cast<char>(random.Next(256));
        }
        return text;
    }

    // Assigning to the node replaces everything below it as well, so damage near the root loses a
    // large part of the save.
    void Damage(Json& node, int kind) {
        switch (kind) {
        case 2: node = "不是数字"; break;
        case 3: node = Json::array({1, "two", nullptr}); break;
        case 4: node = Json::object({{"unexpected", true}}); break;
        case 5: node = nullptr; break;
        case 6: {
            // 2147483648 and -2147483649 lie one step outside a 32-bit int and 9.3e18 lies past a
            // signed 64-bit one. The list holds doubles, so even -1 is written as a floating-point
            // number where the save may have had an integer.
            static const double Huge[] = {1e300, -1e300, 2147483648.0, -2147483649.0, 9.3e18, 1e9, -1};
            node = Huge[random.Next(static_cast<int>(std::size(Huge)))];
            break;
        }
        case 7: node = std::string(20000, 'x'); break;
        case 8:
            // A key or an element taken away.
            if (node.is_object() && !node.empty()) {
                // Iterators into a JSON object cannot jump by an offset as those of a list can, so
                // this one is advanced step by step.
                auto it = node.begin();
                std::advance(it, random.Next(static_cast<int>(node.size())));
                node.erase(it);
            } else if (node.is_array() && !node.empty()) {
                node.erase(node.begin() + random.Next(static_cast<int>(node.size())));
            } else {
                // A plain value or an empty container has nothing to take away, so it becomes an
                // empty object.
                node = Json::object();
            }
            break;
        default:
            // A list grown far past anything the game would write.
            if (node.is_array() && !node.empty()) {
                // Copied out first, because push_back may move the list's storage and a reference
                // to its front would then dangle.
                const Json first = node.front();
                for (int i = 0; i < 5000; ++i) node.push_back(first);
            } else {
                node = -7;
            }
            break;
        }
    }

    std::string good;
    SeededRandom random;
};

class DamagedSavesTest : public RunSceneFixture {
protected:
    DamagedSavesTest() : RunSceneFixture("oranthe_damaged_saves_test.json") {}
    void ResetMore() override {
        CheckpointFiles::Clear();
        // A scene change asked for through the bridge is answered as done without one happening,
        // so the scene under test stays loaded.
        ExpeditionBridge::Switch = [](const std::string&, std::string_view) { return true; };
        // The harbor test turns this on, and a static outlives the test that set it.
        HarborGame::SkipFirstRun = false;
    }
    static void PlayOn(float seconds) { Frames(seconds); }
    /// A copy that cannot be used must have been kept, as it was, before the file was written again.
    static void ExpectKeptIfReplaced(const std::filesystem::path& file, const std::filesystem::path& broken,
                                     const std::string& damaged, int copy) {
        // A kept copy must match the damaged text byte for byte. Without one, a text that is not
        // JSON must still be in the file untouched. Valid JSON without a kept copy passes
        // unchecked, since the game may have repaired it and saved over it.
        if (std::filesystem::exists(broken)) {
            EXPECT_EQ(ReadFile(broken), damaged) << "copy " << copy << ": the kept copy is the damaged file";
            return;
        }
        if (!Json::accept(damaged)) {
            EXPECT_EQ(ReadFile(file), damaged) << "copy " << copy << ": an unreadable save was overwritten unkept";
        }
    }
};

TEST_F(DamagedSavesTest, ARunCheckpointThatIsReadIsResumedOrRefusedWithoutACrash) {
    World::LoadSceneNow("Graybox");
    Frame();
    Need(GameSession::Current(), "session").StartRun();
    // The save is asked for after the island has risen, with 0.2 seconds to spare.
    Frames(Need(IslandMotion::Current(), "island motion").RiseDuration() + 0.2f);
    ASSERT_TRUE(RunCheckpoint::TrySave());
    const std::string good = SaveStore::Read(RunCheckpoint::PathName());
    SaveDamage damage(good, 11);
    int resumed = 0;
    for (int copy = 0; copy < Copies(); ++copy) {
        CheckpointFiles::Clear();
        const std::string damaged = damage.Next();
        CheckpointFiles::Put(RunCheckpoint::PathName(), damaged);
        // The backup gets damage of its own, so reading cannot simply fall back on the good text.
        // Each try takes two draws, 48 for the default 24 copies.
        CheckpointFiles::Put(RunCheckpoint::BackupPath(), damage.Next());
        const std::optional<RunSave> record = RunCheckpoint::Read();
        // A refusal is as good an outcome as a resumed run; what the test asks is that reading
        // comes back with one or the other.
        if (!record) continue;
        ++resumed;
        // The record and the context taken from it are handed over before the scene is loaded, and
        // the resumed run then plays for a second.
        RunCheckpoint::Pending = record;
        ExpeditionBridge::RestoreContext({record->fromHarbor, record->destination, record->endless, record->tutorial,
                                          record->target, record->gunnery, record->craft});
        World::LoadSceneNow("Graybox");
        PlayOn(1.0f);
    }
    // Noted in the test's results without a required minimum, as it depends on which damage was
    // drawn.
    RecordProperty("resumed", resumed);
}

TEST_F(DamagedSavesTest, AHarborSaveIsRepairedOrKeptBesideAFreshHarbor) {
    HarborGame::SkipFirstRun = true;
    const std::string good = ReadFile(Kept("harbor_busy_save.json"));
    ASSERT_FALSE(good.empty());
    const std::filesystem::path file = HarborSaveFile::DefaultPath();
    const std::filesystem::path broken = HarborSaveFile::BrokenPath(file);
    SaveDamage damage(good, 23);
    for (int copy = 0; copy < Copies(); ++copy) {
        // A kept copy from the round before would otherwise be compared with this round's damage.
        // Removing a file that is not there is no error.
        std::filesystem::remove(broken);
        const std::string damaged = damage.Next();
        CheckpointFiles::Put(file, damaged);
        World::LoadSceneNow("Harbor");
        PlayOn(0.5f);
        ASSERT_NE(HarborGame::Current(), nullptr) << "copy " << copy << ": the harbor did not start";
        ExpectKeptIfReplaced(file, broken, damaged, copy);
    }
    std::filesystem::remove(file);
    std::filesystem::remove(broken);
}

TEST_F(DamagedSavesTest, AMetaSaveThatCannotBeReadIsKeptBeforeTheNextWrite) {
    const std::string good = ReadFile(Kept("camp_meta_save.json"));
    ASSERT_FALSE(good.empty());
    const std::filesystem::path file = MetaProgression::SavePath();
    const std::filesystem::path broken = MetaProgression::BrokenPath();
    SaveDamage damage(good, 37);
    // Four times as many copies as for the scenes, 96 by default, since a round here builds one
    // component and loads no scene.
    for (int copy = 0; copy < Copies() * 4; ++copy) {
        std::filesystem::remove(broken);
        const std::string damaged = damage.Next();
        CheckpointFiles::Put(file, damaged);
        World::Clear();
        MetaProgression& meta = World::CreateObject("Meta").AddComponent<MetaProgression>();
        // No scene sets the component up here, so the catalogue is given by hand before the first
        // frame runs.
        meta.catalog = &GameData::Meta();
        Frame();
        // Forces the write that could lose the damaged save, so by the check below its copy must
        // already have been kept.
        meta.Write();
        (void)meta.StartingGrants();
        ExpectKeptIfReplaced(file, broken, damaged, copy);
    }
    World::Clear();
    std::filesystem::remove(file);
    std::filesystem::remove(broken);
}

TEST_F(DamagedSavesTest, DamagedPreferencesGiveDefaultsAndCanBeSavedAgain) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "oranthe_damaged_prefs.json";
    const std::string good =
        R"({"corvane_sfx_on": 1, "corvane_music_on": 0, "orant_display_res": "1280x720", "corvane_quality": 2})";
    SaveDamage damage(good, 41);
    for (int copy = 0; copy < Copies() * 4; ++copy) {
        // The damage may leave a key missing or holding another type than the getters below ask
        // for. Their results are dropped, because what counts is that they return and that saving
        // still works.
        CheckpointFiles::Put(file, damage.Next());
        Preferences::LoadFrom(file);
        (void)Preferences::GetInt("corvane_quality", 1);
        (void)Preferences::GetString("orant_display_res", "");
        (void)Preferences::GetFloat("corvane_sfx_on", 1);
        EXPECT_TRUE(Preferences::Save()) << "copy " << copy;
    }
    std::filesystem::remove(file);
}

}  // namespace
