/*
 * Fires short effects from a model part on a countdown. When the timer runs out, the update either
 * waits for a busy owner or calls Emit, which sends the effect through the HarborModelServices
 * hooks and sets the next delay. Each kind must set that delay, even with its hook empty, or it
 * would fire on every update.
 */
#include "harbor_ui/models/harbor_part_fx.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "harbor_ui/models/harbor_model_services.h"

namespace {
// An idle emitter of working smoke looks again after this long.
constexpr float IdleRecheck = 0.5f;
constexpr float GlintRadius = 0.28f;
constexpr float SparkGravity = 1;
constexpr float SparkSpread = 1;
const Vec3 NoDirection{0};

void Smoke(Vec3 p, Color c, float size, float life, float spread) {
    if (HarborModelServices::smoke) HarborModelServices::smoke(p, 1, c, size, life, spread);
}
void Sparks(Vec3 p, int count, Color c, float speed, float size) {
    constexpr float Life = 0.35f;
    if (HarborModelServices::sparks)
        HarborModelServices::sparks(p, count, c, speed, size, Life, NoDirection, SparkSpread, SparkGravity);
}
void Glow(Vec3 p, float size, Color c, float duration, float intensity) {
    if (HarborModelServices::glow) HarborModelServices::glow(p, size, c, duration, intensity);
}
}  // namespace

void HarborPartFx::Init(HarborBusy building, HarborFx kind) {
    owner = std::move(building);
    fx = kind;
    // A random first delay keeps emitters that were made together from firing together.
    timer = Random::Value();
}

void HarborPartFx::OnUpdate() {
    // The timer is later set afresh, not topped up, so a long frame gives one burst and not
    // several.
    timer -= Time::Delta();
    if (timer > 0) return;
    const bool working =
        fx == HarborFx::Smoke || fx == HarborFx::Steam || fx == HarborFx::Sparks || fx == HarborFx::Forge;
    // Glints, lamp and droplets skip this test and run on while the building is idle.
    if (working && owner && !owner()) {
        timer = IdleRecheck;
        return;
    }
    Emit(Owner().Position());
}

void HarborPartFx::Emit(Vec3 p) {
    switch (fx) {
    case HarborFx::Smoke:
        Smoke(p, SmokeColor, 0.34f, 1.5f, 0.05f);
        timer = Random::Range(0.5f, 0.9f);
        break;
    case HarborFx::Steam:
        Smoke(p, SteamColor, 0.26f, 1.0f, 0.04f);
        timer = Random::Range(0.35f, 0.7f);
        break;
    case HarborFx::Sparks:
        Sparks(p, 5, Ember, 1.6f, 0.035f);
        Glow(p, 0.28f, Ember, 0.12f, 1.6f);
        timer = 1.1f;
        break;
    case HarborFx::Forge: {
        const float size = Random::Range(0.42f, 0.6f);
        // Each glow lasts 0.5 and the next comes after 0.42, so they overlap and the fire does not
        // go dark in between.
        Glow(p, size, Ember, 0.5f, 1.3f);
        const float roll = Random::Value();
        if (roll < 0.5f) Sparks(p, 2, Ember, 1.0f, 0.028f);
        timer = 0.42f;
        break;
    }
    case HarborFx::Glints: {
        const Vec3 jitter = Random::InsideUnitSphere() * GlintRadius;
        const float size = Random::Range(0.16f, 0.28f);
        if (HarborModelServices::star) HarborModelServices::star(p + jitter, size, Gold, 0.35f, 2.2f);
        timer = Random::Range(0.5f, 1.4f);
        break;
    }
    case HarborFx::Lamp:
        // As with the forge, the duration of 0.7 outlasts the wait of 0.55 and keeps the lamp lit.
        Glow(p, 0.55f, Lamp, 0.7f, 1.2f);
        timer = 0.55f;
        break;
    case HarborFx::Droplets:
        Sparks(p, 2, Water, 0.7f, 0.025f);
        timer = 0.28f;
        break;
    }
}
