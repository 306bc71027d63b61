// The play-test driver: runs the real game offscreen from a script of player actions and checks what it draws.

#include "app/game.h"
#include "driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/engine_stages.h"
#include "engine/host/host.h"
#include "engine/input/device_info.h"
#include "play_options.h"
#include "scene/test_scenes.h"
#include "script.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Where a restarted driver picks the script up: the index of the line after the restart.
constexpr const char* ResumeVariable = "ORANTHE_PLAYTEST_RESUME";
/// A script read from standard input is kept in this file for the restarted driver.
constexpr const char* StdinVariable = "ORANTHE_PLAYTEST_STDIN";
constexpr float PhoneDpi = 326;
constexpr int PhoneMemoryMb = 4096;

struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

bool MakeTemporaryFolder(TemporaryFolder& folder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "oranthe-play-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    folder.path = pattern;
    return true;
}

/// Reads the script. One from standard input keeps its text in `stdinText`, for a restart to hand on.
bool LoadScript(const PlayOptions& options, std::vector<ScriptLine>& lines, std::string& stdinText,
                std::string& error) {
    if (options.script != "-") return Script::Load(options.script, lines, error);
    std::ostringstream read;
    if (const char* kept = std::getenv(StdinVariable)) {
        std::ifstream in(kept, std::ios::binary);
        read << in.rdbuf();
    } else {
        read << std::cin.rdbuf();
    }
    stdinText = read.str();
    return Script::LoadText(stdinText, "-", std::filesystem::current_path(), lines, error);
}

/// Runs the rest of the script in a new process on the same data folder, as a player starting again would.
int Restart(const std::vector<std::string>& args, const std::string& dataDir, std::size_t resumeAt,
            const std::string& stdinText, const PlayOptions& options, TemporaryFolder& scratch) {
    std::fflush(stdout);
    std::fflush(stderr);
    if (options.script == "-" && std::getenv(StdinVariable) == nullptr) {
        // Standard input is spent, so the script goes to a file that the new process reads instead: the text
        // as it came, so that lines keep their numbers in messages and includes resolve as before.
        if (scratch.path.empty() && !MakeTemporaryFolder(scratch)) return 1;
        const std::filesystem::path kept = scratch.path / "script.txt";
        std::ofstream out(kept, std::ios::binary);
        out << stdinText;
        if (!out.flush()) {
            std::fprintf(stderr, "playtest: cannot keep the script for the restart in %s\n", kept.c_str());
            return 1;
        }
        setenv(StdinVariable, kept.c_str(), 1);
    }
    std::vector<std::string> childArgs{args[0], "--data-dir", dataDir};
    childArgs.insert(childArgs.end(), args.begin() + 1, args.end());
    std::vector<char*> argv;
    for (std::string& arg : childArgs) argv.push_back(arg.data());
    argv.push_back(nullptr);
    setenv(ResumeVariable, std::to_string(resumeAt).c_str(), 1);

    const pid_t child = fork();
    if (child == 0) {
        execv("/proc/self/exe", argv.data());
        std::perror("playtest: cannot restart");
        _exit(1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    PlayOptions options;
    const std::string usage = PlayOptions::Parse({args.begin() + 1, args.end()}, options);
    if (!usage.empty()) {
        std::fprintf(stderr, "playtest: %s\n%s\n", usage.c_str(), PlayOptions::Usage());
        return 2;
    }

    std::vector<ScriptLine> lines;
    std::string stdinText;
    std::string scriptError;
    if (!LoadScript(options, lines, stdinText, scriptError)) {
        std::fprintf(stderr, "%s\n", scriptError.c_str());
        return 1;
    }
    std::size_t first = 0;
    if (const char* resume = std::getenv(ResumeVariable)) first = std::strtoul(resume, nullptr, 10);

    TemporaryFolder scratch;
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        if (!MakeTemporaryFolder(scratch)) {
            std::fprintf(stderr, "playtest: cannot make a temporary data folder\n");
            return 1;
        }
        dataDir = scratch.path.string();
    }
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    setenv("XDG_DATA_HOME", std::filesystem::absolute(dataDir).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No sound is heard in a play test; a missing device is silence anyway.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    TestScenes::Register();

    EngineStages stages;
    HostOptions hostOptions;
    hostOptions.width = options.width;
    hostOptions.height = options.height;
    hostOptions.paced = false;
    hostOptions.keepSize = true;
    const std::string problem = Host::Open(hostOptions, stages);
    if (!problem.empty()) {
        std::fprintf(stderr, "playtest: the game did not start: %s\n", problem.c_str());
        return 1;
    }
    // After the host, which seeds the generator afresh for players, so that one seed gives one game.
    Random::InitState(options.seed);
    if (options.phone) {
        DeviceInfo phone = DeviceInfo::Current();
        phone.phone = true;
        phone.mouse = false;
        phone.dpi = PhoneDpi;
        phone.systemMemoryMb = PhoneMemoryMb;
        DeviceInfo::Set(phone);
    }
    const std::string startProblem = Game::Start(options.scene.empty() ? Game::FirstScene : options.scene);
    if (!startProblem.empty() || Log::ErrorCount() > 0) {
        std::fprintf(stderr, "playtest: the game did not start: %s\n",
                     startProblem.empty() ? "an error was logged" : startProblem.c_str());
        Host::Close();
        return 1;
    }

    Driver driver(options, lines);
    const int status = driver.Run(first);
    const int errorsBeforeQuit = Log::ErrorCount();
    Host::Close();
    // The quit hooks save; an error there fails the script as much as one in a frame.
    if (status == 0 && Log::ErrorCount() > errorsBeforeQuit) {
        std::fprintf(stderr, "playtest: an error was logged while the game quit\n");
        return 1;
    }
    if (status != 0 || !driver.RestartAt()) return status;
    return Restart(args, dataDir, *driver.RestartAt() + 1, stdinText, options, scratch);
}
