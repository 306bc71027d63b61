// Every run scene a test plays writes run checkpoints, as the game does. Each test process therefore gets a
// data folder of its own before any test runs, so no test touches the player's saves, and tests running side
// by side in other processes never read each other's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("oranthe_tests_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

private:
    std::filesystem::path folder;
};

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new PrivateDataFolder);

}  // namespace
