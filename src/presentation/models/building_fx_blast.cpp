// The destruction: an explosion with smoke and sparks, and the camera shakes.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/models/building_fx.h"
#include "presentation/models/building_fx_common.h"

namespace {

using BuildingFxCommon::Up;

// A share of the model's height, not a distance: a model 2 units tall explodes 0.8 above its
// position.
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

}  // namespace

void BuildingFx::OnDestroyed() {
    // Runs first, so the renderers have their own materials back before the blast. It does nothing
    // when no copies are in use, which makes a destruction outside a reveal or an upgrade fine.
    SwapOut();
    // BuildScaffold puts the frame beside the building whenever the building has a parent, so the
    // frame would not go with the building and has to be destroyed here. The handle is empty
    // outside an upgrade.
    if (SceneObject* frame = scaffold.Get()) World::Destroy(*frame);
    scaffold = nullptr;
    const Vec3 d = Position() + Up * (BlastLift * height);
    FxKit::Blast(d, BlastRadius, BlastColor, true);
    FxKit::Smoke(d, BlastSmoke, BlastSmokeColor, BlastSmokeSize, BlastSmokeLife, BlastSmokeSpread);
    FxKit::Sparks(d, BlastSparks, BlastSparkColor, BlastSparkSpeed, BlastSparkSize, BlastSparkLife, Up,
                  BlastSparkSpread, BlastSparkGravity);
    CameraShake::Add(BlastShake);
}
