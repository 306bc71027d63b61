#include "app/game.h"
#include "app/game_icon.h"
#include "engine/host/engine_stages.h"
#include "engine/host/host.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_art.h"

#include <cstdio>

// The game has no command line: everything the player chooses lives in the preferences.
int main() {
    // Window managers pick the nearest size they need; 64 pixels reads well in title bars and docks.
    constexpr int WindowIconSize = 64;
    // The sound effects and the interface's painted art take as long to make as the window takes to open:
    // they are made meanwhile, on workers.
    Sfx::SynthesiseAhead();
    UiArt::PaintAhead();
    EngineStages stages;
    HostOptions options;
    options.icon = GameIcon::Paint(WindowIconSize);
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
