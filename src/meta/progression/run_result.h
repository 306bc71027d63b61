#pragma once

#include <optional>
#include <string>
#include <vector>

struct Blueprint;

/// One booked run as the results screen shows it.
struct RunResult {
    bool victory = false;
    int nights = 0;
    int kills = 0;
    int builds = 0;
    int fromNights = 0;
    int fromKills = 0;
    int fromBuilds = 0;
    /// The victory bonus; 0 on a defeat and without a catalogue.
    int bonus = 0;
    /// Memories from loot chests, paid in full whatever the outcome.
    int fromLoot = 0;
    /// 1 on a victory, else the defeat share.
    float multiplier = 1;
    int total = 0;
    int memoriesAfter = 0;
    bool newBestNight = false;
    /// Unlocked by this run, in catalogue order; they point into the meta catalogue.
    std::vector<const Blueprint*> newUnlocks;
    std::optional<std::string> nextUnlockHint;
};
