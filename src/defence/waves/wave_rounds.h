#pragma once

#include <vector>

class NightPlanner;
class WaveHost;
struct EnemyDefinition;
struct WaveTuning;

/// The night-time half of the wave director: at dusk it spawns the planned night wave by wave at the set
/// times, within the cap on live monsters and on spawns per frame; at dawn it clears the island and plans
/// the next night. In an endless run rounds follow one another as soon as the island is clear, each held
/// until it is checkpointed. Plain rules: the scene's part goes through WaveHost.
class WaveRounds {
public:
    WaveRounds(const WaveTuning& tuning, NightPlanner& planner, std::vector<const EnemyDefinition*> kinds);

    /// Dusk: spawning starts from the first monster, after the preparation time in an endless run.
    void OnDusk(WaveHost& host, long long frame);
    /// Dawn of a day: spawning stops, the monsters left are dispelled and that day's night is planned.
    void OnDawn(WaveHost& host, int day);
    /// One frame of spawning on scaled frame time; nightDuration sets when each wave is due.
    void Update(WaveHost& host, float deltaTime, long long frame, float nightDuration);
    /// After a checkpoint load: the saved night or round is planned afresh and replayed from its first monster.
    void Restore(WaveHost& host, int round, int day, bool night, long long frame);
    /// Plans a night without touching the spawn state, as at start.
    void Plan(int night);

    bool Spawning() const { return spawning; }
    int SpawnIndex() const { return spawnIndex; }
    float SpawnClock() const { return spawnClock; }
    /// The last announced wave, from 1; 0 before the first.
    int CurrentWave() const { return currentWave; }
    /// 0 outside endless runs.
    int EndlessRound() const { return endlessRound; }
    /// Seconds of preparation left before endless round 1.
    float EndlessPrepLeft() const;
    /// Planned monsters not yet spawned this round.
    int RemainingToSpawn() const;
    /// Nothing of the round has spawned yet, and it is day or the round is under way: the checkpoint saves a
    /// night only then.
    bool AtRoundStart(bool day) const { return spawnIndex == 0 && (spawning || day); }
    /// A new endless round waits for its checkpoint before it spawns.
    bool WaitingForCheckpoint() const { return checkpointGate; }

private:
    void UpdateEndless(WaveHost& host, float deltaTime, long long frame);
    void SpawnDue(WaveHost& host, float nightDuration);

    const WaveTuning& tuning;
    NightPlanner& planner;
    std::vector<const EnemyDefinition*> kinds;
    bool spawning = false;
    int spawnIndex = 0;
    float spawnClock = 0;
    int currentWave = 0;
    long long roundStartFrame = -1;
    /// The round has had an update of its own after the frame it began in.
    bool updatedInRound = false;
    bool checkpointGate = false;
    int endlessRound = 0;
    float endlessTimer = 0;
};
