#pragma once

#include "defence/waves/night_planner.h"
#include "defence/waves/wave_host.h"
#include "defence/waves/wave_rounds.h"
#include "defence/waves/wave_tuning.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "island/run/day_phase.h"

#include <memory>
#include <optional>
#include <vector>

class DayNightCycle;
class Enemy;
class FloatingText;
class HexGrid;
class Health;
class Material;
class ResourceBank;
class SceneObject;

/// The run scene's attacker: it plans each night at start and at every dawn, marks the lanes with glowing
/// posts, spawns the plan at night on the sea around the island within the caps on live monsters and on
/// spawns per frame, brings the spike nights' boss, dispels what is left at dawn and runs the endless rounds.
/// The rules are the planner's and the rounds'; this component answers their questions about the scene.
/// Wire the fields, then let the scene start it; without a cycle it never spawns.
class WaveDirector : public Component, public WaveHost {
public:
    WaveTuning tuning;
    /// The kinds the run may plan, in priority order.
    std::vector<const EnemyDefinition*> kinds;
    Handle<HexGrid> grid;
    Handle<DayNightCycle> cycle;
    /// The beacon tower's hit points: every monster's last target.
    Handle<Health> corvane;
    Handle<ResourceBank> bank;
    Handle<FloatingText> floatingText;
    std::shared_ptr<Material> bodyMaterial;
    std::shared_ptr<Material> glowMaterial;
    std::shared_ptr<Material> dustMaterial;
    bool endless = false;

    static constexpr float PostHeight = 1.5f;

    NightPlanner& Planner() { return planner; }
    const NightPlanner& Planner() const { return planner; }
    const WaveRounds* Rounds() const { return rounds.get(); }
    int PlannedNight() const { return planner.PlannedNight(); }
    const std::vector<float>& Directions() const { return planner.Directions(); }
    /// The lane's point on the spawn ring, where its route begins.
    Vec3 SpawnPoint(float direction) const;
    /// The lane posts of the current plan, one per direction.
    std::vector<SceneObject*> Posts() const;

    /// Plans a night and sets the lane posts for it.
    void Plan(int night);
    /// After a checkpoint load: the night or round is planned afresh and replayed from its first monster.
    void RestoreRun(int round, int day, DayPhase phase);
    /// One monster at a point, facing the island centre, an elite when asked, without night scaling.
    Enemy& SpawnAt(const EnemyDefinition& kind, Vec3 position, bool elite);
    /// The monster spawned last, or null before the first.
    Enemy* LastSpawned() const;

    // What the rounds ask of the scene.
    bool Frozen() const override;
    bool Endless() const override { return endless; }
    int LiveMonsters() const override;
    bool CheckpointSafe() const override;
    void SaveCheckpoint() override;
    void RequestCheckpoint() override;
    void AnnounceWave(int wave) override;
    void SpawnBoss() override;
    void Spawn(const EnemyDefinition& kind, float direction, bool elite) override;
    void DispelAll() override;
    void BeginEndlessRound(int round, bool chest) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnPhaseChanged(DayPhase phase);
    void BuildPosts();
    float HexSize() const;
    void Say(std::string text, Vec3 lift, Color color, float scale) const;

    NightPlanner planner{tuning};
    std::unique_ptr<WaveRounds> rounds;
    std::vector<Handle<SceneObject>> posts;
    std::vector<float> postDirections;
    Handle<Enemy> lastSpawned;
};
