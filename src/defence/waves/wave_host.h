#pragma once

struct EnemyDefinition;

/// What the night's rounds ask of the run scene: whether time may run, the live monsters, the checkpoint,
/// and the monsters themselves. The wave director answers for the scene; a test answers with a fixture.
class WaveHost {
public:
    virtual ~WaveHost() = default;

    /// Spawning holds still (without losing its clock) while the game is paused, the clock is halted or a
    /// checkpoint restore is pending.
    virtual bool Frozen() const = 0;
    /// Whether this is an endless run, which has rounds instead of days.
    virtual bool Endless() const = 0;
    virtual int LiveMonsters() const = 0;

    virtual bool CheckpointSafe() const = 0;
    virtual void SaveCheckpoint() = 0;
    virtual void RequestCheckpoint() = 0;

    /// A wave begins: its number from 0, for the announcement.
    virtual void AnnounceWave(int wave) = 0;
    /// The spike night's boss joins; it counts among the live monsters at once. Nothing happens without a
    /// boss kind or a lane.
    virtual void SpawnBoss() = 0;
    /// One monster on a lane, in degrees; planned elites arrive as elites, and the host may roll more.
    virtual void Spawn(const EnemyDefinition& kind, float direction, bool elite) = 0;
    /// Every live monster fades away without a kill.
    virtual void DispelAll() = 0;
    /// An endless round begins, with a dawn chest when one is due: the report, the chest, the banner.
    virtual void BeginEndlessRound(int round, bool chest) = 0;
};
