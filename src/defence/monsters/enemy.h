#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/hex/hex_coord.h"
#include "presentation/models/model_part.h"

#include <memory>
#include <vector>

class CostField;
class FloatingText;
class HexGrid;
class HexTile;
class Health;
class Material;
class MonsterLook;
class ResourceBank;
struct EnemyDefinition;

/// One fog monster: it picks what to attack, walks the island's path field toward it (or flies straight),
/// strikes when in reach, and takes every hit through one damage pipeline of light, darkness, marks, shell
/// and armour. At zero health it stands up once (when its kind revives) or dies: the kill is counted, the
/// soul carries its oil to the bank and the loot is rolled. Elites and the boss are ordinary monsters
/// promoted after creation. Runs on scaled game time on the main thread; without a definition it does
/// nothing, and without a grid it walks straight on flat ground.
class Enemy : public Component {
public:
    static constexpr float BossAttackMultiplier = 2.5f;
    static constexpr float BossMinSpeed = 1.5f;

    /// Every live monster in the order it became active; a dying monster has already left.
    static const std::vector<Enemy*>& Active() { return active; }
    /// The boss while it lives; a boss dispelled at dawn stays here until its object is gone, so readers
    /// check IsDying.
    static Enemy* CurrentBoss() { return currentBoss.Get(); }

    /// Called once right after the component is added. The definition must outlive the monster (the
    /// catalogue's records do). Materials may be null (no model is built without a
    /// body material); the grid, beacon, bank and floating text may be null too, each with its fallback.
    void Init(const EnemyDefinition& definition, HexGrid* grid, Health* corvane, ResourceBank* bank,
              FloatingText* floatingText, const std::shared_ptr<Material>& bodyMaterial,
              std::shared_ptr<Material> glowMaterial, std::shared_ptr<Material> dustMaterial);

    const EnemyDefinition* Definition() const { return definition; }
    Health* GetHealth() const { return health; }
    bool IsElite() const { return elite; }
    bool IsBoss() const { return boss; }
    /// Big monsters take the towers' bonus damage: a big kind or an elite.
    bool IsBig() const;
    bool IsDying() const { return dying; }
    bool IsReviving() const { return reviving; }
    Health* Target() const;

    /// The only way anything hurts a monster. Heavy blows ignore armour and shell; a crit shows its number.
    /// Ignored while reviving, dying or dead.
    void TakeDamage(float amount, bool crit = false, bool heavy = false);
    void MarkLit(float duration);
    void MarkFocused(float bonus, float duration);
    void Stun(float duration);
    void Ignite(float dps, float duration);
    void ApplySlow(float factor, float duration);
    void ApplyResonance(float bonus, float duration);
    void MarkBurning();
    void Knockback(Vec3 direction, float strength);
    /// Removes the monster without a kill: no count, streak, oil or loot.
    void Dispel();
    /// Four times the hit points, full, a larger model and a golden glow; once.
    void MakeElite();
    /// An elite that always goes for the beacon, with the given hit points in place of every scaling.
    void MakeBoss(float bossHealth);

    bool IsIlluminated() const;
    float LightSpeed() const;
    bool IsSlowed() const { return slowFactor < SlowedBelow; }
    bool IsFocused() const;
    bool Shelled() const;
    /// Held by a stun: no walking, turning or blows.
    bool IsStunned() const;
    float SlowFactor() const { return slowFactor; }
    Vec3 KnockVelocity() const { return knockVelocity; }
    bool Moving() const { return moving; }
    /// The tile under the monster, or null off the island or without a grid.
    HexTile* TileHere() const;

    /// The tile under a world point on the current grid; Zero without one.
    static HexCoord CoordOf(const HexGrid* grid, Vec3 world);
    /// The world centre of a tile on the grid, at height 0.
    static Vec3 CenterOf(const HexGrid* grid, HexCoord coord);
    /// Whether b lies halfway on the straight line from a to c.
    static bool Straight(HexCoord a, HexCoord b, HexCoord c);

    Enemy();
    ~Enemy() override;

private:
    static constexpr float SlowedBelow = 0.999f;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Health* PickTarget() const;
    void MoveAndAttack(float dt);
    Vec3 NextWaypoint(Vec3 position, Vec3 targetPosition, float distance);
    float ClimbFactor(Vec3 position, Vec3 direction, const HexTile* here) const;
    float GroundHeight(Vec3 point) const;
    void Face(Vec3 direction, float dt);
    void EnterShell();
    void OnDied();
    void BeginDeath();
    void Unlist();
    void UpdateVisual(float dt);
    void Say(const char* text, Color color, float scale) const;
    Vec3 TextPoint() const;

    const EnemyDefinition* definition = nullptr;
    Health* health = nullptr;
    HexGrid* grid = nullptr;
    Handle<Health> corvane;
    Handle<ResourceBank> bank;
    Handle<FloatingText> floatingText;
    std::shared_ptr<Material> glowMaterial;
    std::shared_ptr<Material> dustMaterial;
    std::unique_ptr<MonsterLook> look;
    /// The model's parts with their base colours, which an elite shifts toward gold.
    ModelParts parts;

    bool elite = false;
    bool boss = false;
    bool moving = false;
    bool dying = false;
    float dieT = 0;

    Handle<Health> target;
    float retargetTimer = 0;
    float attackTimer = 0;
    float slowFactor = 1;
    float slowUntil = 0;
    float litUntil = -1;
    float stunUntil = -1;
    float dotDps = 0;
    float dotUntil = -1;
    float dotTick = 0;
    float resonanceBonus = 0;
    float resonanceUntil = -1;
    float focusBonus = 0;
    float focusUntil = -1;
    Vec3 knockVelocity{0, 0, 0};
    float armorFlashCooldown = 0;
    bool shellUsed = false;
    float shellUntil = -1;
    bool revived = false;
    bool reviving = false;
    float reviveAt = 0;
    std::shared_ptr<const CostField> field;
    HexCoord fieldGoal;
    bool hasEntry = false;
    HexCoord entry;
    // The way on from the hex last stood on. A field never changes once made, so it is worked out when the
    // monster steps onto another hex or gets another field, not every frame.
    struct Step {
        bool known = false;
        bool inField = false;
        bool found = false;
        HexCoord from;
        HexCoord to;
    };
    Step step;

    static inline std::vector<Enemy*> active;
    static inline Handle<Enemy> currentBoss;
};
