// The placement reveal: the model is cut up out of the ground with sparks at the cut, hammering and dust,
// and ends in a glow, sparks and a ring.

#include "engine/core/random.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_fx.h"
#include "presentation/models/building_fx_common.h"
#include "presentation/models/building_status.h"

#include <cmath>

namespace {

using BuildingFxCommon::Up;

// The reveal starts a hair below the base and ends a little above the top, so no sliver stays cut.
constexpr float RevealBelow = 0.02f;
// Added to the height from the lowered start, so the cut ends 0.06 above the measured top.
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

// Quadratic ease from 0 to 1: slow at both ends, fastest in the middle. The halves meet at 0.5,
// and 0.25 gives 0.125 while 0.75 gives 0.875.
float EaseInOut(float t) {
    if (t < 0.5f) return 2 * t * t;
    const float u = 2 - 2 * t;
    return 1 - u * u / 2;
}

}  // namespace

void BuildingFx::BeginBuild() {
    if (BuildingStatus* status = building.Get())
        if (BuildingAnimator* anim = status->Animator()) anim->SkipPop();
    // Must come before SetReveal, which writes only to the copies made here. Fresh copies carry a
    // cut height far above any normal model, so the low cut has to be set straight afterwards.
    SwapIn(true);
    // Zero or more means the reveal is running and -1 means it is not; OnUpdate and Revealing()
    // both read it that way.
    buildT = 0;
    SetReveal(baseY - RevealBelow);
    ImpactFx::Ring(Position() + Up * StartRingLift, StartRingShare * radius, StartRingColor, StartRingSeconds,
                   StartRingWidth);
}

// Advances the reveal by one frame: moves the cut, throws sparks along it and hammers at a fixed
// beat. Progress is a share of BuildTime, so the reveal takes 1.15 seconds of scaled time at any
// frame rate.
void BuildingFx::TickBuild(float dt) {
    buildT += dt / BuildTime;
    // The last frame usually carries the progress past 1; the clamp keeps the cut from running
    // beyond its end.
    const float e = EaseInOut(Math::Clamp01(buildT));
    // With the base at 0 and a height of 2, the cut starts at -0.02, stands at 1.02 halfway and
    // ends at 2.06.
    const float revealY = baseY - RevealBelow + e * (height + RevealAbove);
    SetReveal(revealY);
    const Vec3 p = Position();

    const float sparkRoll = Random::Value();
    if (sparkRoll < CutSparkChance) {
        const float angleDraw = Random::Value();
        const float angle = angleDraw * 2 * Math::Pi;
        // Sparks sit on a circle a little inside the footprint, level with the cut, so they seem
        // to come from the glowing edge.
        const Vec3 at(p.x + std::cos(angle) * CutSparkReach * radius, revealY,
                      p.z + std::sin(angle) * CutSparkReach * radius);
        FxKit::Sparks(at, 1, CutSparkColor, CutSparkSpeed, CutSparkSize, CutSparkLife, Up, CutSparkSpread,
                      CutSparkGravity);
    }

    // The countdown starts at zero, so the first blow falls on the first frame of the reveal.
    tick -= dt;
    if (tick <= 0) {
        tick = HammerTick;
        Sfx::Play(SfxId::Hit, HammerVolume, HammerPitch);
        const float dustRoll = Random::Value();
        const BuildingStatus* status = building.Get();
        // The dust needs the building's own material, so a building that is gone gives the sound
        // without the puff.
        if (dustRoll < DustChance && status != nullptr)
            DustPuff::Spawn(Vec3(p.x, revealY, p.z), status->DustMaterial(), DustColor, DustRadius, DustCount,
                            DustSpeed);
    }

    // Stays last, because FinishBuild resets the progress that the steps above work from.
    if (buildT >= 1) FinishBuild();
}

void BuildingFx::FinishBuild() {
    buildT = -1;
    // Ends the cut and brings the outlines back, since the copies had theirs set to zero. It also
    // frees the swap for an upgrade: SwapIn does nothing while copies are still in place.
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
