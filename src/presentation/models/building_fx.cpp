#include "presentation/models/building_fx.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/run/health.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_status.h"
#include "presentation/models/model_bounds.h"
#include "ui/kit/ui_anim.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr Vec3 Up{0, 1, 0};
constexpr std::string_view LitShader = "Corvane/StylizedLit";
constexpr float Hidden = 10000;

// The copies' look: a hot cut edge and a warm scan band.
constexpr Color RevealEdge{2.2f, 1.6f, 0.7f, 1};
constexpr Color ScanColor{1.6f, 1.25f, 0.6f, 1};

// The footprint and reach a model is measured at, whatever its parts say.
constexpr float MinRadius = 0.35f;
constexpr float MaxRadius = 0.6f;
constexpr float MaxOuter = 1;

// The reveal starts a hair below the base and ends a little above the top, so no sliver stays cut.
constexpr float RevealBelow = 0.02f;
constexpr float RevealAbove = 0.08f;
constexpr float StartRingLift = 0.03f;
constexpr float StartRingShare = 1.6f;
constexpr Color StartRingColor{1, 0.88f, 0.55f, 0.85f};
constexpr float StartRingSeconds = 0.4f;
constexpr float StartRingWidth = 0.08f;
constexpr float CutSparkChance = 0.7f;
constexpr float CutSparkReach = 0.8f;
constexpr Color CutSparkColor{1, 0.8f, 0.4f, 1};
constexpr float CutSparkSpeed = 2.2f;
constexpr float CutSparkSize = 0.04f;
constexpr float CutSparkLife = 0.3f;
constexpr float CutSparkSpread = 0.6f;
constexpr float CutSparkGravity = 1;
constexpr float HammerTick = 0.13f;
constexpr float HammerVolume = 0.12f;
constexpr float HammerPitch = 0.35f;
constexpr float DustChance = 0.5f;
constexpr Color DustColor{0.85f, 0.78f, 0.62f, 0.4f};
constexpr float DustRadius = 0.35f;
constexpr int DustCount = 3;
constexpr float DustSpeed = 1;

constexpr float DonePunch = 0.16f;
constexpr Color DoneColor{1, 0.85f, 0.5f, 1};
constexpr float DoneGlowSize = 1.2f;
constexpr float DoneGlowSeconds = 0.25f;
constexpr float DoneGlowIntensity = 2.5f;
constexpr int DoneSparks = 12;
constexpr float DoneSparkSpeed = 4;
constexpr float DoneSparkSize = 0.05f;
constexpr float DoneSparkLife = 0.45f;
constexpr float DoneSparkSpread = 0.7f;
constexpr float DoneSparkGravity = 1.2f;
constexpr float DoneRingLift = 0.04f;
constexpr float DoneRingShare = 2;
constexpr Color DoneRingColor{1, 0.9f, 0.6f, 0.9f};
constexpr float DoneRingSeconds = 0.45f;
constexpr float DoneRingWidth = 0.12f;
constexpr float DoneVolume = 0.4f;
constexpr float DonePitch = 0.05f;

// The scaffold stands a little outside the model's reach, on the corners of a square around it.
constexpr Color PlankColor{0.86f, 0.72f, 0.5f, 1};
constexpr float PlankOutline = 2.6f;
constexpr float Diagonal = 0.7071f;
constexpr float ScaffoldMargin = 1.08f;
constexpr float PostWidth = 0.07f;
constexpr float LowerRail = 0.38f;
constexpr float UpperRail = 0.74f;
constexpr float RailOverhang = 0.1f;
constexpr float RailHeight = 0.05f;
constexpr float RailDepth = 0.1f;
constexpr float FlatScaffold = 0.01f;
constexpr float ScaffoldRise = 0.35f;
constexpr float ScaffoldOvershoot = 1.6f;
constexpr float ScanFloor = 0.02f;
constexpr float HammerShortest = 0.25f;
constexpr float HammerLongest = 0.5f;
constexpr float HammerLow = 0.2f;
constexpr float HammerHigh = 0.9f;
constexpr int HammerSparks = 5;
constexpr Color HammerColor{1, 0.85f, 0.5f, 1};
constexpr float HammerSparkSpeed = 3;
constexpr float HammerSparkSize = 0.04f;
constexpr float HammerSparkLife = 0.3f;
constexpr float HammerSparkSpread = 0.6f;
constexpr float HammerSparkGravity = 1.5f;
constexpr float HammerStarSize = 0.35f;
constexpr Color HammerStarColor{1, 0.9f, 0.65f, 1};
constexpr float HammerStarSeconds = 0.08f;
constexpr float HammerStarIntensity = 3;
constexpr float HammerBlowVolume = 0.14f;
constexpr float HammerBlowPitch = 0.3f;
constexpr float HammerPunch = 0.025f;

constexpr float LevelPunch = 0.26f;
constexpr Color LevelColor{1, 0.82f, 0.4f, 1};
constexpr float LevelBlastRadius = 0.55f;
constexpr Color LevelLightColor{1, 0.85f, 0.5f, 1};
constexpr float LevelLightIntensity = 4;
constexpr float LevelLightRange = 5;
constexpr float LevelLightSeconds = 0.5f;
constexpr float PillarHeight = 5;
constexpr float PillarSeconds = 0.9f;
constexpr float PillarThinnest = 0.2f;
constexpr float PillarSwell = 0.7f;
constexpr float PillarSwellSpeed = 4;
constexpr Color PillarColor{1, 0.85f, 0.45f, 0.9f};

constexpr float HitLow = 0.3f;
constexpr float HitHigh = 0.8f;
constexpr int HitSparks = 6;
constexpr Color HitSparkColor{0.62f, 0.45f, 0.3f, 1};
constexpr float HitSparkSpeed = 3.5f;
constexpr float HitSparkSize = 0.05f;
constexpr float HitSparkLife = 0.45f;
constexpr float HitSparkSpread = 0.9f;
constexpr float HitSparkGravity = 2.2f;
constexpr float HitGlowSize = 0.5f;
constexpr Color HitGlowColor{1, 0.6f, 0.4f, 1};
constexpr float HitGlowSeconds = 0.1f;
constexpr float HitGlowIntensity = 1.8f;

// Below the first share a building smokes, below the second it smokes faster and sheds embers.
constexpr float SmokeBelow = 0.6f;
constexpr float EmbersBelow = 0.3f;
constexpr float SmokeTop = 0.85f;
constexpr float SmokeSlow = 0.5f;
constexpr float SmokeFast = 0.25f;
constexpr float SmokeScatter = 0.4f;
constexpr Color SmokeColor{0.25f, 0.23f, 0.24f, 0.55f};
constexpr float SmokeSize = 0.45f;
constexpr float SmokeLife = 1.5f;
constexpr float SmokeSpread = 0.05f;
constexpr float EmberEvery = 0.12f;
constexpr float EmberScatter = 0.5f;
constexpr int EmberSparks = 2;
constexpr Color EmberColor{1, 0.55f, 0.2f, 1};
constexpr float EmberSpeed = 1.6f;
constexpr float EmberSize = 0.04f;
constexpr float EmberLife = 0.7f;
constexpr float EmberSpread = 0.4f;
// Embers rise on the heat instead of falling.
constexpr float EmberGravity = -0.3f;
constexpr float EmberGlowChance = 0.35f;
constexpr float EmberGlowSize = 0.45f;
constexpr Color EmberGlowColor{1, 0.5f, 0.15f, 1};
constexpr float EmberGlowSeconds = 0.22f;
constexpr float EmberGlowIntensity = 2.4f;

constexpr float BlastLift = 0.4f;
constexpr float BlastRadius = 0.7f;
constexpr Color BlastColor{1, 0.55f, 0.25f, 1};
constexpr int BlastSmoke = 6;
constexpr Color BlastSmokeColor{0.3f, 0.27f, 0.26f, 0.6f};
constexpr float BlastSmokeSize = 0.9f;
constexpr float BlastSmokeLife = 1.6f;
constexpr float BlastSmokeSpread = 0.4f;
constexpr int BlastSparks = 18;
constexpr Color BlastSparkColor{0.6f, 0.45f, 0.3f, 1};
constexpr float BlastSparkSpeed = 5;
constexpr float BlastSparkSize = 0.07f;
constexpr float BlastSparkLife = 0.7f;
constexpr float BlastSparkSpread = 0.8f;
constexpr float BlastSparkGravity = 2.5f;
constexpr float BlastShake = 0.12f;

/// The lit shader draws the reveal and the scan; another shader only when its material says it takes them.
bool TakesReveal(const Material& material) {
    return material.ShaderName() == LitShader || material.HasProperty(BuildingFx::RevealId);
}

float EaseInOut(float t) {
    if (t < 0.5f) return 2 * t * t;
    const float u = 2 - 2 * t;
    return 1 - u * u / 2;
}

}  // namespace

std::shared_ptr<Material> BuildingFx::ScaffoldMaterial() {
    static const std::shared_ptr<Material> wood = [] {
        auto m = std::make_shared<Material>(std::string(LitShader), "Scaffold");
        m->SetColor("_BaseColor", PlankColor);
        m->SetFloat("_OutlineWidth", PlankOutline);
        return m;
    }();
    return wood;
}

void BuildingFx::Init(BuildingStatus* status, const std::vector<Handle<MeshRenderer>>& parts) {
    if (status == nullptr) return;
    building = status;
    for (const Handle<MeshRenderer>& part : parts)
        if (part) renderers.push_back(part);
    // The animator has just shrunk the model to nothing for its pop-in; measured like that, the scaffold
    // would stand inside the building. The reveal replaces the pop-in anyway, so the model grows back first.
    if (BuildingAnimator* anim = status->Animator()) anim->SkipPop();
    Measure();
    if (Health* health = status->HealthOf()) health->Damaged.Connect(*this, [this](float) { OnHit(); });
    BeginBuild();
}

Vec3 BuildingFx::Position() const {
    return Owner().Position();
}

void BuildingFx::Measure() {
    const Vec3 p = Position();
    baseY = p.y;
    const BuildingStatus* status = building.Get();
    const BuildingAnimator* anim = status != nullptr ? status->Animator() : nullptr;
    height = anim != nullptr ? anim->Height() : 1.0f;
    radius = MinRadius;
    outer = MinRadius;
    for (const Handle<MeshRenderer>& handle : renderers) {
        const MeshRenderer* renderer = handle.Get();
        if (renderer == nullptr) continue;
        const std::optional<Bounds> box = ModelBounds::Of(*renderer);
        if (!box) continue;
        const Vec3 c = box->Center();
        const Vec3 e = box->Extents();
        const float reachX = std::max(std::abs(c.x - e.x - p.x), std::abs(c.x + e.x - p.x));
        const float reachZ = std::max(std::abs(c.z - e.z - p.z), std::abs(c.z + e.z - p.z));
        radius = std::max(radius, std::min(std::max(e.x, e.z), MaxRadius));
        outer = std::max(outer, std::min(std::max(reachX, reachZ), MaxOuter));
    }
}

void BuildingFx::SwapIn(bool cutaway) {
    if (swapped) return;
    swapped = true;
    originals.clear();
    std::map<const Material*, std::shared_ptr<Material>> copies;
    for (const Handle<MeshRenderer>& handle : renderers) {
        MeshRenderer* renderer = handle.Get();
        if (renderer == nullptr) {
            originals.emplace_back();
            continue;
        }
        originals.push_back(renderer->materials);
        std::vector<std::shared_ptr<Material>> swappedIn = renderer->materials;
        for (std::shared_ptr<Material>& slot : swappedIn) {
            if (!slot || !TakesReveal(*slot)) continue;
            std::shared_ptr<Material>& copy = copies[slot.get()];
            if (!copy) {
                copy = std::make_shared<Material>(*slot);
                copy->SetName(slot->Name() + std::string(CopySuffix));
                copy->EnableKeyword(RevealKeyword);
                copy->SetColor("_RevealEdge", RevealEdge);
                copy->SetColor("_ScanColor", ScanColor);
                copy->SetFloat(RevealId, Hidden);
                copy->SetFloat(ScanId, -Hidden);
                if (cutaway) copy->SetFloat("_OutlineWidth", 0);
                temps.push_back(copy);
            }
            slot = copy;
        }
        renderer->materials = std::move(swappedIn);
    }
}

void BuildingFx::SwapOut() {
    if (!swapped) return;
    swapped = false;
    for (std::size_t i = 0; i < renderers.size() && i < originals.size(); ++i)
        if (MeshRenderer* renderer = renderers[i].Get()) renderer->materials = originals[i];
    originals.clear();
    temps.clear();
}

void BuildingFx::SetReveal(float worldY) {
    for (const auto& copy : temps) copy->SetFloat(RevealId, worldY);
}

void BuildingFx::SetScan(float worldY) {
    for (const auto& copy : temps) copy->SetFloat(ScanId, worldY);
}

void BuildingFx::BeginBuild() {
    if (BuildingStatus* status = building.Get())
        if (BuildingAnimator* anim = status->Animator()) anim->SkipPop();
    SwapIn(true);
    buildT = 0;
    SetReveal(baseY - RevealBelow);
    ImpactFx::Ring(Position() + Up * StartRingLift, StartRingShare * radius, StartRingColor, StartRingSeconds,
                   StartRingWidth);
}

void BuildingFx::TickBuild(float dt) {
    buildT += dt / BuildTime;
    const float e = EaseInOut(Math::Clamp01(buildT));
    const float revealY = baseY - RevealBelow + e * (height + RevealAbove);
    SetReveal(revealY);
    const Vec3 p = Position();

    const float sparkRoll = Random::Value();
    if (sparkRoll < CutSparkChance) {
        const float angleDraw = Random::Value();
        const float angle = angleDraw * 2 * Math::Pi;
        const Vec3 at(p.x + std::cos(angle) * CutSparkReach * radius, revealY,
                      p.z + std::sin(angle) * CutSparkReach * radius);
        FxKit::Sparks(at, 1, CutSparkColor, CutSparkSpeed, CutSparkSize, CutSparkLife, Up, CutSparkSpread,
                      CutSparkGravity);
    }

    tick -= dt;
    if (tick <= 0) {
        tick = HammerTick;
        Sfx::Play(SfxId::Hit, HammerVolume, HammerPitch);
        const float dustRoll = Random::Value();
        const BuildingStatus* status = building.Get();
        if (dustRoll < DustChance && status != nullptr)
            DustPuff::Spawn(Vec3(p.x, revealY, p.z), status->DustMaterial(), DustColor, DustRadius, DustCount,
                            DustSpeed);
    }

    if (buildT >= 1) FinishBuild();
}

void BuildingFx::FinishBuild() {
    buildT = -1;
    SwapOut();
    if (BuildingStatus* status = building.Get())
        if (BuildingAnimator* anim = status->Animator()) anim->Punch(DonePunch);
    const Vec3 p = Position();
    const Vec3 top = p + Up * height;
    FxKit::Glow(top, DoneGlowSize, DoneColor, DoneGlowSeconds, DoneGlowIntensity);
    FxKit::Sparks(top, DoneSparks, DoneColor, DoneSparkSpeed, DoneSparkSize, DoneSparkLife, Up, DoneSparkSpread,
                  DoneSparkGravity);
    ImpactFx::Ring(p + Up * DoneRingLift, DoneRingShare * radius, DoneRingColor, DoneRingSeconds, DoneRingWidth);
    Sfx::Play(SfxId::Collect, DoneVolume, DonePitch);
}

void BuildingFx::OnUpdate() {
    const float dt = Time::Delta();
    const BuildingStatus* status = building.Get();
    if (dt <= 0 || status == nullptr) return;

    if (buildT >= 0) TickBuild(dt);

    const bool upgrading = status->IsUpgrading();
    if (upgrading) {
        // An upgrade that begins under the reveal gets no scaffold and no scan, only its end.
        if (!wasUpgrading && buildT < 0) BeginUpgrade();
        if (buildT < 0) TickUpgrade(dt);
    } else if (wasUpgrading) {
        EndUpgrade();
    }
    wasUpgrading = upgrading;

    TickPillar(dt);
    TickDamage(dt);
}

void BuildingFx::BeginUpgrade() {
    SwapIn(false);
    BuildScaffold();
    scaffoldT = 0;
    hammer = 0;
}

void BuildingFx::BuildScaffold() {
    if (SceneObject* old = scaffold.Get()) World::Destroy(*old);
    SceneObject* parent = Owner().Parent();
    // Beside the building rather than under it, so the building's own squash and shake leave it standing.
    SceneObject& frame = parent != nullptr ? parent->CreateChild("Scaffold") : World::CreateObject("Scaffold");
    frame.SetPosition(Position());
    scaffold = &frame;

    const float o = outer * ScaffoldMargin / Diagonal;
    const float h = height * ScaffoldMargin;
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float a = degrees * Math::Deg2Rad;
        Plank(Vec3(o * std::cos(a), h * 0.5f, o * std::sin(a)), Vec3(PostWidth, h, PostWidth), 0);
    }
    for (const float share : {LowerRail, UpperRail}) {
        for (int j = 0; j < 4; ++j) {
            const float b = static_cast<float>(90 * j) * Math::Deg2Rad;
            const float side = Diagonal * o;
            // Each rail runs along its own side of the square.
            Plank(Vec3(side * std::cos(b), share * h, side * std::sin(b)),
                  Vec3(2 * side + RailOverhang, RailHeight, RailDepth), static_cast<float>(90 - 90 * j));
        }
    }
    frame.SetLocalScale(Vec3(1, FlatScaffold, 1));
}

void BuildingFx::Plank(Vec3 position, Vec3 size, float yaw) {
    SceneObject* frame = scaffold.Get();
    if (frame == nullptr) return;
    SceneObject& plank = frame->CreateChild("Plank");
    plank.SetLocalPosition(position);
    plank.SetLocalEuler(Vec3(0, yaw, 0));
    plank.SetLocalScale(size);
    auto& renderer = plank.AddComponent<MeshRenderer>(Primitives::Cube(), ScaffoldMaterial());
    renderer.castShadows = false;
}

void BuildingFx::TickUpgrade(float dt) {
    const BuildingStatus* status = building.Get();
    const float u = status != nullptr ? Math::Clamp01(status->UpgradeProgress01()) : 0.0f;
    SetScan(baseY + height * (ScanFloor + (1 - ScanFloor) * u));
    scaffoldT = std::min(1.0f, scaffoldT + dt / ScaffoldRise);
    if (SceneObject* frame = scaffold.Get())
        frame->SetLocalScale(Vec3(1, UiAnim::OutBack(scaffoldT, ScaffoldOvershoot), 1));

    hammer -= dt;
    if (hammer > 0) return;
    const float wait = Random::Range(HammerShortest, HammerLongest);
    const float angleDraw = Random::Value();
    const float heightDraw = Random::Range(HammerLow, HammerHigh);
    hammer = wait;
    const float angle = angleDraw * 2 * Math::Pi;
    const Vec3 p = Position();
    const Vec3 hit(p.x + std::cos(angle) * radius, p.y + heightDraw * height, p.z + std::sin(angle) * radius);
    const Vec3 dir = Math::Normalize(hit - p);
    FxKit::Sparks(hit, HammerSparks, HammerColor, HammerSparkSpeed, HammerSparkSize, HammerSparkLife, dir,
                  HammerSparkSpread, HammerSparkGravity);
    FxKit::Star(hit, HammerStarSize, HammerStarColor, HammerStarSeconds, HammerStarIntensity);
    Sfx::Play(SfxId::Hit, HammerBlowVolume, HammerBlowPitch);
    if (BuildingStatus* b = building.Get())
        if (BuildingAnimator* anim = b->Animator()) anim->Punch(HammerPunch);
}

void BuildingFx::EndUpgrade() {
    SwapOut();
    if (SceneObject* frame = scaffold.Get()) World::Destroy(*frame);
    scaffold = nullptr;
    if (BuildingStatus* status = building.Get())
        if (BuildingAnimator* anim = status->Animator()) anim->Punch(LevelPunch);
    const Vec3 m = Position() + Up * (0.5f * height);
    FxKit::Blast(m, LevelBlastRadius, LevelColor, false);
    FxKit::Light(m, LevelLightColor, LevelLightIntensity, LevelLightRange, LevelLightSeconds);

    const std::shared_ptr<Material> line = FxKit::LineMaterial();
    if (!line) return;
    LineRenderer* beam = pillar.Get();
    if (beam == nullptr) {
        SceneObject& object = Owner().CreateChild("LevelPillar");
        beam = &object.AddComponent<LineRenderer>();
        beam->material = line;
        beam->useWorldSpace = false;
        beam->alignment = LineRenderer::Alignment::View;
        beam->SetPositions({Vec3(0), Up * PillarHeight});
        pillar = beam;
    }
    beam->SetEnabled(true);
    pillarT = 0;
}

void BuildingFx::TickPillar(float dt) {
    if (pillarT < 0) return;
    pillarT += dt / PillarSeconds;
    LineRenderer* beam = pillar.Get();
    if (pillarT >= 1) {
        pillarT = -1;
        if (beam != nullptr) beam->SetEnabled(false);
        return;
    }
    if (beam == nullptr) return;
    const float t = pillarT;
    beam->widthMultiplier =
        (1 - t) * (PillarThinnest + PillarSwell * UiAnim::OutCubic(std::min(1.0f, PillarSwellSpeed * t)));
    beam->SetColors(Color(PillarColor.r, PillarColor.g, PillarColor.b, PillarColor.a * (1 - t)),
                    Color(PillarColor.r, PillarColor.g, PillarColor.b, 0));
}

void BuildingFx::OnHit() {
    const BuildingStatus* status = building.Get();
    if (status == nullptr || status->IsDead()) return;
    const float lift = Random::Range(HitLow, HitHigh);
    const Vec3 at = Position() + Up * (height * lift);
    FxKit::Sparks(at, HitSparks, HitSparkColor, HitSparkSpeed, HitSparkSize, HitSparkLife, Up, HitSparkSpread,
                  HitSparkGravity);
    FxKit::Glow(at, HitGlowSize, HitGlowColor, HitGlowSeconds, HitGlowIntensity);
}

void BuildingFx::TickDamage(float dt) {
    const BuildingStatus* status = building.Get();
    const Health* health = status != nullptr ? status->HealthOf() : nullptr;
    if (health == nullptr || health->IsDead()) return;
    const float f = health->Fraction();
    if (f >= SmokeBelow) return;
    const Vec3 top = Position() + Up * (SmokeTop * height);

    smoke -= dt;
    if (smoke <= 0) {
        smoke = f < EmbersBelow ? SmokeFast : SmokeSlow;
        const Vec3 scatter = Random::InsideUnitSphere();
        FxKit::Smoke(top + scatter * (SmokeScatter * radius), 1, SmokeColor, SmokeSize, SmokeLife, SmokeSpread);
    }
    if (f >= EmbersBelow) return;
    ember -= dt;
    if (ember > 0) return;
    ember = EmberEvery;
    const Vec3 scatter = Random::InsideUnitSphere();
    const Vec3 point = top + scatter * (EmberScatter * radius);
    FxKit::Sparks(point, EmberSparks, EmberColor, EmberSpeed, EmberSize, EmberLife, Up, EmberSpread, EmberGravity);
    const float glowRoll = Random::Value();
    if (glowRoll < EmberGlowChance)
        FxKit::Glow(point, EmberGlowSize, EmberGlowColor, EmberGlowSeconds, EmberGlowIntensity);
}

void BuildingFx::OnDestroyed() {
    SwapOut();
    if (SceneObject* frame = scaffold.Get()) World::Destroy(*frame);
    scaffold = nullptr;
    const Vec3 d = Position() + Up * (BlastLift * height);
    FxKit::Blast(d, BlastRadius, BlastColor, true);
    FxKit::Smoke(d, BlastSmoke, BlastSmokeColor, BlastSmokeSize, BlastSmokeLife, BlastSmokeSpread);
    FxKit::Sparks(d, BlastSparks, BlastSparkColor, BlastSparkSpeed, BlastSparkSize, BlastSparkLife, Up,
                  BlastSparkSpread, BlastSparkGravity);
    CameraShake::Add(BlastShake);
}

void BuildingFx::OnDestroy() {
    SwapOut();
}
