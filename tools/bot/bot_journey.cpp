/*
 * Plays the whole game by bot, from an emptied data folder until the story is told or the journey
 * stalls. Play prepares the process, loads the harbor and calls Step until it returns false. Step
 * first catches a change of scene, then lets the harbor bot or the run's bot act, and last
 * advances the game by one frame. The counters in Journey outlive the scenes, so they carry what
 * was noted in one over to the next. Milestones, warnings and a stall's message gather in the
 * caller's Result.
 */
#include "bot_journey.h"

#include "bot_harbor.h"
#include "bot_player.h"
#include "bot_run.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/story_scene.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/save/tower_unlocks.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "meta/screens/meta_screen.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>

namespace {

constexpr const char* PrefsName = "preferences.json";
constexpr int FourthChapter = 4;
// Shared by HoldReason and SnapshotDueScenes, so the hold ends at the very count that makes the
// copy due: 15 residents keep the bot ashore, 16 make "chapter3" due.
constexpr int ThirdChapterResidents = 16;
constexpr int ProsperResidents = 40;
constexpr std::string_view Prosper = "prosper";

/// Game seconds after dusk by which the run's checkpoint of the night has been written.
constexpr float CheckpointWaitSeconds = 1;

using Clock = std::chrono::steady_clock;

/// The journey's state between frames: which scene it is in, the players of both scenes and what it has
/// noted on the way.
class Journey {
public:
    // Both arguments are kept by reference and must outlive the journey.
    Journey(const BotJourney::Options& o, BotJourney::Result& r)
        : options(o), result(r), harborBot(o.trace), started(Clock::now()) {}

    /// One frame: the player of the scene acts, the scene steps, the milestones are noted. False once the
    /// journey has finished or stalled.
    bool Step();

private:
    void Note(std::string what);
    void Snapshot(const std::string& name);
    void EnteredScene(const std::string& scene);
    bool Harbor(HarborGame& harbor);
    bool Run();
    bool Stall(std::string where);
    /// Copies the saves once the story's next trigger holds, so that the copy plays that scene at its start.
    void SnapshotDueScenes(HarborGame& harbor);
    static std::string HoldReason(const HarborSession& session);
    static bool Finished(const HarborSession& session);

    const BotJourney::Options& options;
    BotJourney::Result& result;
    BotHarbor harborBot;
    std::unique_ptr<BotPlayer> runBot;
    Clock::time_point started;
    // Empty until the first Step, which therefore treats the opening scene as newly entered.
    std::string scene;
    // The id of the story scene active in the last harbor frame, empty when none was; Step
    // compares against it to note a scene once, not once a frame.
    std::string storyShown;
    // 0 until a session has been read, which keeps the opening chapter from being noted as one
    // that begins.
    int chapter = 0;
    int expedition = 0;
    bool runEnded = false;
    bool nightSeen = false;
    // Set from a dusk worth copying until Run has made the copy, empty otherwise.
    std::optional<float> nightFell;
    std::string nightShot;
    float runStart = 0;
    int runNights = 0;
    /// The journal's pages, as the harbor's catalogue counts them.
    int journalPages = 0;
    int snapshotCount = 0;
    std::vector<std::string> snapshotted;
};

// Stamps the milestone with game time and with wall time since the journey was constructed. The
// text is moved into the result, so it has to be printed first.
void Journey::Note(std::string what) {
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    if (options.trace) fmt::print("  [{:7.1f} s] * {}\n", Time::Now(), what);
    result.milestones.push_back({std::move(what), static_cast<double>(Time::Now()), wall});
}

// Copies the data folder once per name; later calls with the same name do nothing. The name is
// recorded before the copying starts, so a copy that failed is not tried again. The counter rises
// after that check, which numbers the folders without gaps in the order they were made, such as
// 01-first-return.
void Journey::Snapshot(const std::string& name) {
    if (!options.snapshots || std::find(snapshotted.begin(), snapshotted.end(), name) != snapshotted.end()) return;
    snapshotted.push_back(name);
    const std::filesystem::path to = *options.snapshots / fmt::format("{:02}-{}", ++snapshotCount, name) / "oranthe";
    std::error_code error;
    // The whole numbered folder goes first, so files left there by an earlier journey do not mix
    // with this copy.
    std::filesystem::remove_all(to.parent_path(), error);
    std::filesystem::create_directories(to, error);
    std::filesystem::copy(DataFolder::Path(), to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error) fmt::print(stderr, "the snapshot {} could not be copied: {}\n", to.string(), error.message());
}

// Returns false so that a caller can hand it straight on as "the journey does not go on".
bool Journey::Stall(std::string where) {
    result.stall = std::move(where);
    return false;
}

void Journey::EnteredScene(const std::string& name) {
    scene = name;
    if (scene == ExpeditionBridge::HarborScene) {
        harborBot.Arrive();
        Note(expedition == 0 ? "the harbor opens for the first time"
                             : fmt::format("back in the harbor after expedition {}", expedition));
        return;
    }
    ++expedition;
    runBot = std::make_unique<BotPlayer>(BotPlayer::Policy::Sensible, options.trace);
    runEnded = false;
    nightSeen = false;
    nightFell.reset();
    runStart = Time::Now();
    // Kept for the whole run: it sets the time limit in Run and tells which night is the last.
    runNights = ExpeditionBridge::VictoryNights;
    Note(fmt::format("expedition {} sets out to {} ({} nights{})", expedition, ExpeditionBridge::Destination, runNights,
                     ExpeditionBridge::Tutorial ? ", with the guide" : ""));
    if (DayNightCycle* clock = World::FindFirst<DayNightCycle>())
        clock->PhaseChanged.Connect(clock->Owner(), [this, clock](DayPhase phase) {
            if (phase != DayPhase::Night) return;
            // nightSeen is raised at the end of this handler, so the tests before that still see
            // the first night as unseen.
            if (!nightSeen) Note(fmt::format("expedition {}: the first night falls", expedition));
            // The second expedition's first night, and the last night of the expedition that brings the
            // journal's last page home.
            if (expedition == 2 && !nightSeen) nightShot = "night";
            if (expedition == journalPages && clock->Day() == runNights) nightShot = "last-night";
            // Run makes the copy later and then clears the name, so nights that choose no name
            // start no wait.
            if (!nightShot.empty()) nightFell = Time::Now();
            nightSeen = true;
        });
}

// Says what the harbor must still provide before the story can move on; an empty string leaves the
// bot free to sail. In chapter 2 with 15 residents, a save with 2 expeditions still sails, while
// one with 3 is held for the sixteenth resident.
std::string Journey::HoldReason(const HarborSession& session) {
    const HarborSave& save = session.save;
    const HarborStory& story = session.rules.story;
    const int residents = session.rules.economy.Residents();
    if (save.chapter == 2 && save.expeditions > 2 && residents < ThirdChapterResidents)
        return fmt::format("第三章要居民 {}/{}", residents, ThirdChapterResidents);
    if (save.chapter == 3 && save.expeditions > 4 && !save.everBuiltSmelter) return "第四章要一座冶炼厂";
    if (save.expeditions >= session.rules.catalog.journalPages && residents < ProsperResidents && !story.Seen(Prosper))
        return fmt::format("港口要居民 {}/{}", residents, ProsperResidents);
    return {};
}

// The last scene must also have been tapped away: while one is active the journey goes on, even if
// all are marked as seen.
bool Journey::Finished(const HarborSession& session) {
    if (session.save.chapter < FourthChapter || session.rules.story.ActiveStory() != nullptr) return false;
    const auto& scenes = session.rules.catalog.story;
    return std::all_of(scenes.begin(), scenes.end(),
                       [&session](const StoryScene& s) { return session.rules.story.Seen(s.id); });
}

void Journey::SnapshotDueScenes(HarborGame& harbor) {
    if (!options.snapshots) return;
    const HarborSession& session = *harbor.Session();
    const HarborSave& save = session.save;
    const int residents = session.rules.economy.Residents();
    std::string due;
    if (save.chapter == 2 && save.expeditions > 2 && residents >= ThirdChapterResidents) due = "chapter3";
    if (save.chapter == 3 && save.expeditions > 4 && save.everBuiltSmelter) due = "chapter4";
    // Tested last, so it takes precedence when a chapter's copy is due in the same frame.
    if (residents >= ProsperResidents && !session.rules.story.Seen(Prosper)) due = std::string(Prosper);
    if (due.empty() || session.rules.story.ActiveStory() != nullptr) return;
    // Snapshot makes this check too, but without it here the harbor would be written again each
    // frame the condition holds.
    if (std::find(snapshotted.begin(), snapshotted.end(), due) != snapshotted.end()) return;
    // The copy is taken from the files on disk, so the present state has to be written there
    // first.
    harbor.Write();
    Snapshot(due);
}

// The order matters: the hold reason is set before the bot acts, because Act reads it to decide on
// sailing, and a due copy is taken before the bot can change the harbor in this frame.
bool Journey::Harbor(HarborGame& harbor) {
    const HarborSession* session = harbor.Session();
    if (session == nullptr) return true;
    if (expedition == 1 && session->save.expeditions == 1) Snapshot("first-return");
    journalPages = session->rules.catalog.journalPages;
    harborBot.Hold(HoldReason(*session));
    SnapshotDueScenes(harbor);
    harborBot.Act(harbor);
    // The idle time starts anew on arrival and with each change the bot reports, but selling
    // surplus wood or stone does not count as one.
    if (harborBot.IdleSeconds() > BotJourney::HarborStallSeconds)
        return Stall(fmt::format("the harbor stalled: chapter {}, {} expeditions, {} residents, {} gold, {} wood, {} "
                                 "stone; the bot waits for {}; it wants {}",
                                 session->save.chapter, session->save.expeditions, session->rules.economy.Residents(),
                                 session->save.gold, session->save.Goods(HarborGood::Wood),
                                 session->save.Goods(HarborGood::Stone), HoldReason(*session), harborBot.Wish()));
    return true;
}

bool Journey::Run() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) return true;
    // Once the run is over the bot rests, while the frames go on until the results can be closed.
    if (!runEnded) runBot->Act();
    // The tutorial's night has the guide over it; a later run's night is the one a player lives in. The copy
    // waits until the checkpoint that dusk asked for has been written.
    if (nightFell && Time::Now() - *nightFell > CheckpointWaitSeconds) {
        Snapshot(nightShot);
        // Left in place, the name would make the next dusk start another wait.
        nightShot.clear();
        nightFell.reset();
    }
    if (session->IsGameOver()) {
        // This branch is reached each frame until the scene changes, so the flag keeps the outcome
        // to one note.
        if (!runEnded) {
            runEnded = true;
            Note(session->Victory()
                     ? fmt::format("expedition {} is won after {} nights", expedition, session->NightsSurvived())
                     : fmt::format("expedition {} is lost after {} nights", expedition, session->NightsSurvived()));
        }
        // The results come up once the island has mostly sunk; the player then sails home.
        MetaScreen* results = World::FindFirst<MetaScreen>();
        if (results != nullptr && results->Visible()) results->ReturnHome(false);
        return true;
    }
    // One night more than the run needs: 3 nights allow four times RunSecondsPerNight. A finished
    // run returns above and is no longer measured against this.
    const float limit = BotJourney::RunSecondsPerNight * static_cast<float>(runNights + 1);
    if (Time::Now() - runStart > limit)
        return Stall(fmt::format("expedition {} stalled: {} nights held of {} after {:.0f} s of game time", expedition,
                                 session->NightsSurvived(), runNights, Time::Now() - runStart));
    return true;
}

bool Journey::Step() {
    const std::string& now = World::SceneName();
    // Comes before anything acts, so the bots and the run's counters are reset for the new scene
    // before its first frame.
    if (now != scene) EnteredScene(now);
    if (Time::Now() > BotJourney::MaxGameSeconds)
        return Stall(fmt::format("the journey ran out of time in \"{}\", chapter {}, after expedition {}", scene,
                                 chapter, expedition));
    bool going = true;
    if (scene == ExpeditionBridge::HarborScene) {
        HarborGame* harbor = HarborGame::Current();
        if (harbor != nullptr) {
            if (const HarborSession* session = harbor->Session()) {
                if (session->save.chapter != chapter) {
                    if (chapter != 0) Note(fmt::format("chapter {} begins", session->save.chapter));
                    chapter = session->save.chapter;
                }
                const StoryScene* story = session->rules.story.ActiveStory();
                const std::string id = story != nullptr ? story->id : std::string();
                if (!id.empty() && id != storyShown) Note("the story scene \"" + id + "\" plays");
                // Also stored when empty, so a scene that plays again after a pause is noted
                // again.
                storyShown = id;
                if (Finished(*session)) {
                    Note("every story scene has been read; the last was \"" + session->save.seenStory.back() + "\"");
                    result.finished = true;
                    return false;
                }
            }
            going = Harbor(*harbor);
        }
    } else if (scene == ExpeditionBridge::RunScene) {
        going = Run();
    } else {
        return Stall("the journey left the game's scenes for \"" + scene + "\"");
    }
    // The bots above only give orders; the game itself advances here, once per Step. A stall found
    // by Harbor or Run still gets this frame, while the earlier returns skip it.
    BotRun::Frame();
    return going;
}

}  // namespace

// Deletes everything in the data folder before it starts, so the caller must have pointed
// DataFolder at one that may be lost.
BotJourney::Result BotJourney::Play(const Options& options) {
    Result result;
    BotRun::ResetProcess();
    const std::filesystem::path folder = DataFolder::Path();
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    Preferences::LoadFrom(DataFolder::File(PrefsName));
    TowerUnlocks::UseFile(HarborSaveFile::DefaultPath());
    TowerUnlocks::Invalidate();
    BotRun::PrepareScenes(options.seed);
    // The listener writes into the local result, so it is taken off again before the function
    // returns.
    Log::SetListener([&result](Log::Level level, std::string_view line) {
        if (level != Log::Level::Info) result.warnings.emplace_back(line);
    });
    // The curtain's midpoint, without the curtain: the scene switches at the end of the frame.
    ExpeditionBridge::Switch = [](const std::string&, std::string_view name) {
        World::LoadScene(name);
        return true;
    };
    // Started before the first scene loads, so the total wall time includes that load, while the
    // milestones' wall times do not.
    const auto started = Clock::now();
    World::LoadSceneNow(ExpeditionBridge::HarborScene);
    {
        // The block ends the journey and its bots before the hooks are cleared and the process is
        // reset.
        Journey journey(options, result);
        while (journey.Step()) {}
    }
    result.gameSeconds = static_cast<double>(Time::Now());
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    ExpeditionBridge::Switch = {};
    Log::SetListener({});
    BotRun::ResetProcess();
    return result;
}
