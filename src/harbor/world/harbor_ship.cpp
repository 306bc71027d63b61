/*
 * Moves the ship through the states away, arriving, docked and leaving, and adds a swell on top.
 * Init fixes the berth, the far point and, when a grid offers one, the water route; Arrive and
 * Leave then start a passage by resetting its progress t. Each update, Sail places the owner
 * object and reports a heading, OnUpdate turns the owner toward it, and Waves rocks the model
 * beneath. Without a usable route both passages follow a Bezier curve.
 */
#include "harbor/world/harbor_ship.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_part_animator.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/terrain/hex_grid.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/fx_kit.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

const Vec3 Up{0, 1, 0};
// The puff of the ship settling at its berth.
constexpr int BerthPuffCount = 3;
const Color BerthPuffColor{0.9f, 0.95f, 1, 0.5f};
constexpr float BerthPuffSize = 0.6f;
constexpr float BerthPuffLife = 1;
constexpr float BerthPuffSpread = 0.4f;

// The swell: bob height and speeds, pitch and roll in degrees, the sail's billow and the flag's flutter.
constexpr float BobHeight = 0.06f;
constexpr float BobSpeed = 1.3f;
constexpr float PitchDegrees = 2.5f;
constexpr float PitchSpeed = 0.9f;
constexpr float RollDegrees = 3.5f;
constexpr float RollSpeed = 1.1f;
const Vec2 SailSpan{1.4f, 1.3f};
constexpr float SailDepthRest = 0.06f;
constexpr float SailBillow = 0.18f;
constexpr float SailSpeed = 2;
constexpr float FlagDegrees = 25;
constexpr float FlagSpeed = 6;

// Fast at first and slow at the end: t = 0.5 gives 0.75. The clamp holds the result at 1 when the
// last step overshoots.
float EaseOut(float t) {
    const float u = 1 - Math::Clamp01(t);
    return 1 - u * u;
}

}  // namespace

Vec3 HarborShip::Bezier(Vec3 a, Vec3 b, Vec3 c, float k) {
    const float u = 1 - k;
    return u * u * a + 2 * k * u * b + k * k * c;
}

void HarborShip::Init(Vec3 dock, Vec3 seaDirection, float seaLevel, const HexGrid* grid) {
    // A direction too short to normalize becomes zero, which puts the berth at the dock's own x
    // and z and the curve's far point on the berth.
    dockDir = glm::length(seaDirection) > MinDirection ? Math::Normalize(seaDirection) : Vec3(0);
    const std::shared_ptr<const HarborModelCatalog> catalog = HarborModelCatalog::Current();
    const float distance = catalog && catalog->ship ? catalog->shipDockDistance : DefaultDockDistance;
    dockPoint =
        Vec3(dock.x + distance * dockDir.x, seaLevel - HarborShipRoute::SeaDepth, dock.z + distance * dockDir.z);
    // The cross product is the horizontal direction at right angles to dockDir. With dockDir (0,
    // 0, 1) it is (1, 0, 0), so the far point lies 8 along x and 26 along z from the berth.
    farPoint = dockPoint + OutToSea * dockDir + OffToSide * glm::cross(Up, dockDir);

    SceneObject& ship = HarborVisuals::Ship(Owner());
    HarborPartAnimator::AttachAll(ship, {});
    model = Handle<SceneObject>(ship);
    // Sail and flag are optional; a handle left empty makes Waves skip that part.
    if (SceneObject* s = HarborVisuals::FindDeep(ship, "Sail")) sail = Handle<SceneObject>(*s);
    if (SceneObject* f = HarborVisuals::FindDeep(ship, "Flag")) flag = Handle<SceneObject>(*f);

    if (grid != nullptr) {
        route.Build(grid->Map(), grid->settings.mapRadius, dock, dockDir, dockPoint, seaLevel);
        if (route.Usable()) {
            // The route replaces the far point and the default sailing time, so a longer or
            // shorter way gets its own duration.
            farPoint = route.Points().front();
            sailTime = HarborShipRoute::SailSeconds(route.Length());
        }
    }
    Owner().SetPosition(route.Usable() ? route.Points().front() : farPoint);
    Owner().SetActive(false);
    state = ShipState::Away;
}

void HarborShip::Arrive() {
    Owner().SetActive(true);
    state = ShipState::Arriving;
    t = 0;
    Sfx::Play(SfxId::Bell, ArriveBellVolume, 0);
}

void HarborShip::Leave() {
    if (state != ShipState::Docked) return;
    t = 0;
    state = ShipState::Leaving;
    Sfx::Play(SfxId::Bell, LeaveBellVolume, 0);
}

void HarborShip::Dock() {
    state = ShipState::Docked;
    FxKit::Smoke(dockPoint, BerthPuffCount, BerthPuffColor, BerthPuffSize, BerthPuffLife, BerthPuffSpread);
}

void HarborShip::Sail(float dt, Vec3& heading) {
    const Vec3 side = glm::cross(Up, dockDir);
    const bool onRoute = route.Usable();
    // Turns a look-ahead distance into a share of the route: on a route 30 long, 0.6 becomes 0.02.
    const float ahead = onRoute ? LookAhead / route.Length() : 0;
    Vec3 position = Owner().Position();
    switch (state) {
    case ShipState::Arriving: {
        t += dt / sailTime;
        const float k = EaseOut(t);
        if (onRoute) {
            position = route.At(k);
            heading = route.At(k + ahead) - position;
        } else {
            // This control point and the one for leaving sit equally far along the line, 60% in
            // from the sea being 40% out from the berth. They bend to opposite sides, so the ship
            // does not retrace its path.
            const Vec3 c = farPoint + ArriveCurveShare * (dockPoint - farPoint) + CurveBend * side;
            position = Bezier(farPoint, c, dockPoint, k);
            heading = Bezier(farPoint, c, dockPoint, std::min(1.0f, k + CurveStep)) - position;
        }
        if (t >= 1) {
            // At the end of the curve the look-ahead point equals the position and gives no
            // direction, so the berth heading is set here.
            heading = side;
            Dock();
        }
        break;
    }
    case ShipState::Docked:
        position = dockPoint;
        heading = side;
        break;
    case ShipState::Leaving: {
        t += dt / sailTime;
        const float c01 = Math::Clamp01(t);
        // Squaring makes a slow start, the mirror of the arrival: halfway through the time, k is
        // 0.25 and the ship has covered a quarter of the way.
        const float k = c01 * c01;
        if (onRoute) {
            position = route.At(1 - k);
            heading = route.At(1 - k - ahead) - position;
        } else {
            const Vec3 c = dockPoint + LeaveCurveShare * (farPoint - dockPoint) - CurveBend * side;
            position = Bezier(dockPoint, c, farPoint, k);
            heading = Bezier(dockPoint, c, farPoint, std::min(1.0f, k + CurveStep)) - position;
        }
        if (t >= 1) {
            state = ShipState::Away;
            Owner().SetActive(false);
        }
        break;
    }
    case ShipState::Away: break;
    }
    Owner().SetPosition(position);
}

void HarborShip::OnUpdate() {
    if (state == ShipState::Away) return;
    const float dt = Time::Delta();
    Vec3 heading(0);
    Sail(dt, heading);
    const Vec3 flat(heading.x, 0, heading.z);
    // A heading of 0.01 or less across the ground keeps the old rotation, as it has no clear
    // direction. The exponential factor makes the turn depend on elapsed time and not on frame
    // rate; at dt = 0.1 it covers about 33% of the remaining angle.
    if (glm::dot(flat, flat) > MinHeading)
        Owner().SetRotation(
            Math::Slerp(Owner().Rotation(), Math::LookRotation(flat, Up), 1 - std::exp(-TurnRate * dt)));
    Waves(Time::Now());
}

void HarborShip::Waves(float now) {
    // The swell moves the child model, so it never disturbs the owner's position and rotation that
    // Sail and OnUpdate work from.
    if (SceneObject* m = model.Get()) {
        m->SetLocalPosition(Vec3(0, BobHeight * std::sin(BobSpeed * now), 0));
        m->SetLocalRotation(
            Math::Euler(PitchDegrees * std::sin(PitchSpeed * now), 0, RollDegrees * std::sin(RollSpeed * now)));
    }
    if (SceneObject* s = sail.Get()) {
        // The sine is shifted to 0..1, so the depth swings between 0.06 and 0.24 and the sail
        // never turns inside out.
        const float billow = SailDepthRest + SailBillow * (0.5f + 0.5f * std::sin(SailSpeed * now));
        s->SetLocalScale(Vec3(SailSpan.x, SailSpan.y, billow));
    }
    if (SceneObject* f = flag.Get()) f->SetLocalRotation(Math::Euler(0, FlagDegrees * std::sin(FlagSpeed * now), 0));
}
