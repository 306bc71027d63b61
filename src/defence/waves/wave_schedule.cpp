/*
 * Builds the built-in table of nights and picks the plan for a night number. Default assembles
 * each night from W and Mix waves grouped by N, while For works on whatever list it is handed, so
 * a custom schedule cycles by the same rule. Neither keeps any state between calls.
 */
#include "defence/waves/wave_schedule.h"

#include <algorithm>
#include <utility>

namespace {

/// How many of a table's last nights repeat once it runs out.
constexpr int CycleLength = 5;

}  // namespace

// The five numbers after share are draw weights in the order wisp, drowned, snuffer, moth, crab. A
// row with 0.33f, 0.6f, 0.4f, 0, 0, 0, 0, 0 thus has share 0.33, weights wisp 0.6 and drowned 0.4,
// no elites and all lanes.
WavePlan WaveSchedule::W(std::string name, float share, float wisp, float drowned, float snuffer, float moth,
                         float crab, int elites, int lanes) {
    WavePlan wave;
    wave.name = std::move(name);
    wave.share = share;
    wave.wisp = wisp;
    wave.drowned = drowned;
    wave.snuffer = snuffer;
    wave.moth = moth;
    wave.crab = crab;
    wave.elites = elites;
    wave.lanes = lanes;
    return wave;
}

WavePlan WaveSchedule::Mix(std::string name, float share, int elites) {
    return W(std::move(name), share, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, elites, 0);
}

NightPlan WaveSchedule::N(std::vector<WavePlan> waves) {
    NightPlan night;
    night.waves = std::move(waves);
    return night;
}

std::vector<NightPlan> WaveSchedule::Default() {
    return {
        N({W("雾影探路", 0.25f, 1, 0, 0, 0, 0, 0, 1), W("雾影", 0.33f, 1, 0, 0, 0, 0, 0, 0),
           W("雾潮", 0.42f, 1, 0, 0, 0, 0, 0, 0)}),
        N({W("雾影", 0.25f, 1, 0, 0, 0, 0, 0, 0), W("潮尸上岸", 0.33f, 0.6f, 0.4f, 0, 0, 0, 0, 0),
           W("雾潮", 0.42f, 0.6f, 0.4f, 0, 0, 0, 1, 0)}),
        N({W("熄灯者突袭", 0.28f, 0.4f, 0, 0.6f, 0, 0, 0, 1), W("灯蛾群", 0.3f, 0.3f, 0, 0, 0.7f, 0, 0, 0),
           Mix("混战", 0.42f, 1)}),
        N({W("礁甲蟹登陆", 0.25f, 0.5f, 0, 0, 0, 0.5f, 0, 1), W("快攻", 0.32f, 0, 0, 0.5f, 0.5f, 0, 0, 0),
           W("重压", 0.43f, 0.3f, 0.35f, 0, 0, 0.35f, 1, 0)}),
        N({W("雾潮", 0.22f, 1, 0, 0, 0, 0, 0, 0), W("飞蛾扑火", 0.3f, 0, 0, 0.4f, 0.6f, 0, 0, 0),
           W("第五夜 · 大潮", 0.48f, 0.3f, 0.3f, 0.15f, 0.1f, 0.15f, 2, 0)}),
        N({W("两翼夹击", 0.3f, 0, 0, 0.5f, 0.5f, 0, 0, 2), W("铁壳", 0.3f, 0, 0.4f, 0, 0, 0.6f, 0, 0),
           Mix("混战", 0.4f, 1)}),
        N({W("雾潮", 0.3f, 0.7f, 0, 0, 0.3f, 0, 0, 0), W("重甲", 0.3f, 0, 0.5f, 0, 0, 0.5f, 0, 0),
           Mix("混战", 0.4f, 2)}),
        N({W("突袭", 0.25f, 0, 0, 0.7f, 0.3f, 0, 0, 0), W("大潮", 0.3f, 0.5f, 0.5f, 0, 0, 0, 0, 0),
           W("围攻", 0.45f, 0.25f, 0.25f, 0.15f, 0.1f, 0.25f, 2, 0)}),
        N({W("灯蛾风暴", 0.3f, 0.2f, 0, 0, 0.8f, 0, 0, 0), W("铁壳", 0.3f, 0, 0.4f, 0, 0, 0.6f, 0, 0),
           Mix("混战", 0.4f, 2)}),
        N({Mix("前哨", 0.25f, 0), W("快攻", 0.3f, 0, 0, 0.5f, 0.5f, 0, 0, 0), Mix("第十夜 · 灯灭之潮", 0.45f, 4)}),
    };
}

// The returned pointer goes stale once the list is changed or destroyed, so the list must outlive
// its use.
const NightPlan* WaveSchedule::For(const std::vector<NightPlan>& schedule, int night, int& extraElites) {
    // Set before the early returns, so the caller reads 0 on a null result too.
    extraElites = 0;
    const int count = static_cast<int>(schedule.size());
    if (count == 0 || night < 1) return nullptr;
    if (night <= count) return &schedule[static_cast<std::size_t>(night - 1)];
    // A table shorter than five nights repeats as a whole, which also keeps the replayed index
    // from going below 0.
    const int cycle = std::min(CycleLength, count);
    const int past = night - count - 1;
    // With ten nights, night 11 has past 0: one extra elite and index 5, the sixth night. Night 16
    // has past 5: two extra elites and index 5 again.
    extraElites = past / cycle + 1;
    const int replayed = count - cycle + past % cycle;
    return &schedule[static_cast<std::size_t>(replayed)];
}
