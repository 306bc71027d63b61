/*
 * Carries a dead monster's oil to the beacon as a flying sphere, or pays it at once when no orb
 * can be made. Spawn fixes the arc and its timing, OnUpdate moves the orb and pays on arrival, and
 * the destructor frees its place. They share the static count of live orbs, which rises in Spawn
 * and falls in the destructor.
 */
#include "defence/monsters/soul_orb.h"

#include "defence/beacon/corvane_tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/run/resource_bank.h"

namespace {
constexpr Vec3 Up{0, 1, 0};
// A pale sea-green soul, brighter than white so it glows in the night fog.
constexpr Color SoulColor{0.7f, 1.6f, 1.5f, 1};
}  // namespace

SoulOrb::~SoulOrb() {
    // An orb that Spawn did not count must not lower the total.
    if (counted) --alive;
}

void SoulOrb::PayNow(int oil, ResourceBank* bank) {
    if (oil > 0 && bank != nullptr) bank->Add(ResourceType::Oil, oil);
}

void SoulOrb::Spawn(Vec3 from, SceneObject* beacon, int oil, ResourceBank* bank,
                    const std::shared_ptr<Material>& glow) {
    if (beacon == nullptr || !glow || alive >= MaxAlive) {
        PayNow(oil, bank);
        return;
    }
    SceneObject& object = Primitives::CreateObject(Primitives::Shape::Sphere, "SoulOrb");
    object.SetPosition(from);
    object.SetLocalScale(Vec3(StartScale));
    if (auto* renderer = object.GetComponent<MeshRenderer>()) {
        renderer->SetSharedMaterial(glow);
        renderer->castShadows = false;
        renderer->SetColor("_BaseColor", SoulColor);
    }
    auto& orb = object.AddComponent<SoulOrb>();
    orb.start = from;
    orb.target = beacon;
    orb.bank = bank;
    orb.oil = oil;
    const float duration = Random::Range(MinDuration, MaxDuration);
    const float height = Random::Range(MinArc, MaxArc);
    // Separate statements fix the order of the random draws; within one expression the compiler
    // could choose it.
    const Vec3 scatter = Random::InsideUnitSphere();
    orb.duration = duration;
    orb.control = (from + beacon->Position()) * 0.5f + Up * height + scatter * Scatter;
    orb.counted = true;
    ++alive;
}

void SoulOrb::OnUpdate() {
    t += Time::Delta() / duration;
    const SceneObject* beacon = target.Get();
    const Vec3 end = beacon != nullptr ? beacon->Position() + Up * ArrivalHeight : control;
    const float c = Math::Clamp01(t);
    // Squaring makes the flight start slowly. Halfway through the time c is 0.5 and e is 0.25, so
    // the nested Lerps, a quadratic Bezier curve, weigh start 0.5625, control 0.375 and end
    // 0.0625.
    const float e = c * c;
    Owner().SetPosition(Math::Lerp(Math::Lerp(start, control, e), Math::Lerp(control, end, e), e));
    Owner().SetLocalScale(Vec3(StartScale - Shrink * c));
    if (t < 1) return;
    PayNow(oil, bank.Get());
    if (CorvaneTower* tower = CorvaneTower::Current()) tower->AbsorbSoul(oil);
    World::Destroy(Owner());
}
