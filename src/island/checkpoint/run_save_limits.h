#pragma once

#include <optional>
#include <string>

struct RunSave;

/// The ranges a checkpoint's values must keep before any of them reaches the run: a number outside them
/// would index past a table, plan a night without end or make a price negative. Content ids (buildings,
/// relics, perks, traits) are not checked here; the restore finds out whether this game still has them.
class RunSaveLimits {
public:
    static constexpr int MaxDay = 100000;
    static constexpr int MaxLevel = 99;
    /// Farther from the centre than any island reaches.
    static constexpr int MaxCoord = 1000;
    /// Longer than any phase the clock can be tuned to.
    static constexpr float MaxPhaseSeconds = 100000;
    /// The refit bonuses are fractions; a discount of more than everything would pay the player.
    static constexpr float MaxRefitBonus = 1;

    /// The first value out of range, as a line for the log; none when every value fits.
    static std::optional<std::string> Fault(const RunSave& save);
};
