#pragma once

#include "defence/towers/bolt_spec.h"
#include "defence/towers/echo_queue.h"
#include "defence/towers/focus_stack.h"
#include "defence/towers/lens_beams.h"
#include "defence/towers/perk_aura.h"
#include "defence/towers/perk_pick.h"
#include "defence/towers/tower_bonus.h"
#include "defence/towers/tower_rig.h"
#include "defence/towers/tower_stats.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/buildings/tower_type.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Building;
class BuildingAnimator;
class DayNightCycle;
class Enemy;
class Health;
class HexGrid;
class Material;
struct BuildingDefinition;

/// The defence of a tower building: every frame on scaled time it turns its head, arm and blades, refreshes
/// its adjacency bonus and fills its attack timer, and when the timer is full it attacks in the way of its
/// kind. It holds the perks picked for it and answers what the HUD, the upgrades and the wave director ask:
/// reach by day and night, multipliers, whom it may target, its texts and its damage per second.
///
/// The building adds it and calls Init at once. Its jobs live in files of their own: targeting, the attack of
/// each kind, texts, and the rig, aura, lens beams, echoes and focus stack that keep state. Without a
/// definition it does nothing; without a clock it acts as by day; without a head, arm or blades those
/// visuals are skipped and shots start above the tower.
class Tower : public Component {
public:
    /// The Single tower's own crit chance, before perks.
    static constexpr float SingleCrit = 0.15f;
    /// A manned tower's damage factor when no survivor catalogue says otherwise.
    static constexpr float DefaultMannedDamage = 1.15f;
    /// A worker never slows a tower below this share of its speed.
    static constexpr float SlowestWorker = 0.2f;
    /// Shots of a tower without a head leave from this high above it.
    static constexpr float MuzzleHeight = 1.2f;
    static constexpr float LowMuzzleHeight = 1.1f;
    /// The adjacency bonus is recomputed at most this often.
    static constexpr float BonusSeconds = 0.5f;
    /// Shots grow by this share for each perk.
    static constexpr float SizePerPerk = 0.08f;
    /// Echo rings and gusts come at this share of a main one.
    static constexpr float EchoStrength = 0.6f;

    void Init(const BuildingDefinition& def, DayNightCycle* cycle, std::shared_ptr<Material> projectileMaterial,
              std::shared_ptr<Material> dustMaterial);

    const std::vector<PerkPick>& Perks() const { return perks; }
    const TowerStats& Stats() const { return stats; }
    const TowerBonus& Bonus() const { return bonus; }
    void SetBonus(TowerBonus value) { bonus = std::move(value); }
    TowerType Type() const;
    const BuildingDefinition* Definition() const { return def; }
    Building* OwnerBuilding() const { return building.Get(); }

    float DayRange() const;
    float NightRange() const;
    float CurrentReach() const;
    bool IsDay() const;
    std::optional<PerkTier> BestTier() const;
    float DamageMultiplier() const;
    float SpeedMultiplier() const;
    float CritChance() const;
    float EstimatedDps() const;

    /// "name (q,r)", or only the name without a building or tile.
    std::string DisplayId() const;
    /// Damage, interval, reach and the perk totals, for the selection sheet.
    std::string AttributeText() const;
    /// What a support tower does for its neighbours; the definition's description for the others.
    std::string SupportDescription() const;

    /// Takes a perk: the totals are rebuilt, light and fire reach follow, and the pick is celebrated in its
    /// tier's colour. The checkpoint restores perks through here, in their saved order.
    void AddPerk(PerkPick pick);
    /// Recomputes the adjacency bonus, at most twice a second once one exists.
    void RefreshBonus();

    /// Whether the tower may aim at the monster now, by the rules of its kind, reach and the clock.
    bool CanTarget(const Enemy* e) const;
    /// Every monster it may target (and that passes extra, when given), nearest the island centre first.
    std::vector<Enemy*> TargetsByCore(const std::function<bool(const Enemy&)>& extra = {}) const;
    /// The candidate with the most others within the radius; an earlier one wins a tie. Past 47 candidates
    /// only every (n / 24)-th is tried as a centre. Null for none.
    static Enemy* DensestOf(const std::vector<Enemy*>& candidates, float radius);
    static Vec3 Flat(Vec3 v) { return Vec3(v.x, 0, v.z); }
    /// One hit of the definition's damage with every multiplier, more against a lit monster.
    float DamageTo(const Enemy* e) const;
    /// The shot every attack starts from: damage (doubled for a crit), push, big bonus, size and rainbow.
    BoltSpec BaseSpec(const Enemy* e, bool crit) const;
    Color BoltColor() const;

    // The attacks; each returns whether it attacked. Files tower_attack_*.cpp.
    bool FireAtTargets();
    bool HitAllInRange();
    bool RingBell(float strength, bool main);
    bool FireHarpoons();
    bool LobBoulders();
    bool BeamTick();
    bool Gust(float strength, bool main);
    bool FireFlares();
    void UpdateEchoes();

    Enemy* AimTarget() const { return aimTarget.Get(); }
    float Timer() const { return timer; }
    int BellCount() const { return bellCount; }
    const FocusStack& Focus() const { return focus; }
    const EchoQueue& Echoes() const { return echoes; }
    const LensBeams& Beams() const { return beams; }
    const TowerRig& Rig() const { return rig; }
    const PerkAura& Aura() const { return aura; }

private:
    void OnUpdate() override;

    bool Attack();
    /// Where the tower's shots leave from: its head, else this high above it.
    Vec3 LaunchPoint(float heightWithoutHead) const;
    Vec3 Position() const;
    float BigFactor(const Enemy& e) const;
    float MannedDamage() const;
    float WorkerSpeed() const;
    void PerkFeedback(const PerkPick& pick);
    /// The lens's damage of one slot for a beam time, before the level factor.
    float LensRamp(float beamTime) const;

    const BuildingDefinition* def = nullptr;
    Handle<DayNightCycle> cycle;
    std::shared_ptr<Material> projectileMaterial;
    std::shared_ptr<Material> dustMaterial;
    TowerRig rig;
    float timer = 0;
    Handle<Enemy> aimTarget;
    Handle<Health> health;
    Handle<BuildingAnimator> animator;
    Handle<Building> building;
    PerkAura aura;
    EchoQueue echoes;
    LensBeams beams;
    std::vector<PerkPick> perks;
    TowerStats stats;
    TowerBonus bonus;
    bool bonusComputed = false;
    float nextBonusTime = 0;
    FocusStack focus;
    int bellCount = 0;

    static inline Handle<HexGrid> bonusGrid;
};
