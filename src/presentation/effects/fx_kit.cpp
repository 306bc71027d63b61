/*
 * Composes the combat effects (tower shot, projectile impact, explosion) from a few primitives:
 * glow, star, sparks, smoke, light and ring. Muzzle, Hit and Blast pass tuned constants,
 * multiplied by a scale or radius, to the primitives. Except for the rings, which go straight to
 * ImpactFx, each primitive asks Runner for the shared FxKitRunner and does nothing when there is
 * none. The materials are cached on first use and decide whether a runner is available. Low
 * quality thins sparks and smoke and drops lights, so callers pass full counts.
 */
#include "presentation/effects/fx_kit.h"

#include "engine/core/numbers.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "presentation/effects/fx_kit_runner.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/fx_quality.h"
#include "presentation/effects/impact_fx.h"

#include <algorithm>

namespace {

constexpr Vec3 Up(0, 1, 0);

/// Each channel moved towards white by w.
Color Whitened(Color c, float w) {
    // Alpha passes through unchanged. With w = 0.35 a channel of 0.2 becomes 0.2 + 0.8 x 0.35 =
    // 0.48, while one already at 1 stays there.
    return {c.r + (1 - c.r) * w, c.g + (1 - c.g) * w, c.b + (1 - c.b) * w, c.a};
}

int Nearest(float x) {
    // A tie goes to the even number: 7 sparks at scale 1.5 give 10.5, which becomes 10, not 11.
    return Numbers::RoundToEven(x);
}

// Tower shot.
constexpr float MuzzleStarSize = 0.9f;
constexpr float MuzzleStarTime = 0.1f;
constexpr float MuzzleStarIntensity = 3.5f;
constexpr float MuzzleGlowSize = 0.8f;
constexpr float MuzzleGlowTime = 0.14f;
constexpr float MuzzleGlowIntensity = 2.2f;
// Kept as a float because the scale multiplies it before rounding; the smoke counts are ints
// because they are never scaled by size.
constexpr float MuzzleSparkCount = 6;
constexpr float MuzzleSparkSpeed = 7;
constexpr float MuzzleSparkSize = 0.05f;
constexpr float MuzzleSparkLife = 0.2f;
constexpr float MuzzleSparkSpread = 0.35f;
constexpr float MuzzleSparkGravity = 0.3f;
constexpr float MuzzleSmokeAhead = 0.15f;
constexpr int MuzzleSmokeCount = 2;
constexpr Color MuzzleSmokeColor(0.85f, 0.82f, 0.78f, 0.45f);
constexpr float MuzzleSmokeSize = 0.35f;
constexpr float MuzzleSmokeLife = 0.6f;
constexpr float MuzzleSmokeSpread = 0.25f;
constexpr float MuzzleLightIntensity = 2;
constexpr float MuzzleLightRange = 2.5f;
constexpr float MuzzleLightTime = 0.1f;

// Projectile impact, plain and critical.
constexpr float HitGlowSize = 0.75f;
constexpr float HitGlowTime = 0.14f;
constexpr float HitGlowIntensity = 2.2f;
constexpr float CritGlowSize = 1.3f;
constexpr float CritGlowTime = 0.2f;
constexpr float CritGlowIntensity = 3;
constexpr float HitSparkCount = 7;
constexpr float CritSparkCount = 14;
constexpr float HitSparkWhiten = 0.35f;
constexpr float HitSparkSpeed = 5.5f;
constexpr float CritSparkSpeed = 8;
constexpr float HitSparkSize = 0.05f;
constexpr float HitSparkLife = 0.32f;
constexpr float HitSparkSpread = 1;
constexpr float HitSparkGravity = 1;
constexpr float CritStarSize = 1.8f;
constexpr Color CritGold(1, 0.88f, 0.45f, 1);
constexpr float CritStarTime = 0.2f;
constexpr float CritStarIntensity = 4;
constexpr Color CritLightColor(1, 0.85f, 0.5f, 1);
constexpr float CritLightIntensity = 3.5f;
constexpr float CritLightRange = 3.5f;
constexpr float CritLightTime = 0.18f;
constexpr float CritRingDrop = 0.35f;
constexpr float CritRingRadius = 1.2f;
constexpr Color CritRingColor(1, 0.85f, 0.4f, 0.9f);
constexpr float CritRingTime = 0.32f;
constexpr float CritRingWidth = 0.12f;

// Explosion, sized by its radius.
constexpr float BlastGlowSize = 2.2f;
constexpr float BlastGlowTime = 0.28f;
constexpr float BlastGlowIntensity = 3;
constexpr float BlastCoreSize = 1.1f;
constexpr float BlastCoreWhiten = 0.6f;
constexpr float BlastCoreTime = 0.12f;
constexpr float BlastCoreIntensity = 4;
constexpr float BlastStarSize = 2.4f;
constexpr float BlastStarTime = 0.18f;
constexpr float BlastStarIntensity = 3;
constexpr float BlastSparksPerRadius = 8;
constexpr float BlastSparksBase = 16;
constexpr float BlastSpeedPerRadius = 3;
constexpr float BlastSpeedBase = 7;
constexpr float BlastSparkSize = 0.07f;
constexpr float BlastSparkLife = 0.5f;
constexpr float BlastSparkSpread = 0.85f;
constexpr float BlastSparkGravity = 1.4f;
constexpr int BlastSmokeCount = 5;
constexpr Color BlastSmokeColor(0.35f, 0.32f, 0.33f, 0.55f);
constexpr float BlastSmokeSize = 0.9f;
constexpr float BlastSmokeLife = 1.2f;
constexpr float BlastSmokeSpread = 0.4f;
constexpr float BlastLightIntensity = 5;
constexpr float BlastLightRange = 3.5f;
constexpr float BlastLightTime = 0.3f;
constexpr float BlastRingDrop = 0.3f;
constexpr float BlastOuterRing = 1.15f;
constexpr float BlastOuterAlpha = 0.95f;
constexpr float BlastOuterTime = 0.38f;
constexpr float BlastOuterWidth = 0.22f;
constexpr float BlastInnerRing = 0.7f;
constexpr Color BlastInnerColor(1, 0.95f, 0.85f, 0.8f);
constexpr float BlastInnerTime = 0.22f;
constexpr float BlastInnerWidth = 0.1f;

// Shared path of Glow and Star, which differ only in the flag handed to FreeGlow. When FreeGlow
// returns null the request is dropped without notice, so callers can't count on every flash being
// shown.
void GlowOrStar(bool star, Vec3 position, float size, Color color, float duration, float intensity) {
    FxKitRunner* runner = FxKit::Runner();
    if (runner == nullptr) return;
    if (FxKitRunner::GlowItem* item = runner->FreeGlow(star))
        runner->StartGlow(*item, position, size, color, duration, intensity);
}

}  // namespace

void FxKit::Load() {
    if (loaded) return;
    // Set before the loads, so a material that comes back null is not looked up again on each
    // effect; only Reload allows another try.
    loaded = true;
    additive = Resources::Load<Material>(FxMaterials::Additive);
    star = Resources::Load<Material>(FxMaterials::Star);
    smoke = Resources::Load<Material>(FxMaterials::Smoke);
    line = Resources::Load<Material>(FxMaterials::Line);
}

// Loads nothing itself: it drops the cached pointers and clears the flag, and the next accessor
// call fetches all four again.
void FxKit::Reload() {
    loaded = false;
    additive = star = smoke = line = nullptr;
}

std::shared_ptr<Material> FxKit::Additive() {
    Load();
    return additive;
}

std::shared_ptr<Material> FxKit::StarMaterial() {
    Load();
    return star;
}

std::shared_ptr<Material> FxKit::SmokeMaterial() {
    Load();
    return smoke;
}

std::shared_ptr<Material> FxKit::LineMaterial() {
    Load();
    return line;
}

bool FxKit::Ready() {
    // The additive material alone decides. The star, smoke and line materials may still be null
    // when this returns true, so code that uses them can't rely on it for those.
    return Additive() != nullptr;
}

FxKitRunner* FxKit::Runner() {
    // The readiness test comes first, so FxKitRunner::Get is not called while the additive
    // material is missing. Callers must handle null.
    return Ready() ? &FxKitRunner::Get() : nullptr;
}

int FxKit::Scaled(int count) {
    // Integer division rounds down at low quality, so 7 becomes 3, and the floor of 1 keeps a
    // single particle from vanishing.
    return FxQuality::Low() ? std::max(1, count / 2) : count;
}

void FxKit::Glow(Vec3 position, float size, Color color, float duration, float intensity) {
    GlowOrStar(false, position, size, color, duration, intensity);
}

void FxKit::Star(Vec3 position, float size, Color color, float duration, float intensity) {
    GlowOrStar(true, position, size, color, duration, intensity);
}

void FxKit::Sparks(Vec3 position, int count, Color color, float speed, float size, float life, Vec3 dir, float spread,
                   float gravity) {
    // The count is reduced here and not in the callers; halving it there as well would thin the
    // effect twice.
    if (FxKitRunner* runner = Runner())
        runner->Sparks(position, Scaled(count), color, speed, size, life, dir, spread, gravity);
}

void FxKit::Smoke(Vec3 position, int count, Color color, float size, float life, float spread) {
    if (FxKitRunner* runner = Runner()) runner->Smoke(position, Scaled(count), color, size, life, spread);
}

void FxKit::Light(Vec3 position, Color color, float intensity, float range, float duration) {
    // Low quality leaves before Runner is asked, so no material is loaded for a light that won't
    // be shown.
    if (FxQuality::Low()) return;
    if (FxKitRunner* runner = Runner()) runner->Light(position, color, intensity, range, duration);
}

// Scale changes sizes, spark count and speed, and the light, but not durations. At 1.5 there are 9
// sparks at speed 10.5, or 4 of them at low quality, and the star still lasts 0.1.
void FxKit::Muzzle(Vec3 position, Vec3 dir, Color color, float scale, bool withSmoke) {
    const float s = scale;
    Star(position, MuzzleStarSize * s, color, MuzzleStarTime, MuzzleStarIntensity);
    Glow(position, MuzzleGlowSize * s, color, MuzzleGlowTime, MuzzleGlowIntensity);
    Sparks(position, Nearest(MuzzleSparkCount * s), color, MuzzleSparkSpeed * s, MuzzleSparkSize * s, MuzzleSparkLife,
           dir, MuzzleSparkSpread, MuzzleSparkGravity);
    // The smoke starts ahead of the muzzle by 0.15 times dir, so the distance depends on dir's
    // length and does not grow with the scale.
    if (withSmoke)
        Smoke(position + MuzzleSmokeAhead * dir, MuzzleSmokeCount, MuzzleSmokeColor, MuzzleSmokeSize * s,
              MuzzleSmokeLife, MuzzleSmokeSpread);
    Light(position, color, MuzzleLightIntensity * s, MuzzleLightRange * s, MuzzleLightTime);
}

void FxKit::Hit(Vec3 position, Color color, float scale, bool crit) {
    const float s = scale;
    if (crit)
        Glow(position, CritGlowSize * s, color, CritGlowTime, CritGlowIntensity);
    else
        Glow(position, HitGlowSize * s, color, HitGlowTime, HitGlowIntensity);
    // Unlike in Muzzle, the speed ignores the scale; only count and size follow it. A critical hit
    // at scale 1 asks for 14 sparks at speed 8, a plain one for 7 at 5.5.
    Sparks(position, Nearest((crit ? CritSparkCount : HitSparkCount) * s), Whitened(color, HitSparkWhiten),
           crit ? CritSparkSpeed : HitSparkSpeed, HitSparkSize * s, HitSparkLife, Vec3(0), HitSparkSpread,
           HitSparkGravity);
    // Everything below is for critical hits only and uses fixed golden colors instead of the
    // caller's, so a critical hit looks alike whatever fired it.
    if (!crit) return;
    Star(position, CritStarSize * s, CritGold, CritStarTime, CritStarIntensity);
    Light(position, CritLightColor, CritLightIntensity, CritLightRange, CritLightTime);
    // Dropped 0.35 below the hit point, whatever the scale. The call bypasses Runner and Scaled,
    // so neither the additive material nor low quality holds it back here.
    ImpactFx::Ring(position - CritRingDrop * Up, CritRingRadius * s, CritRingColor, CritRingTime, CritRingWidth);
}

void FxKit::Blast(Vec3 position, float radius, Color color, bool withSmoke) {
    const float r = radius;
    Glow(position, BlastGlowSize * r, color, BlastGlowTime, BlastGlowIntensity);
    // A smaller, paler and brighter core over the first glow; it ends at 0.12 while the wide glow
    // lasts 0.28.
    Glow(position, BlastCoreSize * r, Whitened(color, BlastCoreWhiten), BlastCoreTime, BlastCoreIntensity);
    Star(position, BlastStarSize * r, color, BlastStarTime, BlastStarIntensity);
    // The base terms keep a small blast lively: a radius of 2 gives 8 x 2 + 16 = 32 sparks at
    // speed 3 x 2 + 7 = 13, and a radius near 0 still gives 16 at about 7.
    Sparks(position, Nearest(BlastSparksPerRadius * r + BlastSparksBase), color,
           BlastSpeedPerRadius * r + BlastSpeedBase, BlastSparkSize, BlastSparkLife, Up, BlastSparkSpread,
           BlastSparkGravity);
    if (withSmoke)
        Smoke(position, BlastSmokeCount, BlastSmokeColor, BlastSmokeSize * r, BlastSmokeLife, BlastSmokeSpread * r);
    // Only the range follows the radius; the intensity is the same for every blast.
    Light(position, color, BlastLightIntensity, BlastLightRange * r, BlastLightTime);
    // The caller's alpha is replaced by 0.95, so a faint color still draws a strong ring. At
    // radius 2 this ring is given 2.3 and the inner one 1.4, which also ends sooner, at 0.22
    // against 0.38.
    ImpactFx::Ring(position - BlastRingDrop * Up, BlastOuterRing * r, Color(color.r, color.g, color.b, BlastOuterAlpha),
                   BlastOuterTime, BlastOuterWidth);
    ImpactFx::Ring(position - BlastRingDrop * Up, BlastInnerRing * r, BlastInnerColor, BlastInnerTime, BlastInnerWidth);
}
