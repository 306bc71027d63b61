/*
 * Runs the beacon itself: its health and level, the flash that throws monsters back, and the glow,
 * lamp and spot light. OnStart records the unmodified health and beam angles, and ApplyRelics
 * rebuilds the working values from those bases, so relics and levels can change in any order
 * without compounding. OnUpdate handles keys and timers first, then passes the night blend to the
 * lights; BeamPass lets BeaconLightControl update point and focus before BeaconBeam aims and marks
 * monsters. Cooldown and shake run on game time, while the visual fades and damage numbers run on
 * unscaled time.
 */
#include "defence/beacon/corvane_tower.h"

#include "defence/beacon/lighting_mode.h"
#include "defence/monsters/enemy.h"
#include "defence/relics/relic_inventory.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "island/buildings/building.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/terrain/hex_grid.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/impact_fx.h"
#include "ui/kit/floating_text.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/codex_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Vec3 Up{0, 1, 0};

// The glow light reaches a little past the lit rings, so their edge is soft rather than cut.
constexpr float GlowRangePerRing = 1.75f;
constexpr float GlowRangeExtra = 3;
constexpr float HalfRing = 0.5f;

// The flash: full strength at the tower's foot, this much less at its rim.
constexpr float FlashRimLoss = 0.4f;
constexpr float FlashShake = 0.7f;
constexpr float FlashHitStop = 0.08f;
constexpr float FlashVolume = 0.9f;
constexpr float FlashPitch = 0.02f;
constexpr float FlashDustHeight = 0.3f;
constexpr Color FlashDustColor{1, 0.95f, 0.75f, 0.8f};
constexpr float FlashDustShare = 0.6f;
constexpr int FlashDustCount = 60;
constexpr float FlashDustSpeed = 6;
constexpr Color FlashOuterRing{1, 0.97f, 0.85f, 0.95f};
constexpr float FlashOuterSeconds = 0.55f;
constexpr float FlashOuterWidth = 0.35f;
constexpr float FlashInnerShare = 0.6f;
constexpr Color FlashInnerRing{1, 0.8f, 0.45f, 0.8f};
constexpr float FlashInnerSeconds = 0.4f;
constexpr float FlashInnerWidth = 0.2f;
constexpr float LampLift = 3.3f;
constexpr Color FlashBurstColor{1, 0.95f, 0.8f, 0.9f};
constexpr float FlashBurstSize = 4;
constexpr float FlashBurstSeconds = 0.35f;
constexpr float FlashLampBoost = 3;

// The automatic flash counts the crowd within this share of the flash radius, and fires at a smaller crowd
// while the beacon is being hit.
constexpr float CrowdShare = 0.6f;
constexpr int HurtCrowd = 2;
constexpr float RecentHurtSeconds = 1;

// At these rates a full screen flash is gone in 0.4 s, a lamp boost of 3 in 1 s and a full hurt
// pulse in about 0.67 s.
constexpr float FadeFlashPerSecond = 2.5f;
constexpr float FadeBoostPerSecond = 3;
constexpr float FadeHurtPerSecond = 1.5f;

// Three quick hits fill the pulse: 3 x 0.35 is 1.05, which OnDamaged caps at 1.
constexpr float HurtPulseStep = 0.35f;
constexpr float HurtShake = 0.06f;
constexpr float HurtVolume = 0.5f;
constexpr float HurtPitch = 0.08f;
constexpr float HurtNumberGap = 0.4f;
constexpr float HurtNumberHeight = 4.2f;
constexpr Color HurtNumberColor{1, 0.35f, 0.3f, 1};
constexpr float HurtNumberScale = 0.95f;
constexpr float ShakeSeconds = 0.2f;
constexpr float ShakeReach = 0.05f;

constexpr float SoulBoostStep = 0.25f;
constexpr float SoulBoostMax = 1.5f;
constexpr float SoulVolume = 0.22f;
constexpr float SoulPitch = 0.1f;

constexpr float LevelLampBoost = 3;
constexpr float LevelScreenFlash = 0.35f;
constexpr float LevelRingSpread = 1.7f;
constexpr Color LevelRingColor{1, 0.92f, 0.6f, 0.9f};
constexpr float LevelRingSeconds = 0.9f;
constexpr float LevelRingWidth = 0.3f;
constexpr float LevelBurstSize = 3;
constexpr Color LevelBurstColor{1, 0.95f, 0.8f, 0.9f};
constexpr float LevelBurstSeconds = 0.4f;
constexpr float LevelTextHeight = 4.8f;
constexpr Color LevelTextColor{1, 0.9f, 0.55f, 1};
constexpr float LevelTextScale = 1.5f;
constexpr float LevelVolume = 0.6f;

constexpr float RepairTextHeight = 3.8f;
constexpr float RepairTextScale = 1.2f;
constexpr float BuildingRepairShare = 0.5f;

constexpr float ModeTextHeight = 4.8f;
constexpr Color ModeTextColor{1, 0.9f, 0.6f, 1};

constexpr float NightThreshold = 0.01f;
constexpr float FocusBrightening = 0.6f;
constexpr float LampBoostEmission = 4;
// Half per second, so the point's fade takes up the last two seconds before it is dropped.
constexpr float PointFadeRate = 0.5f;

}  // namespace

CorvaneTower::~CorvaneTower() {
    // Clears the pointer only while it still names this tower; another tower created since may
    // have taken it over.
    if (current == this) current = nullptr;
}

void CorvaneTower::OnCreate() {
    current = this;
}

// Captures the bases that ApplyRelics multiplies and adds to, so the captures must come before
// that call. Captured later, the angles would already hold the relics' widening and each rebuild
// would widen them again.
void CorvaneTower::OnStart() {
    if (beamMaterial) ImpactFx::material = beamMaterial;
    beam.BuildCone(beamLight.Get(), beamMaterial);
    cam = Camera::Main();
    basePosition = Owner().Position();
    if (Health* h = health.Get()) {
        h->Damaged.Connect(*this, [this](float amount) { OnDamaged(amount); });
        // Takes in raises that arrived before the start. With a maximum of 100 and an early raise
        // of 20 the base becomes 120, while appliedMax stays 100 because that is what the Health
        // holds until ApplyRelics writes the new figure.
        baseMaxHealth = h->maxHealth + earlyBase;
        appliedMax = h->maxHealth;
    }
    earlyBase = 0;
    started = true;
    if (Light* light = beamLight.Get()) {
        baseSpotAngle = relicSpot = light->spotAngle;
        baseInnerSpotAngle = relicInner = light->innerSpotAngle;
    }
    if (RelicInventory* relics = RelicInventory::Current())
        relicsChanged = relics->Changed.Connect(*this, [this] { ApplyRelics(); });
    // The whole rebuild rather than the radius alone: the talents' share of the beacon's health then holds
    // from the first frame, whether the run's start came before this or comes after.
    ApplyRelics();
}

void CorvaneTower::OnDestroy() {
    if (current == this) current = nullptr;
    relicsChanged.Disconnect();
    // The grid stores this tower as the key of its light source, so the entry has to go before the
    // tower does.
    if (HexGrid* g = grid.Get()) g->RemoveLightSource(this);
}

// For example a base of 3 with 1 per level, at level 3 and with a relic bonus of 1, gives 3 + 2 +
// 1 = 6 rings.
int CorvaneTower::EffectiveRadius() const {
    return lightRadius + radiusPerLevel * (level - 1) + RelicInventory::LightRadiusBonus();
}

// The timer counts down, so 5 s left of a 20 s cooldown gives 0.75. Without a cooldown the flash
// is fully charged.
float CorvaneTower::FlashCharge() const {
    if (flashCooldown <= 0) return 1;
    return 1 - Math::Clamp01(flashTimer / flashCooldown);
}

// Includes a change made to the Health from outside that TakeOutsideMaximum has not yet taken in,
// so the answer does not depend on when in the frame it is asked.
float CorvaneTower::BaseMaxHealth() const {
    const Health* h = health.Get();
    return h != nullptr ? baseMaxHealth + (h->maxHealth - appliedMax) : baseMaxHealth;
}

bool CorvaneTower::HasLightPoint() const {
    return control.hasPoint && !LightingMode::Auto();
}

// Stays at 1 until two seconds before the point's idle limit and then falls to 0: one second left
// gives 0.5.
float CorvaneTower::PointFade() const {
    if (!control.hasPoint) return 0;
    return Math::Clamp01((manualIdleSeconds - (Time::UnscaledNow() - control.lastLightInput)) * PointFadeRate);
}

// Renews the input time as a tap does, so the idle countdown starts afresh and the point is not
// dropped at once.
void CorvaneTower::SetPoint(Vec3 p) {
    control.point = p;
    control.hasPoint = true;
    control.lastLightInput = Time::UnscaledNow();
}

// Looks the camera up again while the handle is empty; the result is null if there is still no
// main camera.
Camera* CorvaneTower::MainCamera() {
    if (!cam) cam = Camera::Main();
    return cam.Get();
}

float CorvaneTower::HexSize() const {
    const HexGrid* g = grid.Get();
    return g != nullptr ? g->settings.hexSize : 1.0f;
}

// Setting the source again under the same key moves the lit area to the current radius. With hexes
// of size 1 and radius 3 the glow reaches 3.5 x 1.75 + 3 = 9.125.
void CorvaneTower::ApplyRadius() {
    const int radius = EffectiveRadius();
    if (HexGrid* g = grid.Get()) g->SetLightSource(this, Coord(), radius);
    if (Light* glow = glowLight.Get())
        glow->range = HexSize() * (static_cast<float>(radius) + HalfRing) * GlowRangePerRing + GlowRangeExtra;
}

// Treats a difference between the Health's maximum and the last one written here as a raise or cut
// made by other code, and moves it into the base. With appliedMax at 150 and a maximum now at 170,
// a base of 100 becomes 120. The exact comparison works because appliedMax is a plain copy.
void CorvaneTower::TakeOutsideMaximum() {
    const Health* h = health.Get();
    if (h == nullptr || h->maxHealth == appliedMax) return;
    baseMaxHealth += h->maxHealth - appliedMax;
    appliedMax = h->maxHealth;
}

// Outside changes must be taken in first, since SetMax overwrites the maximum and they would
// otherwise be lost. Calling this again with nothing changed gives the same values.
void CorvaneTower::ApplyRelics() {
    TakeOutsideMaximum();
    ApplyRadius();
    if (Health* h = health.Get()) {
        const float maximum =
            baseMaxHealth + RelicInventory::CorvaneHealthBonus() + healthPerLevel * static_cast<float>(level - 1);
        h->SetMax(maximum);
        // Reads back what the Health really holds, so a value adjusted by SetMax is not mistaken
        // for an outside change later.
        appliedMax = h->maxHealth;
    }
    if (Light* light = beamLight.Get()) {
        const float k = RelicInventory::BeamAngleMultiplier();
        // Starts from the base angle each time: a multiplier of 1.2 on 30 degrees gives 36 however
        // often this runs. The inner angle is kept from exceeding the outer one. BeamPass narrows
        // from these two results.
        relicSpot = std::min(k * baseSpotAngle, MaxBeamAngle);
        relicInner = std::min(k * baseInnerSpotAngle, relicSpot);
        light->spotAngle = relicSpot;
        light->innerSpotAngle = relicInner;
    }
}

// OnStart assigns the base afresh, so a raise that comes before it is set aside in earlyBase
// rather than added and then overwritten.
void CorvaneTower::RaiseBaseMaxHealth(float amount) {
    if (!started) {
        earlyBase += amount;
        return;
    }
    baseMaxHealth += amount;
    ApplyRelics();
}

void CorvaneTower::LevelUp() {
    // The level must rise before ApplyRelics, which reads it for both radius and health; the ring
    // and the text below then show the new values.
    ++level;
    ApplyRelics();
    lampBoost = LevelLampBoost;
    // Taking the larger value keeps a level-up from dimming a stronger flash still on the screen.
    flashAlpha = std::max(flashAlpha, LevelScreenFlash);
    const float ring = (static_cast<float>(EffectiveRadius()) + HalfRing) * HexSize() * LevelRingSpread;
    ImpactFx::Ring(basePosition, ring, LevelRingColor, LevelRingSeconds, LevelRingWidth);
    ImpactFx::Flash(basePosition + Up * LampLift, LevelBurstSize, LevelBurstColor, LevelBurstSeconds);
    Say(basePosition + Up * LevelTextHeight, fmt::format("灯塔 Lv{0}  灯光 +{1} 格", level, radiusPerLevel),
        LevelTextColor, LevelTextScale);
    Sfx::Play(SfxId::Flash, LevelVolume, FlashPitch);
}

void CorvaneTower::RestoreRun(int restoredLevel, float charge, float baseHealth) {
    // The saved base replaces whatever this scene's start gave the Health; nothing of that is taken in.
    if (const Health* h = health.Get()) appliedMax = h->maxHealth;
    if (baseHealth > 0) baseMaxHealth = baseHealth;
    level = std::max(1, restoredLevel);
    flashTimer = Math::Clamp01(charge) * flashCooldown;
    ApplyRelics();
}

// Returns false and changes nothing while cooling down, while time is stopped or while the session
// is idle. Both the key and the automatic flash come through here, so these checks cover them
// alike.
bool CorvaneTower::TryFlash() {
    if (flashTimer > 0 || Time::Scale() <= 0) return false;
    if (links.sessionIdle && links.sessionIdle()) return false;
    const Vec3 at = Owner().Position();
    const std::vector<Enemy*> snapshot = Enemy::Active();
    for (Enemy* enemy : snapshot) {
        const Health* h = enemy->GetHealth();
        if (h == nullptr || h->Current() <= 0 || enemy->IsDying()) continue;
        const Vec3 p = enemy->Owner().Position();
        const float d = Math::DistanceXZ(at, p);
        if (d > flashRadius) continue;
        // A radius of 0 would divide by zero, so the share is then set to 1.
        const float share = flashRadius > 0 ? Math::Clamp01(d / flashRadius) : 1.0f;
        // Knockback and stun weaken with distance: halfway out the share is 0.5 and the strength
        // 0.8, at the rim 0.6. The time a monster stays lit is not reduced.
        const float b = 1 - FlashRimLoss * share;
        enemy->Knockback(Vec3(p.x - at.x, 0, p.z - at.z), flashKnockback * b);
        enemy->Stun(flashStun * b);
        enemy->MarkLit(flashLitTime);
    }
    flashAlpha = 1;
    lampBoost = FlashLampBoost;
    flashTimer = flashCooldown;
    CameraShake::Add(FlashShake);
    HitStop::Request(FlashHitStop);
    Sfx::Play(SfxId::Flash, FlashVolume, FlashPitch);
    DustPuff::Spawn(at + Up * FlashDustHeight, beamMaterial, FlashDustColor, FlashDustShare * flashRadius,
                    FlashDustCount, FlashDustSpeed);
    ImpactFx::Ring(at, flashRadius, FlashOuterRing, FlashOuterSeconds, FlashOuterWidth);
    ImpactFx::Ring(at, FlashInnerShare * flashRadius, FlashInnerRing, FlashInnerSeconds, FlashInnerWidth);
    ImpactFx::Flash(at + Up * LampLift, FlashBurstSize, FlashBurstColor, FlashBurstSeconds);
    return true;
}

void CorvaneTower::AbsorbSoul(int /*oil*/) {
    lampBoost = std::min(SoulBoostMax, lampBoost + SoulBoostStep);
    Sfx::Play(SfxId::Pickup, SoulVolume, SoulPitch);
}

void CorvaneTower::DawnRepair() {
    Health* h = health.Get();
    if (h == nullptr) return;
    const float gain = h->Heal(h->maxHealth * dawnRepair);
    // The text shows the amount Heal returned rather than the share asked for, and a gain below 1
    // is not announced.
    if (gain >= 1)
        Say(basePosition + Up * RepairTextHeight, fmt::format("灯塔修复 +{0}", Numbers::RoundToEven(gain)),
            UiSkin::Good, RepairTextScale);
    const std::vector<Building*> buildings = Building::Active();
    for (Building* building : buildings)
        if (Health* bh = building->HealthOf()) bh->Heal(bh->maxHealth * BuildingRepairShare);
}

void CorvaneTower::OnDamaged(float amount) {
    shakeT = 0;
    // Hits are added up here and shown by FlushNumbers, so a crowd striking together makes one
    // number instead of a pile of them.
    pendingHurt += amount;
    lastHurtTime = Time::Now();
    hurtPulse = std::min(1.0f, hurtPulse + HurtPulseStep);
    CameraShake::Add(HurtShake);
    Sfx::Play(SfxId::CorvaneHit, HurtVolume, HurtPitch);
}

// The timer keeps falling while nothing is pending, so the first hit after a quiet spell shows on
// the next flush without a wait. Further hits are gathered for 0.4 s.
void CorvaneTower::FlushNumbers(float dt) {
    hurtFlushTimer -= dt;
    if (pendingHurt <= 0 || hurtFlushTimer > 0) return;
    const Health* h = health.Get();
    const float height = h != nullptr ? h->barHeight : HurtNumberHeight;
    // Rounds up so that a small hit never reads as 0: pending damage of 3.2 and 4.1 shows as 8.
    const int shown = Numbers::Saturate(static_cast<long long>(std::ceil(pendingHurt)));
    Say(basePosition + Up * height, fmt::format("灯塔 -{0}", shown), HurtNumberColor, HurtNumberScale);
    pendingHurt = 0;
    hurtFlushTimer = HurtNumberGap;
}

// A progress of 1 means at rest. The offset is always taken from basePosition rather than the
// current position, so random steps cannot add up to a drift, and the last step puts the tower
// back exactly. At half progress the offset is at most 0.025 on either axis.
void CorvaneTower::UpdateShake(float dt) {
    if (shakeT >= 1 || dt == 0) return;
    shakeT = std::min(1.0f, shakeT + dt / ShakeSeconds);
    if (shakeT < 1) {
        const float reach = ShakeReach * (1 - shakeT);
        const float x = Random::Range(-reach, reach);
        const float z = Random::Range(-reach, reach);
        Owner().SetPosition(basePosition + Vec3(x, 0, z));
    } else {
        Owner().SetPosition(basePosition);
    }
}

void CorvaneTower::UpdateAutoFlash() {
    if (!autoFlash || !FlashReady() || Time::Scale() <= 0) return;
    int crowd = 0;
    for (const Enemy* enemy : Enemy::Active())
        if (Math::DistanceXZ(basePosition, enemy->Owner().Position()) <= CrowdShare * flashRadius) ++crowd;
    // The second condition needs a crowd of at least three and a hit within the last second of
    // game time.
    if (crowd >= autoFlashCrowd || (crowd > HurtCrowd && Time::Now() - lastHurtTime < RecentHurtSeconds)) TryFlash();
}

void CorvaneTower::HandleKeys() {
    // Letters typed into the codex search, or any text field, are the player's words, not commands.
    if (CodexView::IsOpen() || Gui::KeyboardControl() != 0) return;
    if (Input::KeyDown("F")) TryFlash();
    if (Input::KeyDown("M")) {
        LightingMode::SetAuto(!LightingMode::Auto());
        Say(basePosition + Up * ModeTextHeight, LightingMode::Auto() ? "自动照明" : "手动照明：点地面放光点，按住聚光",
            ModeTextColor, 1);
    }
}

// The order matters: the control sets the focus that intensity and angle depend on, Aim turns the
// light before Illuminate tests against it, and the cone is fitted last.
void CorvaneTower::BeamPass(Light& light, float night) {
    light.SetEnabled(night > NightThreshold);
    control.Update(*this, night);
    light.intensity = night * beamNightIntensity * (1 + FocusBrightening * control.focus);
    const float c = Math::Clamp01(control.focus);
    // Runs from 1 without focus to focusNarrow at full focus; with focusNarrow at 0.5, half focus
    // gives 0.75. It scales the stored relic angle, because scaling the light's current angle
    // would shrink it further on each frame.
    const float narrow = 1 + (focusNarrow - 1) * c;
    light.spotAngle = relicSpot * narrow;
    light.innerSpotAngle = std::min(relicInner * narrow, light.spotAngle);
    beam.UpdatePointRing(*this, control, night);
    if (light.Enabled()) {
        beam.Aim(*this, control, light, Time::Delta());
        const DayNightCycle* clock = cycle.Get();
        // The light comes on at a blend of 0.01 but marks monsters only above NightInput, so at
        // dusk the beam is visible before it has an effect.
        if (clock != nullptr && clock->NightBlend() > BeaconLightControl::NightInput)
            beam.Illuminate(*this, control, light);
    }
    // Stands outside the block above so that the cone is also hidden once the light goes off.
    beam.UpdateCone(&light, night);
}

void CorvaneTower::UpdateLamp(float night) {
    MeshRenderer* lamp = lampRenderer.Get();
    if (lamp == nullptr) return;
    // With emissions of 1 by day and 3 by night, a blend of 0.5 and a boost of 1 give 2 + 4 = 6.
    const float k =
        lampDayEmission + (lampNightEmission - lampDayEmission) * Math::Clamp01(night) + LampBoostEmission * lampBoost;
    lamp->SetColor("_EmissionColor", lampColor * k);
}

void CorvaneTower::OnUpdate() {
    // Comes first so that the rest of the frame works with a base that already includes outside
    // changes.
    TakeOutsideMaximum();
    HandleKeys();
    UpdateShake(Time::Delta());
    // Runs on game time, so a pause does not recharge the flash.
    if (flashTimer > 0) flashTimer -= Time::Delta();
    const float u = Time::UnscaledDelta();
    flashAlpha = Math::MoveTowards(flashAlpha, 0, FadeFlashPerSecond * u);
    lampBoost = Math::MoveTowards(lampBoost, 0, FadeBoostPerSecond * u);
    hurtPulse = Math::MoveTowards(hurtPulse, 0, FadeHurtPerSecond * u);
    FlushNumbers(u);
    UpdateAutoFlash();
    const DayNightCycle* clock = cycle.Get();
    // Without a clock the blend is 0, which leaves the beam off and the glow and lamp at their day
    // values plus any boost.
    const float night = clock != nullptr ? clock->NightBlend() : 0.0f;
    if (Light* glow = glowLight.Get())
        glow->intensity =
            (glowDayIntensity + (glowNightIntensity - glowDayIntensity) * Math::Clamp01(night)) * (1 + lampBoost);
    if (Light* light = beamLight.Get()) BeamPass(*light, night);
    UpdateLamp(night);
}

// Messages are dropped quietly when the scene has no floating text.
void CorvaneTower::Say(Vec3 at, const std::string& text, Color color, float scale) const {
    if (FloatingText* texts = floatingText.Get()) texts->Spawn(at, text, color, scale);
}
