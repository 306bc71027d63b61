#pragma once

#include "defence/beacon/beacon_beam.h"
#include "defence/beacon/beacon_light_control.h"
#include "defence/beacon/beacon_links.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "island/hex/hex_coord.h"

#include <memory>
#include <string>

class BuildingPlacer;
class Camera;
class DayNightCycle;
class FloatingText;
class Health;
class HexGrid;
class Light;
class Material;
class MeshRenderer;

/// The beacon at the island's centre: the one thing every monster walks to, whose health ending loses the
/// run. It lights the central rings of the island, sweeps its beam over the night (BeaconBeam, steered by
/// hand through BeaconLightControl), fires the flash that pushes, stuns and lights whatever stands around
/// it, rises in level through upgrades, turns relics and talents into its light, health and beam width,
/// repairs itself and every building at dawn, and answers hits with batched numbers, a shake and a hurt
/// pulse for the HUD.
///
/// One per run scene, placed and wired there. Every wired reference may be missing: each step that needs
/// one is skipped without it, and nothing raises an error. A refused flash only returns false.
class CorvaneTower : public Component {
public:
    // Wired by the scene.
    Handle<HexGrid> grid;
    Handle<DayNightCycle> cycle;
    /// The point light around the lamp.
    Handle<Light> glowLight;
    /// The beam's spot light; its outer angle may widen up to MaxBeamAngle through relics.
    Handle<Light> beamLight;
    /// The lamp glass, whose emission follows the night.
    Handle<MeshRenderer> lampRenderer;
    Handle<Health> health;
    Handle<FloatingText> floatingText;
    /// Translucent additive material of the beam cone; also the flash's dust and the impact effects' fallback.
    std::shared_ptr<Material> beamMaterial;
    /// The band of the ring that marks the light point; the effects kit's line material when empty.
    std::shared_ptr<Material> ringMaterial;
    /// Found in the scene on first use when not wired.
    Handle<BuildingPlacer> placer;
    BeaconLinks links;

    // The tower's tuning.
    int lightRadius = 3;
    int radiusPerLevel = 1;
    float healthPerLevel = 50;
    float flashRadius = 9;
    float flashCooldown = 18;
    float flashKnockback = 6;
    float flashStun = 1;
    float flashLitTime = 4;
    bool autoFlash = false;
    /// Monsters within 60 % of flashRadius that fire the automatic flash.
    int autoFlashCrowd = 8;
    /// Share of the maximum healed at each dawn.
    float dawnRepair = 0.15f;
    Color lampColor{1, 0.78f, 0.42f, 1};
    float glowDayIntensity = 0;
    float glowNightIntensity = 8;
    float beamNightIntensity = 40;
    float lampDayEmission = 1.2f;
    float lampNightEmission = 6;

    // The beam's tuning.
    /// Horizontal reach within which the automatic aim locks on.
    float aimRange = 16;
    /// Rate per second of the beam's exponential turn toward its aim.
    float beamTurnSpeed = 4;
    /// Degrees per second of the idle sweep.
    float idleSweepSpeed = 25;
    float focusHoldTime = 0.3f;
    float focusRampTime = 0.8f;
    /// Factor on the beam's angles at full focus.
    float focusNarrow = 0.55f;
    /// Extra damage share on monsters lit at full focus.
    float focusDamageBonus = 0.6f;
    float focusOilPerSecond = 3;
    /// Seconds without light input after which the light point is dropped.
    float manualIdleSeconds = 8;
    /// Monsters within this of the light point pull it toward them, at pointFollowSpeed units a second.
    float pointFollowRadius = 3;
    float pointFollowSpeed = 1.6f;

    static constexpr float MaxBeamAngle = 80;

    /// The run scene's beacon, or null.
    static CorvaneTower* Current() { return current; }
    /// The beacon stands on the island's centre tile.
    static HexCoord Coord() { return HexCoord::Zero; }

    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    /// lightRadius, plus radiusPerLevel for each level above 1, plus the relics' light bonus.
    int EffectiveRadius() const;
    bool FlashReady() const { return flashTimer <= 0; }
    /// 0 just after a flash, 1 when ready (and always when the cooldown is not positive).
    float FlashCharge() const;
    /// Strength of the white screen flash the HUD draws.
    float FlashAlpha() const { return flashAlpha; }
    /// Strength of the hurt vignette the HUD draws.
    float HurtPulse() const { return hurtPulse; }
    /// Extra brightness of lamp and glow after a flash, a level or an absorbed soul.
    float LampBoost() const { return lampBoost; }
    /// The maximum health without level and relic bonuses, which the checkpoint stores. The expedition's
    /// start bonus is part of it.
    float BaseMaxHealth() const;
    /// Where the tower stood before its first frame; the shake offsets around it.
    Vec3 BasePosition() const { return basePosition; }
    /// The beam's angles after relics, before focus narrows them.
    float RelicSpot() const { return relicSpot; }
    float RelicInner() const { return relicInner; }

    // The beam and the light control, for the HUD's focus ring and the tutorial.
    bool HasLightPoint() const;
    Vec3 LightPoint() const { return control.point; }
    float Focus() const { return control.focus; }
    float HoldCharge() const { return control.holdCharge; }
    Vec2 FocusScreen() const { return control.focusScreen; }
    /// 1 while a point is fresh, fading to 0 over the last 2 s before it is dropped; 0 without one.
    float PointFade() const;
    void SetPoint(Vec3 p);
    const BeaconBeam& Beam() const { return beam; }

    /// Fires the flash: false, changing nothing, while charging, while the game is paused, or while a
    /// session exists that is not playing.
    bool TryFlash();
    /// The flash is ready again at once.
    void RefillFlash() { flashTimer = 0; }
    /// A soul orb arrived (it banks its own oil); the lamp brightens.
    void AbsorbSoul(int oil);
    /// The beacon's timed upgrade ended: one level more, one ring more light, healthPerLevel more health.
    void LevelUp();
    /// At a dawn of a run that goes on: heals the beacon by dawnRepair of its maximum (nothing when it is
    /// dead) and every living building by half its maximum.
    void DawnRepair();
    /// A checkpoint's level (at least 1), the share of the flash cooldown still to run (clamped to 0..1)
    /// and the base maximum health (kept when not positive). Comes after the relics and before the
    /// beacon's Health are restored.
    void RestoreRun(int restoredLevel, float charge, float baseHealth);
    /// Lays radius, maximum health and beam angles anew from the level, the relics and the talents.
    void ApplyRelics();
    /// The expedition's start bonus: raises the base maximum health, so relics, levels and a resume build on
    /// it. Before the first frame it waits and joins the base taken then.
    void RaiseBaseMaxHealth(float amount);

    /// The main camera, found when first needed; null without one.
    Camera* MainCamera();

    ~CorvaneTower() override;

private:
    friend class BeaconBeam;
    friend class BeaconLightControl;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void HandleKeys();
    void ApplyRadius();
    float HexSize() const;
    void OnDamaged(float amount);
    void FlushNumbers(float dt);
    void UpdateShake(float dt);
    void UpdateAutoFlash();
    void BeamPass(Light& light, float night);
    void UpdateLamp(float night);
    /// A maximum raised from outside (the expedition's start bonus goes through the Health) joins the base,
    /// so that relics, levels and a resume rebuild it with everything else.
    void TakeOutsideMaximum();
    void Say(Vec3 at, const std::string& text, Color color, float scale) const;

    static inline CorvaneTower* current = nullptr;

    BeaconBeam beam;
    BeaconLightControl control;

    int level = 1;
    float flashTimer = 0;
    float flashAlpha = 0;
    float hurtPulse = 0;
    float lampBoost = 0;
    float pendingHurt = 0;
    float hurtFlushTimer = 0;
    float shakeT = 1;
    float lastHurtTime = -10;
    Vec3 basePosition{0};
    float baseMaxHealth = 0;
    /// Base raised before the first frame, added when the base is taken.
    float earlyBase = 0;
    bool started = false;
    /// The maximum this tower last gave its Health; anything else there came from outside.
    float appliedMax = 0;
    float baseSpotAngle = 0;
    float baseInnerSpotAngle = 0;
    float relicSpot = 0;
    float relicInner = 0;
    Handle<Camera> cam;
    Connection relicsChanged;
};
