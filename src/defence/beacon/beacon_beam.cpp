/*
 * Steers the tower's spot light, marks the monsters it falls on and draws the beam to match. The
 * light's own transform, range and angle are the shared state: Aim turns the light, Illuminate
 * tests monsters against where it now points, and UpdateCone stretches a unit cone along the same
 * direction, so they must run in that order within a frame. Aim follows either a lock that is
 * chosen again at intervals or the manual point of BeaconLightControl, which it also moves toward
 * nearby monsters. Dying monsters and those out of health are skipped throughout.
 */
#include "defence/beacon/beacon_beam.h"

#include "defence/beacon/beacon_light_control.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/beacon/lighting_mode.h"
#include "defence/monsters/enemy.h"
#include "defence/relics/relic_inventory.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "island/run/health.h"
#include "presentation/effects/fx_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Vec3 Up{0, 1, 0};
constexpr Vec3 WorldForward{0, 0, 1};

constexpr Color ApexColor{1, 0.88f, 0.55f, 0.38f};
constexpr Color RimColor{1, 0.85f, 0.5f, 0};

constexpr float SweepPitch = 32;
constexpr float LockTurn = 1.8f;
constexpr float PointTurn = 2.4f;
constexpr float AimLift = 0.3f;
constexpr float TinyAim = 0.01f;

// The beam marks a monster at its chest, not its feet.
constexpr float ChestHeight = 0.4f;
constexpr float FocusShown = 0.01f;
constexpr float RefractionPerRelic = 1.5f;
// Below this product of two lengths the angle between the vectors is taken as 0 instead of being
// divided out.
constexpr float DegenerateLength = 1e-15f;

// The cone ends where the beam meets this floor, within these bounds.
constexpr float ConeFloor = 0.4f;
constexpr float ShortestCone = 2;
constexpr float FallbackConeShare = 0.6f;
constexpr float ConeShown = 0.05f;
constexpr float ParallelEpsilon = 1e-6f;

constexpr float RingLift = 0.06f;
constexpr float RingPulse = 0.06f;
constexpr float RingPulseRate = 5;
constexpr float RingWide = 1.1f;
constexpr float RingFocusShrink = 0.4f;
constexpr float RingWidth = 0.07f;
// Above 1, so the additive band burns bright in the dark.
constexpr float RingBrightness = 2;
constexpr float RingGreen = 0.85f;
constexpr float RingGreenFocus = 0.12f;
constexpr float RingBlue = 0.45f;
constexpr float RingBlueFocus = 0.35f;
constexpr float RingAlpha = 0.8f;

// Accepts null, so an empty lock handle can be tested directly. A monster without a Health
// component counts as not live and is neither aimed at nor lit.
bool Live(const Enemy* enemy) {
    if (enemy == nullptr || enemy->IsDying()) return false;
    const Health* h = enemy->GetHealth();
    return h != nullptr && h->Current() > 0;
}

// An aim vector of 0.1 units or less (squared length 0.01) has no dependable direction, so world
// forward stands in for it.
Quat Looking(Vec3 v) {
    return Math::LookRotation(glm::dot(v, v) <= TinyAim ? WorldForward : v, Up);
}

}  // namespace

// The cone has unit size because UpdateCone sets its length and width by scale alone. Vertex 0 is
// the apex and the rim follows; positions and colours must keep that same order. The rim's alpha
// of 0 lets the beam fade out toward its far end.
std::shared_ptr<Mesh> BeaconBeam::BuildConeMesh() {
    std::vector<Vec3> positions{Vec3(0)};
    positions.reserve(RimVertices + 1);
    std::vector<Color> colors{ApexColor};
    for (int i = 0; i < RimVertices; ++i) {
        const float a = 2 * Math::Pi * static_cast<float>(i) / RimVertices;
        positions.emplace_back(std::cos(a), std::sin(a), 1);
        colors.push_back(RimColor);
    }
    std::vector<std::uint32_t> indices;
    for (std::uint32_t k = 1; k <= RimVertices; ++k) {
        // Wraps the last rim vertex to the first: k = 24 gives 24 % 24 + 1 = 1, while k = 5 gives
        // 6.
        const std::uint32_t n = k % RimVertices + 1;
        // The same triangle in both windings, so the cone has a face toward the inside as well as
        // the outside.
        indices.insert(indices.end(), {0, k, n, 0, n, k});
    }
    auto mesh = std::make_shared<Mesh>("BeamCone");
    const std::size_t count = positions.size();
    mesh->SetPositions(std::move(positions));
    mesh->SetColors(std::move(colors));
    // Every vertex samples the middle of the material's sprite, so a soft round sprite (which the flash's
    // dust needs from the same material) leaves the cone its full vertex colours.
    mesh->SetUvs(std::vector<Vec2>(count, Vec2(0.5f)));
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void BeaconBeam::BuildCone(Light* beamLight, const std::shared_ptr<Material>& material) {
    if (beamLight == nullptr || !material || cone) return;
    // As a child of the light's object the cone turns with the beam, which leaves UpdateCone only
    // the scale to set.
    SceneObject& object = beamLight->Owner().CreateChild("BeamCone");
    auto& renderer = object.AddComponent<MeshRenderer>(BuildConeMesh(), material);
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    cone = object;
    coneRenderer = renderer;
}

Enemy* BeaconBeam::LockedEnemy() const {
    return lockedEnemy.Get();
}

SceneObject* BeaconBeam::Cone() const {
    return cone.Get();
}

MeshRenderer* BeaconBeam::ConeRenderer() const {
    return coneRenderer.Get();
}

LineRenderer* BeaconBeam::PointRing() const {
    return pointRing.Get();
}

// Keeps the current lock while it is live, in range and its time has not run out, and otherwise
// takes the live monster nearest the tower's foot. Holding the choice for a while stops the beam
// from flicking between two monsters at nearly equal distance.
Enemy* BeaconBeam::UpdateLock(const CorvaneTower& tower, float dt) {
    retargetTimer -= dt;
    const Vec3 home = tower.BasePosition();
    Enemy* locked = lockedEnemy.Get();
    if (Live(locked) && Math::DistanceXZ(locked->Owner().Position(), home) <= tower.aimRange && retargetTimer > 0)
        return locked;
    // Restarts even when the scan finds nobody. An empty lock fails the test above, so without a
    // target the scan repeats on the next call and a newcomer need not wait for the timer.
    retargetTimer = RetargetSeconds;
    Enemy* best = nullptr;
    // The range is the first distance to beat. A monster exactly at the limit can keep a lock but
    // not gain one.
    float bestDistance = tower.aimRange;
    for (Enemy* enemy : Enemy::Active()) {
        if (!Live(enemy)) continue;
        const float d = Math::DistanceXZ(enemy->Owner().Position(), home);
        if (d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    lockedEnemy = best;
    return best;
}

// Distance is measured in three dimensions here, unlike in NearestCluster. If m is no longer live
// and nobody else is near, the count is 0 and m's own position is returned, which avoids dividing
// by zero.
Vec3 BeaconBeam::ClusterCenter(const Enemy& m) {
    const Vec3 at = m.Owner().Position();
    Vec3 sum(0);
    int count = 0;
    for (const Enemy* enemy : Enemy::Active()) {
        if (!Live(enemy)) continue;
        const Vec3 p = enemy->Owner().Position();
        if (glm::length(p - at) > ClusterRadius) continue;
        sum += p;
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : at;
}

// Averages everyone in the circle rather than picking one group, so two equal packs on opposite
// sides pull the centre between them: monsters at x = 2 and x = 6 give x = 4.
bool BeaconBeam::NearestCluster(Vec3 p, float radius, Vec3& centre) {
    Vec3 sum(0);
    int count = 0;
    for (const Enemy* enemy : Enemy::Active()) {
        if (!Live(enemy)) continue;
        const Vec3 q = enemy->Owner().Position();
        if (Math::DistanceXZ(p, q) > radius) continue;
        sum += q;
        ++count;
    }
    centre = count > 0 ? sum / static_cast<float>(count) : p;
    return count > 0;
}

void BeaconBeam::Aim(CorvaneTower& tower, BeaconLightControl& control, Light& beamLight, float dt) {
    SceneObject& head = beamLight.Owner();
    const Vec3 from = head.Position();
    Quat desired;
    float rate = tower.beamTurnSpeed;
    if (!control.hasPoint || LightingMode::Auto()) {
        if (const Enemy* target = UpdateLock(tower, dt)) {
            desired = Looking(ClusterCenter(*target) + Up * AimLift - from);
            rate = LockTurn * tower.beamTurnSpeed;
        } else {
            // The sweep angle is a member, so after a lock ends the patrol goes on from the yaw
            // where it stopped.
            patrolYaw += dt * tower.idleSweepSpeed;
            desired = Math::Euler(SweepPitch, patrolYaw, 0);
        }
    } else {
        Vec3 centre;
        if (NearestCluster(control.point, tower.pointFollowRadius, centre)) {
            const Vec2 to(centre.x - control.point.x, centre.z - control.point.z);
            const float gap = glm::length(to);
            const float step = tower.pointFollowSpeed * dt;
            // Landing on the centre once the step reaches it prevents overshoot and keeps a gap of
            // 0 out of the division below. With speed 2 and dt 0.1 the step is 0.2: a gap of 1
            // shrinks to 0.8, a gap of 0.15 closes. The point's height stays as it was.
            if (gap <= step) {
                control.point.x = centre.x;
                control.point.z = centre.z;
            } else {
                control.point.x += to.x / gap * step;
                control.point.z += to.y / gap * step;
            }
        }
        desired = Looking(control.point + Up * AimLift - from);
        rate = PointTurn * tower.beamTurnSpeed;
    }
    // Exponential easing makes the turn independent of the frame rate. At a rate of 3.6 a step of
    // 0.1 s covers 1 - exp(-0.36), about 30 percent of the remaining turn, and two steps of 0.05 s
    // cover the same.
    head.SetRotation(Math::Slerp(head.Rotation(), desired, 1 - std::exp(-rate * dt)));
}

void BeaconBeam::Illuminate(const CorvaneTower& tower, const BeaconLightControl& control,
                            const Light& beamLight) const {
    const float half = beamLight.spotAngle * 0.5f;
    const float range = beamLight.range;
    const float bonus = tower.focusDamageBonus * control.focus;
    const float reach = RefractionPerRelic * static_cast<float>(RelicInventory::BeamRefraction());
    const Vec3 from = beamLight.Owner().Position();
    const Vec3 forward = beamLight.Owner().Forward();
    const float forwardLength = glm::length(forward);
    // A copy, so the loop keeps its own list whatever the calls inside it do to the active one.
    const std::vector<Enemy*> snapshot = Enemy::Active();
    for (Enemy* enemy : snapshot) {
        if (!Live(enemy)) continue;
        const Vec3 v = enemy->Owner().Position() + Up * ChestHeight - from;
        const float length = glm::length(v);
        if (length > range) continue;
        float angle = 0;
        // Rounding can push the cosine slightly past 1, where acos gives NaN; a NaN would fail the
        // test against the half angle and count as inside the beam.
        if (length * forwardLength >= DegenerateLength)
            angle = std::acos(std::clamp(glm::dot(v, forward) / (length * forwardLength), -1.0f, 1.0f)) * Math::Rad2Deg;
        if (angle > half) continue;
        enemy->MarkLit(LitSeconds);
        if (bonus > FocusShown) enemy->MarkFocused(bonus, LitSeconds);
        if (reach > 0) Refract(*enemy, reach);
    }
}

// Lights the source's neighbours without focusing them, and does not spread further from those it
// lights. Two relics give a reach of 3 units.
void BeaconBeam::Refract(const Enemy& source, float reach) {
    const Vec3 at = source.Owner().Position();
    for (Enemy* enemy : Enemy::Active()) {
        if (enemy == &source || !Live(enemy)) continue;
        if (glm::length(enemy->Owner().Position() - at) <= reach) enemy->MarkLit(LitSeconds);
    }
}

// Must follow the turn and the angle change of the same frame, or the drawn cone would lag behind
// the light.
void BeaconBeam::UpdateCone(const Light* beamLight, float night) {
    MeshRenderer* renderer = coneRenderer.Get();
    SceneObject* object = cone.Get();
    if (renderer == nullptr || object == nullptr || beamLight == nullptr) return;
    renderer->SetEnabled(beamLight->Enabled() && night > ConeShown);
    const SceneObject& head = beamLight->Owner();
    const Vec3 from = head.Position();
    const Vec3 forward = head.Forward();
    const float range = beamLight->range;
    // Used when the beam runs level or points away from the floor, where there is no meeting point
    // ahead.
    float length = FallbackConeShare * range;
    if (std::abs(forward.y) > ParallelEpsilon) {
        // Distance along the beam to the floor height: from a height of 4.4 with forward.y = -0.5
        // it is (0.4 - 4.4) / -0.5 = 8.
        const float t = (ConeFloor - from.y) / forward.y;
        // The upper bound is never below the lower one, even for a light whose range is under 2,
        // because clamp needs its bounds in order.
        if (t > 0) length = std::clamp(t, ShortestCone, std::max(ShortestCone, range));
    }
    const float radius = length * std::tan(beamLight->spotAngle * 0.5f * Math::Deg2Rad);
    object->SetLocalScale(Vec3(radius, radius, length));
}

void BeaconBeam::UpdatePointRing(const CorvaneTower& tower, const BeaconLightControl& control, float night) {
    const bool shown =
        control.hasPoint && night > BeaconLightControl::NightInput && !LightingMode::Auto() && FxKit::Ready();
    LineRenderer* ring = pointRing.Get();
    if (!shown) {
        if (ring != nullptr) ring->Owner().SetActive(false);
        return;
    }
    if (ring == nullptr) {
        SceneObject& object = World::CreateObject("LightPoint");
        // The circle is built in the local XY plane, so a quarter turn about X lays it flat on the
        // ground.
        object.SetLocalEuler(Vec3(90, 0, 0));
        ring = &object.AddComponent<LineRenderer>();
        ring->material = tower.ringMaterial ? tower.ringMaterial : FxKit::LineMaterial();
        ring->useWorldSpace = false;
        ring->loop = true;
        ring->alignment = LineRenderer::Alignment::TransformZ;
        std::vector<Vec3> points;
        for (int i = 0; i < RingPoints; ++i) {
            const float a = 2 * Math::Pi * static_cast<float>(i) / RingPoints;
            points.emplace_back(std::cos(a), std::sin(a), 0);
        }
        ring->SetPositions(points);
        pointRing = ring;
    }
    SceneObject& object = ring->Owner();
    object.SetActive(true);
    object.SetPosition(control.point + Up * RingLift);
    const float c = Math::Clamp01(control.focus);
    const float s = (1 + RingPulse * std::sin(RingPulseRate * Time::UnscaledNow())) * (RingWide - RingFocusShrink * c);
    object.SetLocalScale(Vec3(s));
    // Dividing by the scale keeps width times scale at RingWidth. At full focus the scale is about
    // 0.7, so the multiplier is about 0.1.
    ring->widthMultiplier = RingWidth / s;
    const Color color(RingBrightness, RingBrightness * (RingGreen + RingGreenFocus * c),
                      RingBrightness * (RingBlue + RingBlueFocus * c), RingAlpha * tower.PointFade());
    ring->SetColors(color, color);
}
