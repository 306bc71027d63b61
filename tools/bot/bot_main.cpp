// The bot: plays runs as a player would and prints what became of them.
//   bot --runs tutorial|ten|fifteen|nothing [--seeds N] [--first SEED] [--verbose] [--trace]
// It exits with 0 when every run ended, won or lost, and 1 when one did not or the arguments are wrong.
//   bot --journey [--first SEED] [--snapshots DIR] [--verbose] [--trace]
// plays the whole game from an empty data folder to the fourth chapter and the story's end, and exits with
// 1 when it stalls, saying where, or when anything logged a warning on the way.

#include "bot_journey.h"
#include "bot_run.h"
#include "engine/core/log.h"

#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace {

// Indexed by the numeric value of TowerType, so the names must keep that enum's order. Slot 0 is
// no tower: it collects the kills that had no tower near enough to share them.
constexpr std::array<std::string_view, TowerTypeCount> KindNames{
    "none near", "crossbow", "brazier", "fogbell", "harpoon", "catapult", "lens", "windmill", "flare"};

// Accepts only a whole, non-negative decimal that fits an int: "12x", an empty text and an
// overflowing number all fail. A "-3" is parsed into out before it is refused, so out counts only
// when this returns true.
bool Number(const char* text, int& out) {
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, out);
    return error == std::errc() && ptr == end && out >= 0;
}

int Usage() {
    fmt::print(stderr,
               "usage: bot --runs tutorial|ten|fifteen|nothing [--seeds N] [--first SEED] [--verbose] [--trace]\n"
               "       bot --journey [--first SEED] [--snapshots DIR] [--verbose] [--trace]\n");
    return 1;
}

int PlayJourney(const BotJourney::Options& options) {
    const BotJourney::Result r = BotJourney::Play(options);
    for (const BotJourney::Milestone& m : r.milestones)
        fmt::print("{:>8.1f} s game {:>7.1f} s wall  {}\n", m.gameSeconds, m.wallSeconds, m.what);
    fmt::print("\nthe journey {} after {:.0f} s of game time in {:.1f} s of wall time\n",
               r.finished ? "finished" : "stalled", r.gameSeconds, r.wallSeconds);
    if (!r.finished) fmt::print(stderr, "stalled: {}\n", r.stall);
    for (const std::string& line : r.warnings) fmt::print(stderr, "logged on the way: {}\n", line);
    // One logged warning is enough for status 1, even when the summary above says finished.
    return r.finished && r.warnings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<BotRun::Kind> kind;
    std::string kindName;
    int seeds = 20;
    int first = 1;
    bool verbose = false;
    bool trace = false;
    bool journey = false;
    std::optional<std::filesystem::path> snapshots;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends in the
        // usage text, so argv[++i] never runs past the arguments.
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            kindName = argv[++i];
            kind = BotRun::KindNamed(kindName);
        } else if (arg == "--seeds" && hasValue) {
            if (!Number(argv[++i], seeds)) return Usage();
        } else if (arg == "--first" && hasValue) {
            if (!Number(argv[++i], first)) return Usage();
        } else if (arg == "--journey") {
            journey = true;
        } else if (arg == "--snapshots" && hasValue) {
            snapshots = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--trace") {
            trace = true;
        } else {
            return Usage();
        }
    }
    // Equal means both modes were asked for or neither was. Without --journey, a --runs name that
    // KindNamed does not know leaves kind empty and is caught here too, so *kind below always
    // holds a value.
    if (journey == kind.has_value()) return Usage();
    Log::SetQuiet(!verbose);
    // The process id keeps bots running at the same time out of each other's saves.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("oranthe-bot-{}", static_cast<long>(getpid()));
    // Must come before either mode plays, because both begin by emptying the data folder.
    BotRun::UseDataFolder(folder);
    if (journey) {
        const int status = PlayJourney({static_cast<unsigned>(first), trace, snapshots});
        std::filesystem::remove_all(folder);
        return status;
    }

    int wins = 0;
    int unfinished = 0;
    std::map<int, int> lostOn;
    std::array<int, TowerTypeCount> built{};
    std::array<double, TowerTypeCount> kills{};
    for (int s = 0; s < seeds; ++s) {
        // With --first 5 --seeds 3 the seeds are 5, 6 and 7; --first 6 --seeds 1 plays the middle
        // one alone.
        const auto seed = static_cast<unsigned>(first + s);
        const BotRun::Result r = BotRun::Play(*kind, seed, trace);
        std::string towers;
        for (std::size_t k = 1; k < TowerTypeCount; ++k)
            if (r.towersBuilt[k] > 0) towers += fmt::format(" {}:{}", KindNames[k], r.towersBuilt[k]);
        // The order of the tests matters: nightLost is set only for a run that ended without a
        // win.
        const std::string end = !r.ended ? "unfinished" : r.won ? "won" : fmt::format("lost on night {}", *r.nightLost);
        fmt::print("seed {:>3}  {:<16} kills {:>4}  towers{}  ({:.0f} s of game time)\n", seed, end, r.kills,
                   towers.empty() ? " none" : towers, r.gameSeconds);
        // Shows each run as it ends, even when the output goes to a pipe or a file.
        std::fflush(stdout);
        if (!r.ended) ++unfinished;
        if (r.won) ++wins;
        if (r.nightLost) ++lostOn[*r.nightLost];
        for (std::size_t k = 0; k < TowerTypeCount; ++k) {
            built[k] += r.towersBuilt[k];
            // Fractions, since a kill is split: one within reach of two crossbows and a brazier
            // adds 2/3 to crossbow and 1/3 to brazier.
            kills[k] += r.killsByKind[k];
        }
    }
    std::filesystem::remove_all(folder);

    // Losses are what remains: 20 runs with 12 won and 1 unfinished give 7 lost.
    fmt::print("\n{} runs of {} nights ({}): {} won, {} lost, {} unfinished\n", seeds, BotRun::NightsOf(*kind),
               kindName, wins, seeds - wins - unfinished, unfinished);
    for (const auto& [night, count] : lostOn) fmt::print("  lost on night {}: {}\n", night, count);
    fmt::print("towers built and kills by kind (a kill is shared among the towers within day reach of it):\n");
    // Starts at 0, unlike the list for each run, so that kills with no tower near are shown too.
    for (std::size_t k = 0; k < TowerTypeCount; ++k)
        if (built[k] > 0 || kills[k] > 0)
            fmt::print("  {:<10} built {:>4}  kills {:>8.1f}\n", KindNames[k], built[k], kills[k]);
    return unfinished == 0 ? 0 : 1;
}
