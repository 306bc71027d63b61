#pragma once

#include "defence/waves/wave_tuning.h"
#include "engine/core/signal.h"

#include <string>
#include <vector>

struct EnemyDefinition;

/// Plans one night: how many monsters, which kinds in which wave and in what order, which are elites,
/// whether a boss comes and from which compass directions the lanes run. It draws from the global Random in
/// a fixed order (per wave the kind draws, then the shuffle; after all waves the lanes), so the same
/// generator state gives the same plan. Plain rules without a scene: the wave director owns one.
class NightPlanner {
public:
    /// The compass names of the eight directions; north is +z, east +x.
    static const std::vector<std::string> Compass;

    explicit NightPlanner(const WaveTuning& settings) : tuning(settings) {}

    /// Raised with the night number whenever a night with monsters is planned, before anything is drawn:
    /// the kill loot resets its nightly counters here.
    Signal<int> NightReset;

    /// Plans the night from the kinds the run may plan, in priority order (null entries are skipped).
    /// When no kind is unlocked on that night nothing is planned, and the wave lists of the previous plan
    /// stay as they were.
    void Plan(int night, const std::vector<const EnemyDefinition*>& kinds);

    /// The night's monster count before it is split into waves.
    int TotalUnits(int night) const;
    bool IsSpike(int night) const;
    /// Health factor of a kind on a night; fodder grows linearly, big kinds (and a missing one) faster.
    float HealthMultiplier(int night, const EnemyDefinition* kind) const;
    /// The big kinds' curve.
    float HealthMultiplier(int night) const;
    /// The kind that leads a spike night, in the rotation drowned, snuffer, crab; the first kind when the
    /// rotation's id is missing; null when there is no kind at all.
    const EnemyDefinition* BossDefinition(int night, const std::vector<const EnemyDefinition*>& kinds) const;
    /// The boss's hit points on a night, in place of every other scaling.
    float BossHealth(int night) const;

    /// How quickly the towers' damage per second would shoot down tonight's planned health within the
    /// firepower window: 1 when nothing (or no health) is planned. Elites and the boss are not counted.
    float FirepowerRatio(float towerDamagePerSecond) const;
    /// The night's waves and lineup for the warning before dusk.
    std::string Summary(const std::vector<const EnemyDefinition*>& kinds) const;
    /// The lanes as compass names joined by "、".
    std::string DirectionNames() const { return CompassNames(directions); }
    /// Angles in degrees as compass names joined by "、"; each rounds half to even onto the eight points.
    static std::string CompassNames(const std::vector<float>& angles);

    int PlannedNight() const { return plannedNight; }
    const std::vector<const EnemyDefinition*>& Planned() const { return planned; }
    const std::vector<bool>& PlannedElite() const { return plannedElite; }
    const std::vector<int>& WaveStarts() const { return waveStarts; }
    const std::vector<std::string>& WaveNames() const { return waveNames; }
    const std::vector<int>& WaveLanes() const { return waveLanes; }
    /// Lane angles in degrees; 0 is +z, 90 is +x.
    const std::vector<float>& Directions() const { return directions; }
    bool BossPending() const { return bossPending; }
    /// The boss has come (or cannot): it is not spawned again this night.
    void DropBoss() { bossPending = false; }
    /// The planned waves, or the tuning's count while none are.
    int WaveCount() const;
    /// The wave an index of the plan belongs to: the last one starting at or before it, 0 when none.
    int WaveOf(int index) const;
    /// Where a wave begins in the plan; the planned count for a wave past the last.
    int GroupStart(int wave) const;
    /// Seconds into the night at which the monster at an index is due: the waves start evenly up to the
    /// last-wave share of the night, and each spreads its monsters over the burst time.
    float SpawnTime(int index, float nightDuration) const;
    /// The lane direction of the monster at an index, rotating over the lanes its wave may use.
    float LaneDirection(int index) const;

private:
    void PlanWave(const WavePlan& wave, int elites, int total, float shareSum,
                  const std::vector<const EnemyDefinition*>& kinds);
    void PlanLanes(int night);

    /// The tuning outlives the planner: both belong to the wave director.
    const WaveTuning& tuning;
    int plannedNight = 0;
    std::vector<const EnemyDefinition*> planned;
    std::vector<bool> plannedElite;
    std::vector<int> waveStarts;
    std::vector<std::string> waveNames;
    std::vector<int> waveLanes;
    std::vector<float> directions;
    bool bossPending = false;
};
