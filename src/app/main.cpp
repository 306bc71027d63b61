#include "app/game.h"
#include "app/game_data.h"
#include "app/game_icon.h"
#include "engine/host/engine_stages.h"
#include "engine/host/host.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_art.h"

#include <cstdio>
#include <future>

// The game has no command line: everything the player chooses lives in the preferences.
int main() {
    // Window managers pick the nearest size they need; 64 pixels reads well in title bars and docks.
    constexpr int WindowIconSize = 64;
    // The sound effects, the interface's painted art, the game's data and the window's icon take no longer
    // to make than the window takes to open: they are made meanwhile, on workers.
    Sfx::SynthesiseAhead();
    UiArt::PaintAhead();
    GameData::ReadAhead();
    std::future<std::vector<std::uint8_t>> icon = std::async(GameIcon::Paint, WindowIconSize);
    EngineStages stages;
    HostOptions options;
    options.icon = [&icon] { return icon.get(); };
    options.iconSize = WindowIconSize;
    const std::string problem = Host::Open(options, stages);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    const std::string startProblem = Game::Start();
    if (!startProblem.empty()) {
        std::fprintf(stderr, "%s\n", startProblem.c_str());
        Host::Close();
        return 1;
    }
    return Host::Run();
}
