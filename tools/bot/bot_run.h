#pragma once

#include "island/buildings/tower_type.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

/// One expedition played by the bot from the harbor's hand-off to its end, in the run scene as the game
/// builds it, headless and on fixed steps of game time. The harbor's part is played by what it hands over:
/// the towers its save has unlocked, the supplies and the refit bonuses of the launch.
class BotRun {
public:
    enum class Kind {
        /// The first expedition: five nights with the guide, the crossbow only, nothing from the harbor.
        Tutorial,
        /// Ten nights with the towers of the first two chapters and the early techs' supplies.
        Ten,
        /// Fifteen nights with every tower, the later techs' supplies and refits.
        Fifteen,
        /// Five nights without the guide, for the bot that builds nothing.
        Nothing,
    };

    struct Result {
        bool ended = false;
        bool won = false;
        /// The night the beacon fell; none for a victory or a run that did not end.
        std::optional<int> nightLost;
        int kills = 0;
        std::array<int, TowerTypeCount> towersBuilt{};
        /// Kills shared out among the tower kinds that had the monster in reach when it fell.
        std::array<double, TowerTypeCount> killsByKind{};
        double gameSeconds = 0;
    };

    static constexpr float FrameSeconds = 1.0f / 30.0f;
    /// A run that has not ended after this much game time is stopped and counted as not ended.
    static constexpr float MaxSecondsPerNight = 400;

    static std::optional<Kind> KindNamed(std::string_view name);
    static int NightsOf(Kind kind);

    /// Puts back the process state a scene leaves behind, as the game's own tests do between scenes.
    static void ResetProcess();
    /// A landscape screen, the game's scenes and data, and the gameplay generator seeded; throws when the
    /// game's data has problems.
    static void PrepareScenes(unsigned seed);
    /// One fixed step of the loaded scene: starts, updates, late updates and the end of the frame, nothing
    /// drawn.
    static void Frame();

    /// Points the saves and the preferences at a folder of the bot's own; call before anything else.
    static void UseDataFolder(const std::filesystem::path& folder);
    /// Plays one run from the seed on a fresh data folder; a trace prints what the bot does and each dusk and
    /// dawn.
    static Result Play(Kind kind, unsigned seed, bool trace = false);
};
