#include "defence/waves/wave_rounds.h"

#include "defence/waves/night_planner.h"
#include "defence/waves/wave_host.h"
#include "defence/waves/wave_tuning.h"

#include <algorithm>
#include <utility>

WaveRounds::WaveRounds(const WaveTuning& settings, NightPlanner& nightPlanner,
                       std::vector<const EnemyDefinition*> monsterKinds)
    : tuning(settings), planner(nightPlanner), kinds(std::move(monsterKinds)) {}

void WaveRounds::Plan(int night) {
    planner.Plan(night, kinds);
}

void WaveRounds::OnDusk(WaveHost& host, long long frame) {
    const bool endless = host.Endless();
    if (endless) endlessRound = 1;
    spawnIndex = 0;
    spawning = true;
    spawnClock = endless ? -tuning.endlessPrep : 0;
    currentWave = 0;
    roundStartFrame = frame;
    updatedInRound = false;
}

void WaveRounds::OnDawn(WaveHost& host, int day) {
    spawning = false;
    host.DispelAll();
    Plan(day);
}

void WaveRounds::Restore(WaveHost& host, int round, int day, bool night, long long frame) {
    const bool endless = host.Endless();
    endlessRound = endless ? std::max(1, round) : 0;
    Plan(endless ? endlessRound : day);
    spawnIndex = 0;
    spawning = night;
    spawnClock = endless && round == 1 ? -tuning.endlessPrep : 0;
    endlessTimer = 0;
    currentWave = 0;
    roundStartFrame = frame;
    updatedInRound = false;
}

float WaveRounds::EndlessPrepLeft() const {
    if (endlessRound != 1 || !spawning) return 0;
    return std::max(0.0f, -spawnClock);
}

int WaveRounds::RemainingToSpawn() const {
    return spawning ? static_cast<int>(planner.Planned().size()) - spawnIndex : 0;
}

void WaveRounds::Update(WaveHost& host, float deltaTime, long long frame, float nightDuration) {
    if (host.Frozen()) return;
    if (checkpointGate) {
        // A round starts from a checkpoint of its first moment, so a resumed run replays it whole.
        if (!host.CheckpointSafe()) return;
        host.SaveCheckpoint();
        checkpointGate = false;
    }
    if (host.Endless() && endlessRound >= 1 && !spawning) UpdateEndless(host, deltaTime, frame);
    if (!spawning || planner.Planned().empty()) return;
    // The round's first update spawns nothing, also when the round began after this update's turn in its
    // frame (a dusk from the HUD's skip button), so the checkpoint's late pass finds it before its first
    // monster.
    if (!updatedInRound) {
        updatedInRound = true;
        return;
    }
    spawnClock += deltaTime;
    SpawnDue(host, nightDuration);
    if (spawnIndex >= static_cast<int>(planner.Planned().size())) spawning = false;
}

void WaveRounds::SpawnDue(WaveHost& host, float nightDuration) {
    const int cap = std::max(WaveTuning::MinActiveLimit, tuning.activeEnemyLimit);
    const int perFrame = std::max(1, tuning.spawnPerFrame);
    const int planned = static_cast<int>(planner.Planned().size());
    int spawnedNow = 0;
    while (spawnIndex < planned) {
        if (spawnClock < planner.SpawnTime(spawnIndex, nightDuration)) return;
        if (host.LiveMonsters() >= cap) return;
        if (spawnedNow >= perFrame) return;
        const int wave = planner.WaveOf(spawnIndex);
        if (spawnIndex == planner.GroupStart(wave) && currentWave != wave + 1) {
            currentWave = wave + 1;
            host.AnnounceWave(wave);
            if (planner.BossPending() && wave == planner.WaveCount() - 1) {
                planner.DropBoss();
                host.SpawnBoss();
            }
        }
        // The boss may have filled the last place; its wave's first monster then waits.
        if (host.LiveMonsters() >= cap) return;
        const auto at = static_cast<std::size_t>(spawnIndex);
        host.Spawn(*planner.Planned()[at], planner.LaneDirection(spawnIndex), planner.PlannedElite()[at]);
        ++spawnIndex;
        ++spawnedNow;
    }
}

void WaveRounds::UpdateEndless(WaveHost& host, float deltaTime, long long frame) {
    endlessTimer += deltaTime;
    const int live = host.LiveMonsters();
    if (live == 0) {
        if (endlessTimer < tuning.endlessGap) return;
        ++endlessRound;
        endlessTimer = 0;
        const bool chest = tuning.endlessChestEvery > 0 && (endlessRound - 1) % tuning.endlessChestEvery == 0;
        host.BeginEndlessRound(endlessRound, chest);
        // The round number is the night number of the plan.
        Plan(endlessRound);
        spawnIndex = 0;
        spawning = true;
        spawnClock = 0;
        currentWave = 0;
        checkpointGate = true;
        roundStartFrame = frame;
        updatedInRound = false;
        host.RequestCheckpoint();
    } else if (endlessTimer >= tuning.endlessMaxWait && live <= tuning.endlessClearCount) {
        // A few stragglers lost in the fog no longer hold up the next round.
        host.DispelAll();
    }
}
