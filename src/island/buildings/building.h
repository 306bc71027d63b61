#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/run/resource_amount.h"
#include "presentation/models/building_status.h"

#include <functional>
#include <memory>
#include <vector>

class BuildingAnimator;
class BuildingWorker;
class DayNightCycle;
class FloatingText;
class Health;
class HexGrid;
class HexTile;
class Material;
class MeshRenderer;
class ProductionPile;
class ResourceBank;
class SceneObject;
struct BuildingDefinition;
struct SynergySite;

/// One placed run building, on the object of its model. It produces into the bank while its tile is lit,
/// runs the timed upgrade that raises its level, lights nearby tiles, and collapses when its health is gone.
/// Towers are buildings too and share all of this. Only the building placer creates one and calls Init;
/// before Init every query answers as for a building that does not produce.
class Building : public BuildingStatus {
public:
    /// Output gained per level above 1, as a fraction of the level-1 output.
    static constexpr float OutputPerLevel = 0.35f;
    /// Beds gained per level above 1.
    static constexpr int HousingPerLevel = 2;
    /// Health maximum gained per level above 1, as a fraction of the definition's.
    static constexpr float HealthPerLevel = 0.2f;
    static constexpr float ShortestUpgrade = 0.1f;
    static constexpr float ShortestInterval = 0.1f;
    static constexpr float SlowestWork = 0.1f;
    static constexpr float HungryWork = 0.5f;

    /// Every enabled, living building in the order it was enabled.
    static const std::vector<Building*>& Active() { return active; }
    /// The buildings as the adjacency rules see them, in list order; those without a tile or definition
    /// are left out.
    static std::vector<SynergySite> Sites(const std::vector<Building*>& list);

    void Init(const BuildingDefinition& definition, HexTile& tile, HexGrid* grid, ResourceBank* bank,
              DayNightCycle* cycle, FloatingText* floatingText, const std::vector<MeshRenderer*>& modelRenderers,
              const std::shared_ptr<Material>& projectileMaterial, const std::shared_ptr<Material>& dustMaterial,
              const std::shared_ptr<Material>& propMaterial);

    const BuildingDefinition* Definition() const { return definition; }
    HexTile* Tile() const { return tile.Get(); }
    Health* HealthOf() const override { return health.Get(); }
    BuildingAnimator* Animator() const override { return animator.Get(); }
    ProductionPile* Pile() const { return pile.Get(); }
    HexGrid* Grid() const { return grid.Get(); }
    DayNightCycle* Cycle() const { return cycle.Get(); }
    std::shared_ptr<Material> EffectMaterial() const { return dustMaterial; }
    const std::vector<Handle<MeshRenderer>>& Renderers() const { return renderers; }
    float ProductionTimer() const { return timer; }
    int OutputPerCycle() const { return outputPerCycle; }
    int Level() const { return level; }
    BuildingWorker* Worker() const { return worker; }
    bool Demolished() const { return demolished; }

    /// Lit and alive; a building without health counts as alive.
    bool IsWorking() const override;
    bool IsDead() const override;
    float NightBlend() const override;
    std::optional<bool> TileLit() const override;
    float Progress01() const override;
    ResourceType Output() const override;
    std::shared_ptr<Material> DustMaterial() const override { return dustMaterial; }

    /// The worker while it counts: none without one, and none at night unless it works the night shift.
    BuildingWorker* ActiveWorker() const;
    float WorkSpeed() const;
    float LevelOutputMultiplier() const;
    /// What one production cycle pays now; 0 for a non-producer, otherwise at least 1.
    int EffectiveOutput() const;
    /// Seconds until the next payout at the current speed; 0 for a non-producer.
    float SecondsToNext() const;
    /// Beds this building adds, with the neighbouring houses' bonus while it stands alive on a tile.
    int Housing() const;
    bool IsUpgrading() const override { return upgradeDuration > 0; }
    float UpgradeProgress01() const override;
    float UpgradeSecondsLeft() const;

    /// Starts the timed upgrade (at least ShortestUpgrade seconds); production pauses until it completes,
    /// then the level rises and onDone runs once.
    void StartUpgrade(float duration, std::function<void()> onDone);
    /// A checkpoint's level (at least 1) and production progress (clamped to the interval).
    void RestoreLevel(int restoredLevel, float productionProgress);
    /// Only the survivor manager calls this, so both ends of the job link stay consistent.
    void SetWorker(BuildingWorker* survivor) { worker = survivor; }
    /// Ignored without a grid or when dead; 0 or less removes the light.
    void SetLightRadius(int radius);
    /// Half of each base cost entry, integer division, entries below 2 left out. Tower price growth is
    /// never refunded.
    std::vector<ResourceAmount> DemolishRefund() const;
    /// The player's demolition: refunds into the bank (when given) and kills the building. Ignored when
    /// dead or without health, so a building is refunded once.
    void Demolish(ResourceBank* refundTo);
    /// What the rest of a skipped day would have paid, advancing the production timer; 0 when the
    /// building does not produce now (non-producer, upgrading, dark or dead).
    int SkipDayOutput(float seconds);
    /// Pays SkipDayOutput into the bank, without texts or effects.
    void CompensateDay(float seconds);

    ~Building() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Produce(float dt);
    void Payout();
    void AdvanceUpgrade(float dt);
    void CompleteUpgrade();
    void Die();
    void Unlist();
    void Text(Vec3 position, std::string text, Color color, float scale) const;
    Vec3 Top() const;

    const BuildingDefinition* definition = nullptr;
    Handle<HexTile> tile;
    Handle<HexGrid> grid;
    Handle<ResourceBank> bank;
    Handle<DayNightCycle> cycle;
    Handle<FloatingText> floatingText;
    Handle<Health> health;
    Handle<BuildingAnimator> animator;
    Handle<ProductionPile> pile;
    std::shared_ptr<Material> dustMaterial;
    std::vector<Handle<MeshRenderer>> renderers;
    Handle<SceneObject> ambientFx;
    BuildingWorker* worker = nullptr;
    int outputPerCycle = 0;
    int level = 1;
    float timer = 0;
    float upgradeT = 0;
    float upgradeDuration = 0;
    std::function<void()> upgradeDone;
    bool demolished = false;

    static inline std::vector<Building*> active;
};
