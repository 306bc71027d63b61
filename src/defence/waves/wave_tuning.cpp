/*
 * Checks the wave numbers and reports every breach it finds instead of stopping at the first. Load
 * hands TuningCheck to the strict loader as the checker type; its Run walks the tuning and each
 * night of the schedule, and Fail adds an entry to the caller's error list.
 */
#include "defence/waves/wave_tuning.h"

#include "engine/storage/strict_loader.h"

#include <fmt/core.h>

#include <utility>

namespace {

// Holds only a reference to the error list, which must outlive the checker.
class TuningCheck {
public:
    explicit TuningCheck(std::vector<DataError>& list) : errors(list) {}

    void Run(const WaveTuning& t) {
        // Written as a negated comparison because every comparison with NaN is false: NaN fails
        // this test, while baseUnits < 0 would let it through. The other float checks follow the
        // same form.
        if (!(t.baseUnits >= 0)) Fail("$.baseUnits", "must not be negative");
        if (!(t.unitGrowth > 0)) Fail("$.unitGrowth", "must be above 0");
        if (t.maxUnits < 0) Fail("$.maxUnits", "must not be negative");
        // Without a lane no planned monster could ever be placed.
        if (t.lanesAtStart < 1) Fail("$.lanesAtStart", "a night needs at least one lane");
        if (t.maxLanes < 1) Fail("$.maxLanes", "a night needs at least one lane");
        if (!(t.burstDuration >= 0)) Fail("$.burstDuration", "must not be negative");
        if (!(t.lastWaveAt >= 0 && t.lastWaveAt <= 1)) Fail("$.lastWaveAt", "must lie in 0..1");
        if (!(t.spawnDistance > 0)) Fail("$.spawnDistance", "must be above 0");
        if (!(t.endlessGap >= 0)) Fail("$.endlessGap", "must not be negative");
        if (!(t.endlessMaxWait >= 0)) Fail("$.endlessMaxWait", "must not be negative");
        if (!(t.endlessPrep >= 0)) Fail("$.endlessPrep", "must not be negative");
        // An empty schedule passes without an error, but a listed night without waves does not.
        // Indices count from 0, so the second wave of the first night is reported under
        // $.schedule[0].waves[1].
        for (std::size_t n = 0; n < t.schedule.size(); ++n) {
            const std::string night = fmt::format("$.schedule[{}]", n);
            if (t.schedule[n].waves.empty()) Fail(night + ".waves", "a night needs at least one wave");
            for (std::size_t w = 0; w < t.schedule[n].waves.size(); ++w) {
                const WavePlan& wave = t.schedule[n].waves[w];
                const std::string at = fmt::format("{}.waves[{}]", night, w);
                if (!(wave.share >= 0)) Fail(at + ".share", "must not be negative");
                if (wave.elites < 0) Fail(at + ".elites", "must not be negative");
                if (wave.lanes < 0) Fail(at + ".lanes", "must not be negative");
            }
        }
    }

private:
    void Fail(const std::string& at, std::string reason) {
        errors.push_back(DataError{std::string(WaveTuning::File), at, std::move(reason)});
    }

    std::vector<DataError>& errors;
};

}  // namespace

std::vector<DataError> WaveTuning::Load(const std::filesystem::path& folder, WaveTuning& tuning) {
    return StrictLoader::LoadChecked<TuningCheck>(folder, File, tuning);
}
