#pragma once

#include "engine/core/math.h"

#include <array>
#include <string>
#include <vector>

/// What the run HUD shows, read from the scene once a GUI pass. The widgets draw from this record only, so
/// the HUD sheet can show every state with made-up values. A part whose `present` is false is not in the
/// scene, and the widgets that need it draw nothing.
struct ClockReadout {
    bool present = false;
    int day = 1;
    bool night = false;
    /// How far the phase has gone, 0..1.
    float progress = 0;
    float timeRemaining = 0;
    /// The clock's eased night blend, 0 by day and 1 at night.
    float nightBlend = 0;
    /// The last seconds of a day.
    bool warning = false;
    /// The time scale is 0, whoever paused it.
    bool paused = false;
    bool fastForward = false;
    bool halted = false;
    bool holdingForEnemies = false;
    bool holdingForTowers = false;
    int enemiesLeft = 0;
    int guardMinTowers = 2;
    float guardSecondsLeft = 0;
};

struct SessionReadout {
    bool present = false;
    /// Neither in the camp nor over.
    bool playing = true;
    bool endless = false;
    int victoryNights = 15;
    int nightsSurvived = 0;
    /// The memories the run would earn if it ended now.
    int previewMemories = 0;
    /// A checkpoint waits to be put back: the clock still shows the fresh scene's day, not the run's.
    bool restoring = false;
};

struct WaveReadout {
    bool present = false;
    /// The last announced wave, from 1; 0 before the first.
    int currentWave = 0;
    int waveCount = 3;
    int remainingToSpawn = 0;
    /// The endless round, from 1.
    int endlessRound = 1;
    float endlessPrepLeft = 0;
    /// Tonight's plan holds monsters.
    bool planned = false;
    /// The lanes as compass names, and the night's lineup.
    std::string directions;
    std::string summary;
};

struct BeaconReadout {
    bool present = false;
    bool hasHealth = false;
    float health = 0;
    float maxHealth = 0;
    /// The red of a hit, fading; 0..1.
    float hurtPulse = 0;
    /// The white of the flash, fading; 0..1.
    float flashAlpha = 0;
    int radius = 0;
    int level = 1;
};

struct StockReadout {
    bool present = false;
    std::array<int, 4> amounts{};
    /// Unscaled time of each resource's last change.
    std::array<float, 4> lastChange{};
};

struct SurvivorReadout {
    bool present = false;
    int count = 0;
    int capacity = 0;
    int dailyFood = 0;
};

/// One slot of the relic panel: an owned relic, or an active synergy of two.
struct RelicSlot {
    bool synergy = false;
    std::string name;
    std::string description;
    std::string rarityName;
    Color color{1};
};

struct BossReadout {
    bool present = false;
    std::string name;
    float fraction = 1;
};

/// The kill streak and the frenzy, both on scaled game time.
struct StreakReadout {
    bool comboActive = false;
    int comboCount = 0;
    /// 1 on a kill, falling to 0 over a short moment.
    float comboPunch = 0;
    bool frenzyActive = false;
    float frenzyLeft = 0;
    /// A triangle wave 0..1 that beats the frenzy bar's colour.
    float frenzyPulse = 0;
};

/// A health bar over something in the world.
struct HealthMark {
    /// Where the bar's top centre hangs, in world space.
    Vec3 anchor{0};
    float fraction = 1;
    /// The beacon's bar is larger.
    bool beacon = false;
};

/// A level label or an upgrade ring over a building, or the beacon's upgrade ring.
struct LevelMark {
    Vec3 anchor{0};
    /// Shown above 1.
    int level = 1;
    Color color{1};
    bool upgrading = false;
    float upgrade = 0;
    bool beacon = false;
};

struct HudReadout {
    ClockReadout clock;
    SessionReadout session;
    WaveReadout waves;
    BeaconReadout beacon;
    StockReadout stock;
    SurvivorReadout survivors;
    std::vector<RelicSlot> relics;
    BossReadout boss;
    StreakReadout streak;
    std::vector<HealthMark> healthBars;
    std::vector<LevelMark> levels;
    int activeEnemies = 0;
    /// Tonight's planned monsters would outlast the towers' fire.
    bool firepowerLow = false;

    /// The run counts as playing without a session too.
    bool Playing() const { return !session.present || session.playing; }
    bool Endless() const { return session.present && session.endless; }
};
