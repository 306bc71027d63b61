#pragma once

#include "defence/waves/night_plan.h"
#include "engine/storage/data_error.h"

#include <filesystem>
#include <string_view>
#include <vector>

/// The numbers that shape every night: how many monsters, how tough, on how many lanes, how fast they
/// come and how endless rounds follow one another. Read from the wave data; what it leaves out keeps the
/// defaults here.
struct WaveTuning {
    static constexpr std::string_view File = "waves.json";

    /// Monsters on night 1, and the factor for each further night.
    float baseUnits = 70;
    float unitGrowth = 1.14f;
    /// Every n-th night is a spike night with more monsters and a boss; 0 or less: none.
    int spikeEvery = 5;
    float spikeMultiplier = 1.25f;
    int maxUnits = 620;
    /// Health growth per night of fodder.
    float fodderHealthGrowth = 0.05f;
    /// Boss health on the first spike night, and how it grows with later ones.
    float bossHealthBase = 700;
    float bossHealthPower = 2.2f;
    /// The wave count reported while nothing is planned.
    int waveCount = 3;
    int lanesAtStart = 2;
    int nightsPerExtraLane = 4;
    int maxLanes = 4;
    /// Draw weights are divided by the threat cost to this power, so big kinds come rarer.
    float fodderBias = 1;
    /// Linear and quadratic health growth per night of big monsters.
    float healthGrowth = 0.12f;
    float healthGrowthSquare = 0.02f;
    /// Share of the night's length at which the last wave starts.
    float lastWaveAt = 0.62f;
    /// Seconds over which one wave's monsters are spawned.
    float burstDuration = 5;
    /// Tiles from the island centre to the spawn ring.
    float spawnDistance = 12;
    /// Degrees of random spread of a monster around its lane.
    float spread = 25;
    /// Endless runs: the wait after the island is clear, how many stragglers may be dispelled once the
    /// round has waited endlessMaxWait seconds, a dawn chest every endlessChestEvery rounds (0 or less:
    /// never) and the preparation before round 1.
    float endlessGap = 5;
    int endlessClearCount = 4;
    float endlessMaxWait = 30;
    int endlessChestEvery = 3;
    float endlessPrep = 25;
    /// A schedule of the run's own; empty: the built-in one.
    std::vector<NightPlan> schedule;
    /// Spawning pauses while this many monsters live (at least MinActiveLimit), and spawns at most this
    /// many in one frame (at least 1).
    int activeEnemyLimit = 180;
    int spawnPerFrame = 5;
    /// Seconds in which tonight's health should be shot down, and the nights on which the HUD may warn.
    float firepowerWindow = 32.5f;
    int firepowerWarnNights = 5;
    /// The chance of a random elite: base, added per night, and its cap.
    float eliteBaseChance = 0.02f;
    float eliteChancePerNight = 0.008f;
    float eliteMaxChance = 0.12f;

    static constexpr int MinActiveLimit = 16;

    /// Reads File from the folder strictly and checks the counts and times that would stall or flood a
    /// night. Every fault is returned; none means the tuning is ready.
    static std::vector<DataError> Load(const std::filesystem::path& folder, WaveTuning& tuning);

    template <typename Fields>
    void Describe(Fields& f) {
        f("baseUnits", baseUnits);
        f("unitGrowth", unitGrowth);
        f("spikeEvery", spikeEvery);
        f("spikeMultiplier", spikeMultiplier);
        f("maxUnits", maxUnits);
        f("fodderHealthGrowth", fodderHealthGrowth);
        f("bossHealthBase", bossHealthBase);
        f("bossHealthPower", bossHealthPower);
        f("waveCount", waveCount);
        f("lanesAtStart", lanesAtStart);
        f("nightsPerExtraLane", nightsPerExtraLane);
        f("maxLanes", maxLanes);
        f("fodderBias", fodderBias);
        f("healthGrowth", healthGrowth);
        f("healthGrowthSquare", healthGrowthSquare);
        f("lastWaveAt", lastWaveAt);
        f("burstDuration", burstDuration);
        f("spawnDistance", spawnDistance);
        f("spread", spread);
        f("endlessGap", endlessGap);
        f("endlessClearCount", endlessClearCount);
        f("endlessMaxWait", endlessMaxWait);
        f("endlessChestEvery", endlessChestEvery);
        f("endlessPrep", endlessPrep);
        f("schedule", schedule);
        f("activeEnemyLimit", activeEnemyLimit);
        f("spawnPerFrame", spawnPerFrame);
        f("firepowerWindow", firepowerWindow);
        f("firepowerWarnNights", firepowerWarnNights);
        f("eliteBaseChance", eliteBaseChance);
        f("eliteChancePerNight", eliteChancePerNight);
        f("eliteMaxChance", eliteMaxChance);
    }
};
