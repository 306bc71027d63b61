// A damaged building smokes and, badly damaged, sheds embers.

#include "engine/core/random.h"
#include "island/run/health.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/models/building_fx.h"
#include "presentation/models/building_fx_common.h"
#include "presentation/models/building_status.h"

namespace {

using BuildingFxCommon::Up;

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

}  // namespace

// Runs two countdowns that live across frames, one for smoke and one for embers. At half health a
// puff leaves every 0.5 seconds; at a fifth of health puffs come every 0.25 seconds and two embers
// every 0.12. Above the smoke limit neither countdown moves, so each resumes where it stopped.
void BuildingFx::TickDamage(float dt) {
    const BuildingStatus* status = building.Get();
    const Health* health = status != nullptr ? status->HealthOf() : nullptr;
    if (health == nullptr || health->IsDead()) return;
    const float f = health->Fraction();
    if (f >= SmokeBelow) return;
    const Vec3 top = Position() + Up * (SmokeTop * height);

    smoke -= dt;
    // The countdown is set anew rather than added to, so a long frame gives one puff and not a
    // burst of late ones.
    if (smoke <= 0) {
        smoke = f < EmbersBelow ? SmokeFast : SmokeSlow;
        const Vec3 scatter = Random::InsideUnitSphere();
        // Scatter follows the footprint: with the largest radius, 0.6, a puff starts at most 0.24
        // from the point near the top.
        FxKit::Smoke(top + scatter * (SmokeScatter * radius), 1, SmokeColor, SmokeSize, SmokeLife, SmokeSpread);
    }
    // Health of exactly 0.3 still counts as lightly damaged: slow smoke and no embers.
    if (f >= EmbersBelow) return;
    ember -= dt;
    if (ember > 0) return;
    ember = EmberEvery;
    const Vec3 scatter = Random::InsideUnitSphere();
    const Vec3 point = top + scatter * (EmberScatter * radius);
    FxKit::Sparks(point, EmberSparks, EmberColor, EmberSpeed, EmberSize, EmberLife, Up, EmberSpread, EmberGravity);
    // The roll is made once per shedding, not per frame, so about one shedding in three also
    // glows.
    const float glowRoll = Random::Value();
    if (glowRoll < EmberGlowChance)
        FxKit::Glow(point, EmberGlowSize, EmberGlowColor, EmberGlowSeconds, EmberGlowIntensity);
}
