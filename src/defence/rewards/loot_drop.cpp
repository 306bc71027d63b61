/*
 * Carries one piece of loot from the point of the kill to its payout. Spawn rolls the contents of
 * common and rare drops at once, and Setup builds the body, beam and light. OnUpdate then runs a
 * phase machine: Pop and Idle for each drop, then Fly for coins and gems, which pay on arrival, or
 * Open and Fade for a legendary chest, which rolls its prize when it starts to open and pays when
 * the wheel stops. The timer t restarts at each change of phase, and the live list lets Spawn
 * limit how many drops exist together.
 */
#include "defence/rewards/loot_drop.h"

#include "defence/rewards/loot.h"
#include "defence/rewards/loot_trinket.h"
#include "defence/rewards/reward_links.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "island/input/pointer_input.h"
#include "island/run/resource_bank.h"
#include "island/run/resource_info.h"
#include "island/terrain/hex_grid.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/models/chest_model.h"
#include "presentation/models/model_kit.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/kit/floating_text.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec3 Up{0, 1, 0};

constexpr float LandNear = 0.4f;
constexpr float LandFar = 1.1f;
constexpr float ChestLandFar = 0.6f;
// More than IdleBob, so a bobbing gem stays between 0.19 and 0.31 above the ground height.
constexpr float RestHeight = 0.25f;
constexpr float PopArc = 1.1f;
constexpr float PopSpin = 720;
constexpr float IdleBob = 0.06f;
constexpr float IdleBobSpeed = 4;
constexpr float IdleSpin = 160;

constexpr float CommonGem = 0.17f;
constexpr float RareGem = 0.26f;
// Multiplies the gem size, and ModelGemDrop then lowers the model by a share of that size: a rare
// gem of 0.26 is scaled by 0.351 and set 0.156 down.
constexpr float ModelGemScale = 1.35f;
constexpr float ModelGemDrop = 0.6f;
constexpr float RareGemRoll = 12;
constexpr float WhiteShare = 0.25f;

constexpr float ChestBeamHeight = 3.2f;
constexpr float ChestBeamWidth = 0.32f;
constexpr float CommonBeamHeight = 0.7f;
constexpr float CommonBeamWidth = 0.1f;
constexpr float RareBeamHeight = 1.6f;
constexpr float RareBeamWidth = 0.18f;
constexpr float BeamAlpha = 0.75f;

constexpr float LightHeight = 0.5f;
constexpr float RareLightRange = 2.2f;
constexpr float ChestLightRange = 4;
constexpr float RareLightIntensity = 1.5f;
constexpr float ChestLightIntensity = 3;
constexpr float ChestArrivalVolume = 0.45f;

constexpr float ChestWidth = 0.62f;
constexpr Color ChestWood{0.62f, 0.38f, 0.22f, 1};
constexpr Color ChestTrim{1, 0.82f, 0.4f, 1};
constexpr Color ChestTrimGlow{0.8f, 0.56f, 0.2f, 0.8f};
constexpr float ChestOutline = 2.6f;

constexpr float RingRadius = 0.6f;
constexpr float ChestRingRadius = 1.4f;
constexpr float RingAlpha = 0.9f;
constexpr float RingTime = 0.35f;
constexpr float RingWidth = 0.06f;
constexpr float ChestRingWidth = 0.14f;
constexpr float LandGlowHeight = 0.2f;
constexpr float LandGlow = 0.7f;
constexpr float ChestLandGlow = 1.8f;
constexpr float LandGlowTime = 0.25f;
constexpr float GlowIntensity = 2.5f;
constexpr float LandVolume = 0.2f;
constexpr float LandPitch = 0.1f;
constexpr int ChestLandSparks = 18;
constexpr float ChestSparkHeight = 0.3f;
constexpr float ChestLandShake = 0.1f;
constexpr float ChestLandVolume = 0.6f;

constexpr float TapStar = 0.8f;
constexpr float TapStarTime = 0.15f;
constexpr float TapStarIntensity = 3;
constexpr float TapAim = 0.2f;

constexpr float FlyUp = 3.2f;
constexpr float FlyUpWithout = 3;
constexpr float FlyArc = 2;
constexpr float FlyShrink = 0.5f;
constexpr float PaidGlow = 0.7f;
constexpr float RarePaidGlow = 1.2f;
constexpr float PaidGlowTime = 0.2f;

constexpr float OpenBlastHeight = 0.5f;
constexpr float OpenBlast = 0.9f;
constexpr float OpenStar = 3;
constexpr float OpenStarTime = 0.3f;
constexpr float OpenStarIntensity = 4;
constexpr float OpenVolume = 0.5f;
constexpr float LidOpen = -110;
constexpr float LidTime = 0.35f;
constexpr float LidOvershoot = 1.6f;
constexpr float SpinEase = 0.45f;
constexpr float TickVolume = 0.12f;
constexpr float TickPitch = 0.1f;
constexpr float SpinSparkChance = 0.4f;
constexpr float SpinSparkHeight = 0.45f;

// Multipliers 5 and 10 count as big, which is 7 in 100 by the weights in Loot.
constexpr int BigMultiplier = 5;
constexpr float PrizeHeight = 0.6f;
constexpr float PrizeBlast = 1;
constexpr float BigPrizeBlast = 1.6f;
constexpr float PrizeLight = 5;
constexpr float PrizeLightRange = 6;
constexpr float BigPrizeLight = 8;
constexpr float BigPrizeLightRange = 9;
constexpr float PrizeLightTime = 0.6f;
constexpr float PrizeShake = 0.15f;
constexpr float BigPrizeShake = 0.3f;
constexpr float BigPrizeHitStop = 0.08f;
constexpr float PrizeShout = 1.35f;
constexpr float BigPrizeShout = 1.7f;
constexpr float PrizeVolume = 0.7f;

constexpr float LabelHeight = 1.1f;
constexpr float LabelHalfWidth = 150;
constexpr float LabelHalfHeight = 40;
constexpr float LabelSize = 26;
constexpr float BigLabelSize = 34;
constexpr float LabelPop = 0.5f;
constexpr float LabelPopTime = 0.2f;
constexpr float LabelFadeSpeed = 2;
// A floor for the divisor in OnGui, so a scale of zero cannot cause a division by zero.
constexpr float MinPixelsPerUnit = 0.01f;

constexpr float TextHeight = 0.5f;
constexpr Color TextColor{1, 0.92f, 0.65f, 1};
constexpr float TextScale = 0.9f;
constexpr float PickupVolume = 0.3f;
constexpr float PickupPitch = 0.1f;

Handle<FloatingText> floatingText;

FloatingText* Spawner() {
    // The handle caches the search and is filled again once it is empty. The result can still be
    // null when the world has no spawner.
    if (!floatingText) floatingText = World::FindFirst<FloatingText>();
    return floatingText.Get();
}

ResourceBank* Bank() {
    const RewardLinks& links = RewardLinks::Current();
    return links.bank ? links.bank() : nullptr;
}

Color Whiter(Color c) {
    // Moves each channel a quarter of the way to 1, so 0.2 becomes 0.4, and keeps the alpha.
    return Color(c.r + WhiteShare * (1 - c.r), c.g + WhiteShare * (1 - c.g), c.b + WhiteShare * (1 - c.b), c.a);
}

Color WithAlpha(Color c, float a) {
    return Color(c.r, c.g, c.b, a);
}

// A cube of the chest's own primitives, tinted by its renderer so the one material serves every part.
SceneObject& Part(SceneObject& parent, const char* name, Vec3 position, Vec3 size, Color color, bool trim) {
    SceneObject& part = Primitives::CreateObject(Primitives::Shape::Cube, name, &parent);
    part.SetLocalPosition(position);
    part.SetLocalScale(size);
    MeshRenderer* renderer = part.GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(trim ? ModelKit::Glowing(color, ChestTrimGlow) : ModelKit::Lit(color));
    renderer->SetFloat("_OutlineWidth", ChestOutline);
    return part;
}

}  // namespace

// Returns null when the reward was paid on the spot and no object was made, so callers must not
// count on getting a drop.
LootDrop* LootDrop::Spawn(LootRarity rarity, Vec3 point, float delay) {
    std::vector<ResourceAmount> reward;
    if (rarity == LootRarity::Common) reward = Loot::RollCommon();
    if (rarity == LootRarity::Rare) reward = Loot::RollRare();
    // A chest's reward is still empty here, so chests are spawned even at the limit. Coins and
    // gems over the limit are paid at once without text, so the player loses nothing.
    if (Alive() >= MaxAlive && !reward.empty()) {
        Grant(reward, point, false);
        return nullptr;
    }
    // The rarity's numeric value indexes the name table, so the two must keep the same order.
    SceneObject& object =
        World::CreateObject(fmt::format("Loot_{}", LootRarityNames[static_cast<std::size_t>(rarity)]));
    LootDrop& drop = object.AddComponent<LootDrop>();
    // Has to follow directly: until Setup runs, the component has no body, no landing point and no
    // place in the live list.
    drop.Setup(rarity, point, std::move(reward), delay);
    return &drop;
}

void LootDrop::Grant(const std::vector<ResourceAmount>& reward, Vec3 point, bool showText) {
    if (reward.empty()) return;
    ResourceBank* bank = Bank();
    std::string text;
    // The text is built whether or not there is a bank, with two spaces between entries.
    for (const ResourceAmount& entry : reward) {
        if (bank != nullptr) bank->Add(entry.type, entry.amount);
        if (!text.empty()) text += "  ";
        text += fmt::format("+{} {}", entry.amount, ResourceInfo::Name(entry.type));
    }
    if (showText)
        if (FloatingText* spawner = Spawner()) spawner->Spawn(point + Up * TextHeight, text, TextColor, TextScale);
    Sfx::Play(SfxId::Pickup, PickupVolume, PickupPitch);
}

// The live list holds plain pointers, so a drop has to leave it before its memory goes. The flag
// skips the search for a component that was not set up.
void LootDrop::OnDestroy() {
    if (!listed) return;
    listed = false;
    std::erase(live, this);
}

void LootDrop::Setup(LootRarity r, Vec3 point, std::vector<ResourceAmount> rewardList, float startDelay) {
    live.push_back(this);
    listed = true;
    rarity = r;
    reward = std::move(rewardList);
    delay = startDelay;
    const bool chest = rarity == LootRarity::Legendary;
    color = Loot::ColorOf(rarity);
    // A coin takes the colour of the resource it holds, lightened, in place of the common colour,
    // so it can be told apart before it is collected.
    if (rarity == LootRarity::Common && !reward.empty()) color = Whiter(UiSkin::ResourceColor(reward.front().type));

    from = point;
    const float angle = Random::Range(0.0f, 2 * Math::Pi);
    const float distance = Random::Range(LandNear, chest ? ChestLandFar : LandFar);
    land = point + Vec3(std::cos(angle), 0, std::sin(angle)) * distance;
    const HexGrid* grid = HexGrid::Current();
    // Without a grid the ground counts as height 0. A chest stands on the ground, while coins and
    // gems float at RestHeight.
    land.y = (grid != nullptr ? grid->GroundHeightAt(land) : 0.0f) + (chest ? 0.0f : RestHeight);
    Owner().SetPosition(point);

    if (chest) {
        BuildChest();
        BuildBeam(ChestBeamHeight, ChestBeamWidth);
    } else {
        const bool rare = rarity == LootRarity::Rare;
        BuildGem(rare ? RareGem : CommonGem);
        BuildBeam(rare ? RareBeamHeight : CommonBeamHeight, rare ? RareBeamWidth : CommonBeamWidth);
        // A common coin stops here, without light or arrival sound. Rare drops and chests get the
        // light unless the quality tier is Low, so glowLight may stay empty.
        if (!rare) return;
    }
    if (GraphicsQuality::Current() != QualityTier::Low) {
        SceneObject& lightObject = Owner().CreateChild("LootLight");
        lightObject.SetLocalPosition(Up * LightHeight);
        Light& light = lightObject.AddComponent<Light>(Light::Type::Point);
        light.color = color;
        light.range = chest ? ChestLightRange : RareLightRange;
        light.intensity = chest ? ChestLightIntensity : RareLightIntensity;
        light.castShadows = false;
        glowLight = &light;
    }
    if (chest) Sfx::Play(SfxId::WaveStart, ChestArrivalVolume, 0);
}

void LootDrop::BuildGem(float size) {
    const bool rare = rarity == LootRarity::Rare;
    // Held until the end of the function because model points into the catalogue.
    const std::shared_ptr<const HarborModelCatalog> catalog = HarborModelCatalog::Current();
    const HarborModel* model = nullptr;
    if (catalog) model = rare ? &catalog->gem : &catalog->coin;
    // Without an imported model the code-built coin and gem stand in, placed as an imported one would be.
    SceneObject& copy = model != nullptr && *model ? model->Instantiate(Owner())
                        : rare                     ? LootTrinket::Gem(Owner())
                                                   : LootTrinket::Coin(Owner());
    copy.SetLocalScale(Vec3(ModelGemScale * size));
    copy.SetLocalPosition(Vec3(0, -ModelGemDrop * size, 0));
    if (rare) copy.SetLocalEuler(Vec3(0, 0, RareGemRoll));
    std::vector<MeshRenderer*> renderers;
    copy.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers) renderer->castShadows = false;
    // Only the rare gem gets a bodyRenderer, so Pulse leaves coins alone.
    if (rare && !renderers.empty()) bodyRenderer = renderers.front();
    body = &copy;
    modelBody = true;
}

void LootDrop::BuildChest() {
    SceneObject& chest = Owner().CreateChild("Chest");
    body = &chest;
    // A null pivot means no model could be built, and the chest is then put together from cubes
    // below. Both ways must set lid, which Open turns.
    if (SceneObject* pivot = ChestModel::TryBuild(chest, ChestWidth)) {
        lid = pivot;
        modelBody = true;
        return;
    }
    // Centred at half its height of 0.34, so the bottom sits at 0, on the ground the chest stands
    // on.
    SceneObject& box = Part(chest, "Body", {0, 0.17f, 0}, {0.52f, 0.34f, 0.36f}, ChestWood, false);
    bodyRenderer = box.GetComponent<MeshRenderer>();
    // Wider and deeper than the box by 0.02 on each side, so its faces do not coincide with the
    // wood and flicker.
    Part(chest, "Band", {0, 0.17f, 0}, {0.56f, 0.07f, 0.4f}, ChestTrim, true);
    SceneObject& pivot = chest.CreateChild("LidPivot");
    // The hinge lies on the top back edge of the box: height 0.34, and half the depth of 0.36 to
    // the rear. The lid is shifted forward by the same 0.18, so turning the pivot swings it from
    // that edge.
    pivot.SetLocalPosition({0, 0.34f, -0.18f});
    Part(pivot, "Lid", {0, 0.07f, 0.18f}, {0.54f, 0.14f, 0.38f}, ChestWood, false);
    Part(pivot, "Clasp", {0, 0.07f, 0.37f}, {0.12f, 0.12f, 0.04f}, ChestTrim, true);
    lid = &pivot;
}

void LootDrop::BuildBeam(float height, float width) {
    std::shared_ptr<Material> material = FxKit::LineMaterial();
    // Without a line material there is no beam; Pop checks the handle before showing it.
    if (!material) return;
    SceneObject& object = Owner().CreateChild("Beam");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.material = std::move(material);
    // Points in local space let the beam move and shrink with its owner.
    line.useWorldSpace = false;
    line.alignment = LineRenderer::Alignment::View;
    line.SetPositions({Vec3(0), Up * height});
    line.SetWidth(width);
    line.SetColors(WithAlpha(color, BeamAlpha), WithAlpha(color, 0));
    // Hidden during the flight out; Pop turns it on at landing.
    object.SetActive(false);
    beam = &line;
}

// The faces are only a show: the real multiplier was rolled before the spin and replaces whatever
// face is up when it ends. A shownFace of 7 wraps to index 2, which shows 3.
int LootDrop::WheelValue() const {
    if (phase == Phase::Open && spinT < SpinTime)
        return Loot::MultiplierFaces[static_cast<std::size_t>(shownFace) % Loot::MultiplierFaces.size()];
    return multiplier;
}

void LootDrop::OnUpdate() {
    const float dt = Time::Delta();
    // The waiting frames, including the one that uses up the delay, do not advance t, so a
    // staggered drop still plays its pop from the start.
    if (delay > 0) {
        delay -= dt;
        return;
    }
    t += dt;
    switch (phase) {
    case Phase::Pop: Pop(); break;
    case Phase::Idle: Idle(dt); break;
    case Phase::Fly: Fly(); break;
    case Phase::Open: Open(dt); break;
    case Phase::Fade: Fade(); break;
    }
    // Fly and Fade may have destroyed the owner in this same frame.
    if (!IsDestroying()) Pulse();
}

void LootDrop::Pulse() {
    MeshRenderer* renderer = bodyRenderer.Get();
    if (renderer == nullptr || rarity == LootRarity::Legendary) return;
    const float now = Time::Now();
    if (modelBody) {
        renderer->SetColor("_BaseColor", color);
        // The glow swings between 0.1 and 0.4 of the colour. It follows the global time rather
        // than t, so gems pulse in step and do not jump at a change of phase.
        renderer->SetColor("_EmissionColor", color * (0.25f + 0.15f * std::sin(6 * now)));
        return;
    }
    Color glow = color * (2.2f + 0.6f * std::sin(8 * now));
    glow.a = 1;
    renderer->SetColor("_BaseColor", glow);
}

void LootDrop::Pop() {
    const bool chest = rarity == LootRarity::Legendary;
    const float a = Math::Clamp01(t / PopTime);
    // A straight line to the landing point plus a sine arc that is zero at both ends and lifts the
    // drop by 1.1 halfway.
    Owner().SetPosition(from + (land - from) * a + Up * (PopArc * std::sin(Math::Pi * a)));
    // The turn is multiplied from the left, so the body spins about the world's vertical even when
    // the gem is tilted.
    if (SceneObject* b = body.Get()) b->SetRotation(Math::AngleAxis(PopSpin * Time::Delta(), Up) * b->Rotation());
    if (a < 1) return;
    phase = Phase::Idle;
    t = 0;
    if (LineRenderer* line = beam.Get()) line->Owner().SetActive(true);
    ImpactFx::Ring(land, chest ? ChestRingRadius : RingRadius, WithAlpha(color, RingAlpha), RingTime,
                   chest ? ChestRingWidth : RingWidth);
    FxKit::Glow(land + Up * LandGlowHeight, chest ? ChestLandGlow : LandGlow, color, LandGlowTime, GlowIntensity);
    if (!chest) {
        Sfx::Play(SfxId::Pickup, LandVolume, LandPitch);
        return;
    }
    FxKit::Sparks(land + Up * ChestSparkHeight, ChestLandSparks, color, 5, 0.06f, 0.5f, Up, 0.6f, 1.2f);
    CameraShake::Add(ChestLandShake);
    Sfx::Play(SfxId::Build, ChestLandVolume, 0);
}

// The tap is only read, not used up, so one tap collects each waiting drop within reach.
bool LootDrop::TappedNear() const {
    if (!PointerInput::TouchMode || !PointerInput::Tapped) return false;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return false;
    const Vec3 screen = camera->WorldToScreenPoint(Owner().Position() + Up * TapAim);
    // A point behind the camera would still project to screen coordinates and could match a tap.
    if (screen.z <= 0) return false;
    // The reach grows with the HUD scale; the squares are compared below to avoid a root.
    const float reach = TapReach * GameHUD::UiScale();
    const Vec2 d = Vec2(screen.x, screen.y) - PointerInput::Position;
    return d.x * d.x + d.y * d.y <= reach * reach;
}

void LootDrop::Idle(float dt) {
    idleTime += dt;
    const bool tapped = TappedNear();
    if (rarity == LootRarity::Legendary) {
        Owner().SetPosition(land);
        // A tap only hastens the opening; after ChestIdle the chest opens by itself.
        if (tapped || idleTime > ChestIdle) StartOpening();
        return;
    }
    // Measured from land each frame, so the bobbing does not add up to a drift.
    Owner().SetPosition(land + Up * (IdleBob * std::sin(IdleBobSpeed * idleTime)));
    if (SceneObject* b = body.Get()) b->SetRotation(Math::AngleAxis(IdleSpin * dt, Up) * b->Rotation());
    const float wait = rarity == LootRarity::Rare ? RareIdle : CommonIdle;
    if (!tapped && idleTime <= wait) return;
    phase = Phase::Fly;
    t = 0;
    // Taken after the bob was applied, so the flight begins exactly where the gem is seen.
    flyStart = Owner().Position();
    if (tapped) FxKit::Star(flyStart, TapStar, color, TapStarTime, TapStarIntensity);
}

// Fly asks for this each frame, so the path follows a beacon that moves. Without a beacon the gem
// rises 3 above its start and is paid there.
Vec3 LootDrop::Target() const {
    const RewardLinks& links = RewardLinks::Current();
    const std::optional<Vec3> beacon = links.beaconPosition ? links.beaconPosition() : std::nullopt;
    return beacon ? *beacon + Up * FlyUp : flyStart + Up * FlyUpWithout;
}

void LootDrop::Fly() {
    const Vec3 target = Target();
    // Squaring the time share makes the flight speed up: halfway through the time only a quarter
    // of the curve is covered.
    const float u = Math::Clamp01(t / FlyTime) * Math::Clamp01(t / FlyTime);
    const Vec3 control = (flyStart + target) * 0.5f + Up * FlyArc;
    const float v = 1 - u;
    // A quadratic Bezier curve whose three weights add up to 1. The control point lies 2 above the
    // midpoint and has weight 0.5 at u = 0.5, so the path rises about 1 above the straight line.
    Owner().SetPosition(flyStart * (v * v) + control * (2 * v * u) + target * (u * u));
    Owner().SetLocalScale(Vec3(1 - FlyShrink * std::min(u, 1.0f)));
    if (t < FlyTime) return;
    const bool rare = rarity == LootRarity::Rare;
    // The reward is paid only on arrival. A drop destroyed earlier pays nothing, since OnDestroy
    // merely takes it off the list.
    Grant(reward, target, rare);
    FxKit::Glow(target, rare ? RarePaidGlow : PaidGlow, color, PaidGlowTime, GlowIntensity);
    World::Destroy(Owner());
}

void LootDrop::StartOpening() {
    t = 0;
    phase = Phase::Open;
    // Prize and multiplier are both fixed before the wheel turns, prize first. Swapping the two
    // would change which random draw feeds which roll.
    prize = Loot::RollPrize();
    multiplier = Loot::RollMultiplier();
    spinT = 0;
    shownFace = 0;
    const Vec3 top = Owner().Position() + Up * OpenBlastHeight;
    FxKit::Blast(top, OpenBlast, Loot::LegendaryColor, false);
    FxKit::Star(top, OpenStar, Color(1), OpenStarTime, OpenStarIntensity);
    Sfx::Play(SfxId::Flash, OpenVolume, 0);
}

void LootDrop::Open(float dt) {
    // The lid runs on t and the wheel on spinT, both started at zero by StartOpening. The easing
    // carries the lid a little past LidOpen before it settles.
    if (SceneObject* hinge = lid.Get())
        hinge->SetLocalEuler(Vec3(LidOpen * UiAnim::OutBack(Math::Clamp01(t / LidTime), LidOvershoot), 0, 0));
    spinT += dt;
    if (spinT < SpinTime) {
        const int face = static_cast<int>(std::floor(std::pow(spinT / SpinTime, SpinEase) * SpinFaces));
        // One tick per visible change; a slow frame that skips several faces still plays a single
        // sound.
        if (face != shownFace) {
            shownFace = face;
            Sfx::Play(SfxId::Hit, TickVolume, TickPitch);
        }
        if (Random::Value() < SpinSparkChance)
            FxKit::Sparks(Owner().Position() + Up * SpinSparkHeight, 1, Loot::LegendaryColor, 3, 0.05f, 0.5f, Up, 0.5f,
                          0.5f);
        return;
    }
    // An empty prizeText means the chest has not been paid. GrantChest fills it, which keeps the
    // prize from being granted twice.
    if (!prizeText) GrantChest();
}

void LootDrop::GrantChest() {
    const bool big = multiplier >= BigMultiplier;
    // Must come before the shout, which shows this text as its second line.
    prizeText = Loot::GrantPrize(prize, multiplier, Owner().Position());
    const Vec3 top = Owner().Position() + Up * PrizeHeight;
    FxKit::Blast(top, big ? BigPrizeBlast : PrizeBlast, Loot::LegendaryColor, false);
    FxKit::Light(top, Loot::LegendaryColor, big ? BigPrizeLight : PrizeLight,
                 big ? BigPrizeLightRange : PrizeLightRange, PrizeLightTime);
    CameraShake::Add(big ? BigPrizeShake : PrizeShake);
    if (big) HitStop::Request(BigPrizeHitStop);
    const std::string name(Loot::PrizeName(prize));
    // A multiplier of 1 is left out, so the shout is then the bare prize name.
    GameHUD::Shout(multiplier < 2 ? name : fmt::format("{} ×{}！", name, multiplier),
                   big ? Loot::HotColor : Loot::LegendaryColor, big ? BigPrizeShout : PrizeShout, *prizeText);
    Sfx::Play(SfxId::Crit, PrizeVolume, 0);
    // Fade and the label's pop both measure from this moment.
    t = 0;
    phase = Phase::Fade;
}

void LootDrop::Fade() {
    // Negative until FadeDelay has passed, and clamped to 0, so the chest first stays at full
    // size.
    const float a = Math::Clamp01((t - FadeDelay) / FadeTime);
    // The cubic starts slowly: at a = 0.5 the chest is still at 0.875 of its size, while the light
    // is already at half.
    Owner().SetLocalScale(Vec3(1 - UiAnim::InCubic(a)));
    if (Light* light = glowLight.Get()) light->intensity = ChestLightIntensity * (1 - a);
    if (a >= 1) World::Destroy(Owner());
}

void LootDrop::OnGui() {
    // Set in the layout pass, ahead of the exits below, so the depth is in place before the paint
    // pass.
    if (Gui::CurrentPass() == GuiPass::Layout) Gui::SetDepth(LabelDepth);
    if (Gui::CurrentPass() != GuiPass::Paint || rarity != LootRarity::Legendary) return;
    if (phase != Phase::Open && phase != Phase::Fade) return;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const Vec3 screen = camera->WorldToScreenPoint(Owner().Position() + Up * LabelHeight);
    if (screen.z <= 0) return;
    UiSkin::Ensure();
    const bool fading = phase == Phase::Fade;
    // Held back until the wheel has stopped, so the larger, hotter label does not give the result
    // away during the spin.
    const bool big = fading && multiplier >= BigMultiplier;
    const float ppu = std::max(Gui::PixelsPerUnit(), MinPixelsPerUnit);
    // The HUD's scale counts screen pixels; the GUI may count more than one pixel to its unit.
    const float s = GameHUD::UiScale() / ppu;
    // The number jumps to 1.5 times its size when the prize is paid and shrinks back within 0.2:
    // at t = 0.1 it is 1.25.
    const float pop = fading ? 1 + LabelPop * Math::Clamp01(1 - t / LabelPopTime) : 1;

    GuiStyle& style = UiSkin::Big;
    // The style, colour and matrix are shared with the rest of the GUI, so they are saved here and
    // put back after drawing; an early return between the two would leave them changed.
    const float oldSize = style.fontSize;
    const Color oldText = style.normal.textColor;
    const Color oldColor = Gui::color;
    const Mat4 oldMatrix = Gui::matrix;
    // The position below comes straight from screen coordinates, so a transform set earlier must
    // not apply to it.
    Gui::matrix = Mat4(1);
    style.fontSize = static_cast<float>(Numbers::RoundToEven(s * (big ? BigLabelSize : LabelSize) * pop));
    style.normal.textColor = big ? Loot::HotColor : Loot::LegendaryColor;
    // Solid until FadeDelay, then gone after another 0.5, independently of FadeTime.
    Gui::color = Color(1, 1, 1, fading ? 1 - Math::Clamp01((t - FadeDelay) * LabelFadeSpeed) : 1);
    const float x = screen.x / ppu;
    // Screen y grows upwards and GUI y downwards, so it is flipped after conversion to GUI units.
    const float y = Gui::ScreenHeight() - screen.y / ppu;
    UiSkin::ShadowLabel(
        Rect(x - LabelHalfWidth * s, y - LabelHalfHeight * s, 2 * LabelHalfWidth * s, 2 * LabelHalfHeight * s),
        fmt::format("×{}", WheelValue()), style);
    Gui::matrix = oldMatrix;
    Gui::color = oldColor;
    style.fontSize = oldSize;
    style.normal.textColor = oldText;
}
