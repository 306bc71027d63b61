// A process killed at any moment of a save leaves the file whole: the old text or the new, never a mix and
// never nothing. A child process writes two texts by turns as fast as it can, and is killed at a random
// moment; then the file is read. ORANTHE_SAVE_KILLS sets how many kills are tried.

#include "engine/core/random.h"
#include "engine/storage/save_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

constexpr int DefaultKills = 150;
/// Large enough that a write takes a while, so that kills land in each of its steps.
constexpr std::size_t TextBytes = 256 * 1024;

int Kills() {
    const char* asked = std::getenv("ORANTHE_SAVE_KILLS");
    const int kills = asked != nullptr ? std::atoi(asked) : 0;
    return kills > 0 ? kills : DefaultKills;
}

[[noreturn]] void WriteByTurns(const std::filesystem::path& file, const std::string& first, const std::string& second) {
    for (unsigned turn = 0;; ++turn) {
        try {
            SaveStore::Write(file, turn % 2 == 0 ? second : first);
        } catch (...) {
            _exit(1);
        }
    }
}

TEST(SaveStoreKill, AWriterKilledAtAnyMomentLeavesTheOldTextOrTheNew) {
    TempFolder folder;
    const std::filesystem::path file = folder / "corvane_harbor.json";
    const std::string first(TextBytes, 'a');
    const std::string second = std::string(TextBytes - 1, 'b') + "\n";
    SaveStore::Write(file, first);
    SeededRandom random(17);
    for (int kill = 0; kill < Kills(); ++kill) {
        const int wait = random.Next(100, 15000);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteByTurns(file, first, second);
        usleep(static_cast<useconds_t>(wait));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own before kill " << kill;
        const std::string text = SaveStore::Read(file);
        ASSERT_TRUE(text == first || text == second)
            << "kill " << kill << " after " << wait << " us left " << text.size() << " bytes";
    }
}

}  // namespace
