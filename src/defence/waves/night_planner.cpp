/*
 * Plans which monsters a night brings, in which waves, when and from where. Plan filters the kinds
 * by unlock night, sizes the night, lets PlanWave append each wave to one flat list and ends with
 * PlanLanes. The lists planned and plannedElite run in parallel, and waveStarts marks where each
 * wave begins in them. The later queries, such as SpawnTime and LaneDirection, take an index into
 * that flat list and read the stored plan, so Plan has to run first.
 */
#include "defence/waves/night_planner.h"

#include "defence/monsters/enemy_definition.h"
#include "defence/waves/wave_schedule.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// Growth stops counting after this many nights, so the power cannot overflow.
constexpr int MaxGrowthNights = 200;
/// A wave that weighs every kind at 0 still draws each at this weight.
constexpr float MinPickWeight = 0.05f;
/// Below this the shares are treated as this, so a schedule of zero shares plans nothing instead of dividing
/// by zero.
constexpr float MinShareSum = 0.01f;
constexpr float FullTurn = 360;
constexpr float LaneJitter = 20;
constexpr float CompassStep = 45;
constexpr int CompassPoints = 8;
/// The boss rotation of the spike nights.
constexpr const char* BossRotation[] = {"enm_drowned", "enm_snuffer", "enm_crab"};
constexpr int BossRotationLength = 3;

}  // namespace

const std::vector<std::string> NightPlanner::Compass{"北", "东北", "东", "东南", "南", "西南", "西", "西北"};

// A spikeEvery of 0 or less means no spike nights, and testing it first also avoids a modulo by
// zero.
bool NightPlanner::IsSpike(int night) const {
    return tuning.spikeEvery > 0 && night % tuning.spikeEvery == 0;
}

// Units grow by a constant factor per night, starting from baseUnits on night 1. The cap comes
// after the spike multiplier, so a spike night cannot exceed maxUnits either.
int NightPlanner::TotalUnits(int night) const {
    const float nights = static_cast<float>(std::min(night - 1, MaxGrowthNights));
    const float spike = IsSpike(night) ? tuning.spikeMultiplier : 1.0f;
    const float units = tuning.baseUnits * std::pow(tuning.unitGrowth, nights) * spike;
    return Numbers::RoundToEven(std::min(units, static_cast<float>(tuning.maxUnits)));
}

// Kinds that are not big grow linearly with their own rate; big kinds, and a null kind, follow the
// quadratic curve below.
float NightPlanner::HealthMultiplier(int night, const EnemyDefinition* kind) const {
    if (kind != nullptr && !kind->IsBigKind()) return 1 + tuning.fodderHealthGrowth * static_cast<float>(night - 1);
    return HealthMultiplier(night);
}

// Night 1 gives exactly 1. With growth 0.1 and square 0.01, night 11 gives 1 + 1 + 1 = 3.
float NightPlanner::HealthMultiplier(int night) const {
    const float x = static_cast<float>(night - 1);
    return 1 + tuning.healthGrowth * x + tuning.healthGrowthSquare * x * x;
}

// Picks the boss by rotation and falls back to the first non-null kind if that id is not in the
// list; null only if there is none. Unlock nights are not checked here.
const EnemyDefinition* NightPlanner::BossDefinition(int night, const std::vector<const EnemyDefinition*>& kinds) const {
    const int spike = night / std::max(1, tuning.spikeEvery) - 1;
    // With a spike every 5 nights, nights 5, 10 and 15 give slots 0, 1 and 2, and night 20 starts
    // over. Before the first spike the number is -1; adding the length turns it into slot 2
    // instead of a negative index.
    const int slot = ((spike % BossRotationLength) + BossRotationLength) % BossRotationLength;
    for (const EnemyDefinition* kind : kinds)
        if (kind != nullptr && kind->id == BossRotation[slot]) return kind;
    for (const EnemyDefinition* kind : kinds)
        if (kind != nullptr) return kind;
    return nullptr;
}

float NightPlanner::BossHealth(int night) const {
    // Divided as floats, so nights between spikes get values in between: night 7 with a spike
    // every 5 gives 1.4.
    const float spikes = static_cast<float>(night) / static_cast<float>(std::max(1, tuning.spikeEvery));
    return tuning.bossHealthBase * std::pow(spikes, tuning.bossHealthPower);
}

void NightPlanner::Plan(int night, const std::vector<const EnemyDefinition*>& kinds) {
    plannedNight = night;
    planned.clear();
    directions.clear();
    std::vector<const EnemyDefinition*> unlocked;
    for (const EnemyDefinition* kind : kinds)
        if (kind != nullptr && kind->unlockNight <= night) unlocked.push_back(kind);
    if (unlocked.empty()) return;

    waveStarts.clear();
    waveNames.clear();
    waveLanes.clear();
    plannedElite.clear();
    // Sent after the old lists are cleared and before new ones are filled.
    NightReset.Emit(night);
    const int total = TotalUnits(night);
    bossPending = IsSpike(night);

    // Held in a local because the schedule reference below may bind to it for the rest of the
    // planning.
    const std::vector<NightPlan> builtIn = tuning.schedule.empty() ? WaveSchedule::Default() : std::vector<NightPlan>{};
    const std::vector<NightPlan>& schedule = tuning.schedule.empty() ? builtIn : tuning.schedule;
    int extraElites = 0;
    const NightPlan* nightPlan = WaveSchedule::For(schedule, night, extraElites);
    if (nightPlan != nullptr) {
        float shareSum = 0;
        // Shares are relative: 1, 1 and 2 split 40 units into 10, 10 and 20.
        for (const WavePlan& wave : nightPlan->waves) shareSum += wave.share;
        for (std::size_t w = 0; w < nightPlan->waves.size(); ++w) {
            const bool last = w + 1 == nightPlan->waves.size();
            const WavePlan& wave = nightPlan->waves[w];
            // The extra elites from the schedule all go to the night's last wave.
            PlanWave(wave, wave.elites + (last ? extraElites : 0), total, shareSum, unlocked);
        }
    }
    PlanLanes(night);
}

// Appends one wave: draws its units by weight, marks the strongest as elites, then shuffles.
// Elites are marked before the shuffle so that they do not all come first.
void NightPlanner::PlanWave(const WavePlan& wave, int elites, int total, float shareSum,
                            const std::vector<const EnemyDefinition*>& kinds) {
    const int first = static_cast<int>(planned.size());
    waveStarts.push_back(first);
    waveNames.push_back(wave.name);
    waveLanes.push_back(wave.lanes);

    std::vector<const EnemyDefinition*> pool;
    for (const EnemyDefinition* kind : kinds)
        if (wave.Weight(kind->id) > 0) pool.push_back(kind);
    if (pool.empty()) pool = kinds;
    std::vector<float> pickWeights;
    float poolWeight = 0;
    for (const EnemyDefinition* kind : pool) {
        const float threat = static_cast<float>(std::max(1, kind->threatCost));
        // With a positive fodderBias costly kinds become rarer: weight 1, threat 4 and bias 0.5
        // give 0.5. Threat is raised to at least 1 above, which avoids a division by zero.
        const float weight = std::max(wave.Weight(kind->id), MinPickWeight) / std::pow(threat, tuning.fodderBias);
        pickWeights.push_back(weight);
        poolWeight += weight;
    }

    // Waves are rounded separately, so they need not add up to the total: 10 units over four equal
    // shares give 2.5, rounded to 2, each.
    const int count = Numbers::RoundToEven(static_cast<float>(total) * wave.share / std::max(shareSum, MinShareSum));
    for (int i = 0; i < count; ++i) {
        const float draw = Random::Value();
        // Walks the weights until the draw is used up. With weights 1 and 0.5, a draw of 0.8 gives
        // 1.2, which passes the first kind and lands on the second.
        float r = draw * poolWeight;
        // Stands if float rounding leaves a remainder above zero after the last weight.
        const EnemyDefinition* pick = pool.back();
        for (std::size_t k = 0; k < pool.size(); ++k) {
            r -= pickWeights[k];
            if (r <= 0) {
                pick = pool[k];
                break;
            }
        }
        planned.push_back(pick);
        plannedElite.push_back(false);
    }

    // The strongest of the wave are the elites; among equals the earlier drawn.
    std::vector<int> byThreat(static_cast<std::size_t>(count));
    // Holds indices into planned, hence the start at first.
    std::iota(byThreat.begin(), byThreat.end(), first);
    std::stable_sort(byThreat.begin(), byThreat.end(), [this](int a, int b) {
        return planned[static_cast<std::size_t>(a)]->threatCost > planned[static_cast<std::size_t>(b)]->threatCost;
    });
    // A wave cannot have more elites than units.
    const int marked = std::clamp(elites, 0, count);
    for (int i = 0; i < marked; ++i)
        plannedElite[static_cast<std::size_t>(byThreat[static_cast<std::size_t>(i)])] = true;

    // Fisher-Yates shuffle limited to this wave, so waveStarts stays right. Range must exclude its
    // upper end, or the swap could reach past the wave.
    for (int j = first + count - 1; j > first; --j) {
        const int other = Random::Range(first, j + 1);
        std::swap(planned[static_cast<std::size_t>(j)], planned[static_cast<std::size_t>(other)]);
        // The elite flag has to move with its unit, since the two lists are matched by index.
        const bool elite = plannedElite[static_cast<std::size_t>(j)];
        plannedElite[static_cast<std::size_t>(j)] = plannedElite[static_cast<std::size_t>(other)];
        plannedElite[static_cast<std::size_t>(other)] = elite;
    }
}

void NightPlanner::PlanLanes(int night) {
    // Starting at 1 lane with one more every 3 nights, night 7 has 1 + 6 / 3 = 3 lanes, unless
    // maxLanes is lower.
    const int lanes =
        std::min(tuning.maxLanes, tuning.lanesAtStart + (night - 1) / std::max(1, tuning.nightsPerExtraLane));
    const float base = Random::Value() * FullTurn;
    for (int j = 0; j < lanes; ++j) {
        const float jitter = Random::Range(-LaneJitter, LaneJitter);
        // Lanes are spread evenly from a random base, then jittered: three lanes lie 120 degrees
        // apart and stay at least 80 apart. Angles are not wrapped and may leave 0 to 360.
        directions.push_back(base + static_cast<float>(j) * FullTurn / static_cast<float>(lanes) + jitter);
    }
}

int NightPlanner::WaveCount() const {
    return waveStarts.empty() ? tuning.waveCount : static_cast<int>(waveStarts.size());
}

// Takes the last wave starting at or before the index. An empty wave shares its start with the
// next, and the later one wins: with starts 0, 5, 5, index 5 is in wave 2.
int NightPlanner::WaveOf(int index) const {
    int wave = 0;
    for (std::size_t g = 0; g < waveStarts.size(); ++g)
        if (waveStarts[g] <= index) wave = static_cast<int>(g);
    return wave;
}

// A wave past the end yields the size of the list, so the next wave's start also serves as the end
// of the last wave.
int NightPlanner::GroupStart(int wave) const {
    if (wave >= 0 && wave < static_cast<int>(waveStarts.size())) return waveStarts[static_cast<std::size_t>(wave)];
    return static_cast<int>(planned.size());
}

// Waves start evenly from 0 to lastWaveAt of the night, and units spread over the burst. With 100
// seconds, 0.6 and three waves the starts are 0, 30 and 60; the third of five units in a 10 second
// burst comes 4 seconds later.
float NightPlanner::SpawnTime(int index, float nightDuration) const {
    const int wave = WaveOf(index);
    const int start = GroupStart(wave);
    const int end = GroupStart(wave + 1);
    const int waves = WaveCount();
    const float waveStart =
        waves >= 2 ? nightDuration * tuning.lastWaveAt * static_cast<float>(wave) / static_cast<float>(waves - 1)
                   : 0.0f;
    return waveStart +
           tuning.burstDuration * static_cast<float>(index - start) / static_cast<float>(std::max(1, end - start));
}

float NightPlanner::LaneDirection(int index) const {
    const int lanes = static_cast<int>(directions.size());
    if (lanes == 0) return 0;
    const int wave = WaveOf(index);
    const int waveLaneCount = wave < static_cast<int>(waveLanes.size()) ? waveLanes[static_cast<std::size_t>(wave)] : 0;
    const int used = waveLaneCount > 0 ? std::min(waveLaneCount, lanes) : lanes;
    // A wave cycles through its own number of lanes, shifted by its wave number. Of 4 lanes, wave
    // 1 using 2 sends index 5 to lane 1 and index 6 to lane 2.
    return directions[static_cast<std::size_t>(((index + wave) % used + wave) % lanes)];
}

// Compares the towers' damage with what clearing the planned health within firepowerWindow takes:
// 3000 health over 30 seconds needs 100, so 150 gives 1.5. Boss health and elite marks are not
// counted, and a plan without health gives 1.
float NightPlanner::FirepowerRatio(float towerDamagePerSecond) const {
    if (planned.empty()) return 1;
    float health = 0;
    for (const EnemyDefinition* kind : planned)
        health += kind->maxHealth * HealthMultiplier(std::max(1, plannedNight), kind);
    if (health == 0) return 1;
    return towerDamagePerSecond / (health / std::max(1.0f, tuning.firepowerWindow));
}

// Lists wave names, then kinds with counts in order of first appearance in the shuffled plan, then
// elites and a pending boss.
std::string NightPlanner::Summary(const std::vector<const EnemyDefinition*>& kinds) const {
    std::string text;
    for (std::size_t w = 0; w < waveNames.size(); ++w) text += (w == 0 ? "" : " → ") + waveNames[w];
    text += "　";
    std::vector<const EnemyDefinition*> seen;
    std::vector<int> counts;
    for (const EnemyDefinition* kind : planned) {
        const auto at = std::find(seen.begin(), seen.end(), kind);
        if (at == seen.end()) {
            seen.push_back(kind);
            counts.push_back(1);
        } else {
            ++counts[static_cast<std::size_t>(at - seen.begin())];
        }
    }
    for (std::size_t k = 0; k < seen.size(); ++k)
        text += fmt::format("{}{} ×{}", k == 0 ? "" : "  ", seen[k]->displayName, counts[k]);
    const auto elites = std::count(plannedElite.begin(), plannedElite.end(), true);
    if (elites > 0) text += fmt::format("  精英 ×{}", elites);
    if (bossPending) {
        const EnemyDefinition* boss = BossDefinition(plannedNight, kinds);
        if (boss != nullptr) text += "  首领：" + boss->displayName;
    }
    return text;
}

std::string NightPlanner::CompassNames(const std::vector<float>& angles) {
    std::string text;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        float angle = std::fmod(angles[i], FullTurn);
        // fmod keeps the sign, so a negative angle is lifted into the full turn here.
        if (angle < 0) angle += FullTurn;
        // 350 degrees rounds to point 8, which the modulo brings back to 0, north.
        const int point = ((Numbers::RoundToEven(angle / CompassStep) % CompassPoints) + CompassPoints) % CompassPoints;
        text += (i == 0 ? "" : "、") + Compass[static_cast<std::size_t>(point)];
    }
    return text;
}
