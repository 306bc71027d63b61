// A hit throws sparks and a glow off the building.

#include "engine/core/random.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/models/building_fx.h"
#include "presentation/models/building_fx_common.h"
#include "presentation/models/building_status.h"

namespace {

using BuildingFxCommon::Up;

// Shares of the model's height between which a hit may land.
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

}  // namespace

// Init connects this to the health's damage signal and drops the amount, so a light hit and a
// heavy one look alike.
void BuildingFx::OnHit() {
    const BuildingStatus* status = building.Get();
    // A building that is already dead throws nothing here; OnDestroyed plays its own, larger
    // effect.
    if (status == nullptr || status->IsDead()) return;
    const float lift = Random::Range(HitLow, HitHigh);
    // The point lies on the building's vertical axis, not where the blow came from. A model 2
    // units tall sparks between 0.6 and 1.6 above its position.
    const Vec3 at = Position() + Up * (height * lift);
    FxKit::Sparks(at, HitSparks, HitSparkColor, HitSparkSpeed, HitSparkSize, HitSparkLife, Up, HitSparkSpread,
                  HitSparkGravity);
    FxKit::Glow(at, HitGlowSize, HitGlowColor, HitGlowSeconds, HitGlowIntensity);
}
