#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The whole game as one player meets it, from an empty data folder: the harbor's first start and its
/// tutorial expedition, then visits to the harbor and expeditions in turn until the fourth chapter has
/// begun and every story scene has been read. Headless, on fixed steps of game time, through the same
/// scene switches, saves and player-facing calls as the game.
class BotJourney {
public:
    struct Options {
        unsigned seed = 1;
        bool trace = false;
        /// Copies of the data folder at the milestones whose screens are worth a look, for the play-test
        /// driver's --data-dir; none for no copies.
        std::optional<std::filesystem::path> snapshots;
    };

    struct Milestone {
        std::string what;
        double gameSeconds = 0;
        double wallSeconds = 0;
    };

    struct Result {
        bool finished = false;
        /// Where the journey stopped when it did not finish.
        std::string stall;
        std::vector<Milestone> milestones;
        /// Warnings and errors logged on the way, in order.
        std::vector<std::string> warnings;
        double gameSeconds = 0;
        double wallSeconds = 0;
    };

    static constexpr float FrameSeconds = 1.0f / 30.0f;
    /// The harbor is stalled when the bot has changed nothing there for this long.
    static constexpr float HarborStallSeconds = 900;
    /// A run that has not ended after this much game time per night is stalled.
    static constexpr float RunSecondsPerNight = 400;

    /// A journey that has not finished after this much game time is stalled, wherever it is.
    static constexpr float MaxGameSeconds = 6 * 3600;

    /// Plays the journey in the data folder the bot was pointed at, emptied first.
    static Result Play(const Options& options);
};
