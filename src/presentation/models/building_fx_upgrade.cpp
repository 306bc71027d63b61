// The upgrade: a scaffold rises around the model, a scan line climbs with the work and hammer blows strike
// its sides; the new level ends in a burst and a light pillar.

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_fx.h"
#include "presentation/models/building_fx_common.h"
#include "presentation/models/building_status.h"
#include "ui/kit/ui_anim.h"

#include <algorithm>
#include <cmath>

namespace {

using BuildingFxCommon::LitShader;
using BuildingFxCommon::Up;

// The scaffold stands a little outside the model's reach, on the corners of a square around it.
constexpr Color PlankColor{0.86f, 0.72f, 0.5f, 1};
constexpr float PlankOutline = 2.6f;
// Cosine of 45 degrees: turns the distance to a corner of the square into the distance to its
// side, and back.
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
// Seconds between two blows, drawn anew after each one; the two values below are shares of the
// model's height.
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

}  // namespace

std::shared_ptr<Material> BuildingFx::ScaffoldMaterial() {
    // Built on the first call and then shared by the planks of every building, so a change to it
    // shows on all scaffolds at once.
    static const std::shared_ptr<Material> wood = [] {
        auto m = std::make_shared<Material>(std::string(LitShader), "Scaffold");
        m->SetColor("_BaseColor", PlankColor);
        m->SetFloat("_OutlineWidth", PlankOutline);
        return m;
    }();
    return wood;
}

void BuildingFx::BeginUpgrade() {
    // The outlines stay on, as nothing is cut away. The scan band starts far below the model and
    // is out of sight until TickUpgrade places it.
    SwapIn(false);
    BuildScaffold();
    scaffoldT = 0;
    // A spent countdown makes the first blow fall on the first tick.
    hammer = 0;
}

// Builds four corner posts and two rings of four rails as children of one frame, so scaling or
// destroying the frame handles them all together.
void BuildingFx::BuildScaffold() {
    if (SceneObject* old = scaffold.Get()) World::Destroy(*old);
    SceneObject* parent = Owner().Parent();
    // Beside the building rather than under it, so the building's own squash and shake leave it standing.
    SceneObject& frame = parent != nullptr ? parent->CreateChild("Scaffold") : World::CreateObject("Scaffold");
    frame.SetPosition(Position());
    // Has to be set before the first Plank call, which finds its parent through this handle and
    // builds nothing without one.
    scaffold = &frame;

    // Distance from the centre to a corner. An outer reach of 0.5 gives about 0.764, which puts
    // the posts at 0.54 along each axis, 8 percent beyond the reach.
    const float o = outer * ScaffoldMargin / Diagonal;
    const float h = height * ScaffoldMargin;
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float a = degrees * Math::Deg2Rad;
        // A plank is placed by its middle, so half the height makes the post stand on the ground.
        Plank(Vec3(o * std::cos(a), h * 0.5f, o * std::sin(a)), Vec3(PostWidth, h, PostWidth), 0);
    }
    for (const float share : {LowerRail, UpperRail}) {
        for (int j = 0; j < 4; ++j) {
            const float b = static_cast<float>(90 * j) * Math::Deg2Rad;
            // Back from the corner to the side: 0.764 becomes 0.54. A rail is then 1.18 long and
            // sticks out 0.05 past the post centres at either end. The first one sits on the +X
            // side, turned 90 degrees to run along Z.
            const float side = Diagonal * o;
            // Each rail runs along its own side of the square.
            Plank(Vec3(side * std::cos(b), share * h, side * std::sin(b)),
                  Vec3(2 * side + RailOverhang, RailHeight, RailDepth), static_cast<float>(90 - 90 * j));
        }
    }
    // Starts almost flat; TickUpgrade raises it from here.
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
    // At progress 0 the band is already 2 percent up the model, and at 1 it reaches the top. With
    // the base at 0 and a height of 2, half progress puts it at 1.02. Without copies this has no
    // effect.
    SetScan(baseY + height * (ScanFloor + (1 - ScanFloor) * u));
    scaffoldT = std::min(1.0f, scaffoldT + dt / ScaffoldRise);
    // The handle is empty when the upgrade began during the reveal. Otherwise the frame grows past
    // its full height and settles back within 0.35 seconds; only Y is scaled, so the posts keep
    // their place.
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
    // A point on the footprint's circle, between 20 and 90 percent of the way up.
    const Vec3 hit(p.x + std::cos(angle) * radius, p.y + heightDraw * height, p.z + std::sin(angle) * radius);
    // Measured from the base, not from the axis, so sparks fly outward and upward, steeper for
    // higher blows. The vector cannot be zero, because Measure keeps the radius at 0.35 or more.
    const Vec3 dir = Math::Normalize(hit - p);
    FxKit::Sparks(hit, HammerSparks, HammerColor, HammerSparkSpeed, HammerSparkSize, HammerSparkLife, dir,
                  HammerSparkSpread, HammerSparkGravity);
    FxKit::Star(hit, HammerStarSize, HammerStarColor, HammerStarSeconds, HammerStarIntensity);
    Sfx::Play(SfxId::Hit, HammerBlowVolume, HammerBlowPitch);
    if (BuildingStatus* b = building.Get())
        if (BuildingAnimator* anim = b->Animator()) anim->Punch(HammerPunch);
}

// Does not rely on BeginUpgrade having run: without copies or a scaffold the first steps do
// nothing, and the burst still marks the new level.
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
    // Without a line material only the pillar is left out; the punch, burst and light have already
    // played.
    if (!line) return;
    LineRenderer* beam = pillar.Get();
    // The beam is made at the first finished upgrade and used again for later ones. Its points are
    // in the building's own space, so it moves along with the building.
    if (beam == nullptr) {
        SceneObject& object = Owner().CreateChild("LevelPillar");
        beam = &object.AddComponent<LineRenderer>();
        beam->material = line;
        beam->useWorldSpace = false;
        beam->alignment = LineRenderer::Alignment::View;
        beam->SetPositions({Vec3(0), Up * PillarHeight});
        pillar = beam;
    }
    // TickPillar switches the beam off when it ends, so a reused one must be switched on again.
    // OnUpdate calls TickPillar right after this, which sets the width and colours in the same
    // frame.
    beam->SetEnabled(true);
    pillarT = 0;
}

void BuildingFx::TickPillar(float dt) {
    // Below zero means no pillar is showing; PillarShowing() reads the same value.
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
    // Swells quickly, then thins to nothing. The width is 0.2 at the start, 0.675 at a quarter of
    // the time, when the swell is complete, and 0 at the end.
    beam->widthMultiplier =
        (1 - t) * (PillarThinnest + PillarSwell * UiAnim::OutCubic(std::min(1.0f, PillarSwellSpeed * t)));
    // The foot fades with time while the upper end stays fully transparent, so the beam dissolves
    // upward.
    beam->SetColors(Color(PillarColor.r, PillarColor.g, PillarColor.b, PillarColor.a * (1 - t)),
                    Color(PillarColor.r, PillarColor.g, PillarColor.b, 0));
}
