// The real program, measured from outside as a player meets it. Each start runs in a data folder of its own,
// whose preferences hold the lowest tier, so the player's saves are never touched.

#include "launch_bench.h"

#include "bench_table.h"
#include "sample_summary.h"
#include "source_tree.h"

#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FirstFrameBudgetMs = 500;
constexpr double ResidentBudgetMb = 150;
constexpr int Launches = 3;
// The host's line once the first frame is on screen.
constexpr const char* FirstFrameLine = "First frame drawn";
// Time for the first frame to come at all; a start that takes longer counts as this long.
constexpr int FirstFrameTimeoutMs = 10000;
// How long the game runs on after its first frame before its memory is read: the harbor's models, the
// glyphs of its title and the sound's clips are all made by then.
constexpr int SettleMs = 2000;
constexpr int QuitTimeoutMs = 5000;
constexpr int WalkTimeoutMs = 120000;
constexpr int DrainStepMs = 50;
constexpr double KilobytesPerMegabyte = 1024;

/// A data folder with the lowest tier stored, removed with the object.
struct DataHome {
    std::filesystem::path path;
    DataHome() {
        path = std::filesystem::temp_directory_path() / fmt::format("oranthe-launch-{}", static_cast<long>(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "oranthe");
        std::ofstream(path / "oranthe" / "preferences.json") << "{\"corvane_quality\": 0}\n";
    }
    ~DataHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;
};

/// A started program whose standard error the bench reads line by line.
struct Child {
    pid_t pid = -1;
    int errors = -1;
    std::string pending;
};

Child Start(const std::vector<std::string>& args, const std::filesystem::path& dataHome,
            const std::filesystem::path& folder) {
    Child child;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return child;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    child.pid = fork();
    if (child.pid == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (chdir(folder.c_str()) != 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    child.errors = pipeEnds[0];
    return child;
}

/// Reads what the child writes until a line holds `until` (true), or until the time or the output runs out.
/// With nothing to wait for it reads for the whole time, so the child never blocks on a full pipe.
bool Read(Child& child, std::string_view until, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    char buffer[4096];
    while (true) {
        if (!until.empty() && child.pending.find(until) != std::string::npos) return true;
        const int left = timeoutMs - static_cast<int>(MsSince(start));
        if (left <= 0) return false;
        pollfd watch{child.errors, POLLIN, 0};
        if (poll(&watch, 1, left) <= 0) continue;
        const ssize_t got = read(child.errors, buffer, sizeof buffer);
        if (got <= 0) return false;
        child.pending.append(buffer, static_cast<std::size_t>(got));
        // Only the tail can still hold the start of a line that is being written.
        if (child.pending.size() > sizeof buffer * 4) child.pending.erase(0, child.pending.size() - sizeof buffer);
    }
}

/// A figure in kilobytes from the child's status ("VmRSS:" now, "VmHWM:" its peak), in megabytes; 0 when
/// it cannot be read.
double StatusMb(pid_t pid, std::string_view key) {
    std::ifstream status(fmt::format("/proc/{}/status", static_cast<long>(pid)));
    std::string name;
    while (status >> name) {
        if (name == key) {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / KilobytesPerMegabyte;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

struct Ending {
    bool clean = false;
    double peakMb = 0;
};

/// Asks the child to quit as a player's system would (or lets it end by itself), then reaps it.
Ending Finish(Child& child, bool stop) {
    if (stop) kill(child.pid, SIGTERM);
    const Clock::time_point start = Clock::now();
    // The peak is read from the child itself while it lives, and the last reading is the one kept: the
    // system's count for a finished child, like a reading taken before the child has started its program,
    // would include the copy of the bench that it was forked from.
    double peak = 0;
    int status = 0;
    while (waitpid(child.pid, &status, WNOHANG) == 0) {
        if (const double reading = StatusMb(child.pid, "VmHWM:"); reading > 0) peak = reading;
        Read(child, {}, DrainStepMs);
        if (MsSince(start) > (stop ? QuitTimeoutMs : WalkTimeoutMs)) kill(child.pid, SIGKILL);
    }
    close(child.errors);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, peak};
}

std::filesystem::path BesideBench(const char* program) {
    std::error_code unknown;
    return std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path() / program;
}

void MeasureLaunch(BenchTable& table) {
    const std::filesystem::path game = BesideBench("oranthe");
    if (!std::filesystem::exists(game)) {
        table.AddAtMost("first frame after launch (no build/oranthe)", 0, -1);
        return;
    }
    std::vector<double> firstFrames;
    double resident = 0;
    for (int launch = 0; launch < Launches; ++launch) {
        DataHome home;
        const Clock::time_point start = Clock::now();
        Child child = Start({game.string()}, home.path, home.path);
        const bool shown = child.pid > 0 && Read(child, FirstFrameLine, FirstFrameTimeoutMs);
        firstFrames.push_back(shown ? MsSince(start) : FirstFrameTimeoutMs);
        if (child.pid <= 0) break;
        if (launch == 0 && shown) {
            Read(child, {}, SettleMs);
            resident = StatusMb(child.pid, "VmRSS:");
        }
        Finish(child, true);
    }
    table.AddAtMost(fmt::format("first frame after launch, worst of {} fresh starts, ms", Launches),
                    *std::max_element(firstFrames.begin(), firstFrames.end()), FirstFrameBudgetMs, 0);
    table.Add("  its harbor's resident memory 2 s later (window as large as the offscreen desktop), MB", resident, 1);
}

void MeasureMemory(BenchTable& table) {
    const std::filesystem::path driver = BesideBench("playtest");
    if (!std::filesystem::exists(driver)) {
        table.AddAtMost("resident memory through harbor and run (no build/playtest)", 0, -1);
        return;
    }
    // The driver makes a fresh data folder of its own unless it is given one: this one holds the tier.
    DataHome home;
    const std::filesystem::path walk = SourceTree() / "tools" / "bench" / "memory_walk.txt";
    Child child = Start(
        {driver.string(), "--data-dir", home.path.string(), "--scene", "Harbor", "--size", "1280x720", walk.string()},
        home.path, home.path);
    if (child.pid <= 0) return;
    const Ending end = Finish(child, false);
    if (!end.clean) {
        table.AddAtMost("resident memory through harbor and run (the walk failed)", 0, -1);
        return;
    }
    table.AddAtMost("resident memory at 1280x720 on Low, harbor and tutorial run, peak MB", end.peakMb,
                    ResidentBudgetMb, 1);
}

}  // namespace

void LaunchBench::Run(BenchTable& table) {
    table.AddHeading("launch and memory (the real program, software renderer)");
    MeasureLaunch(table);
    MeasureMemory(table);
}
