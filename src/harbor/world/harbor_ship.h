#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "harbor/economy/ship_state.h"
#include "harbor/world/harbor_ship_route.h"

class HexGrid;
class SceneObject;

/// The merchant ship 海鸥号. It only moves: sails in along its water route when told to arrive, lies at
/// the dock, sails out when told to leave and hides, bobbing on the waves all the while. When it comes and
/// goes is the harbor economy's decision. Runs on game time, so a paused game holds it where it is.
class HarborShip : public Component {
public:
    static constexpr float DefaultSailSeconds = 6;
    static constexpr float OutToSea = 26;
    static constexpr float OffToSide = 8;
    static constexpr float ArriveBellVolume = 0.4f;
    static constexpr float LeaveBellVolume = 0.25f;

    /// Sets the ship up hidden and away. dock is the dock's position, seaDirection the way it faces the
    /// water; without a grid (or without water to sail) the ship takes a curve between sea and berth.
    void Init(Vec3 dock, Vec3 seaDirection, float seaLevel, const HexGrid* grid);
    /// Shows the ship and sails it in; the harbor calls it only while the ship is away.
    void Arrive();
    /// Sails out; nothing unless docked.
    void Leave();

    ShipState Current() const { return state; }
    bool Docked() const { return state == ShipState::Docked; }
    const HarborShipRoute& Route() const { return route; }
    float SailTime() const { return sailTime; }
    Vec3 Berth() const { return dockPoint; }
    Vec3 FarPoint() const { return farPoint; }
    /// The quadratic curve through a, b and c at k.
    static Vec3 Bezier(Vec3 a, Vec3 b, Vec3 c, float k);

private:
    static constexpr float LookAhead = 0.6f;
    static constexpr float CurveStep = 0.02f;
    static constexpr float CurveBend = 4;
    static constexpr float ArriveCurveShare = 0.6f;
    static constexpr float LeaveCurveShare = 0.4f;
    static constexpr float TurnRate = 4;
    static constexpr float MinHeading = 0.0001f;
    static constexpr float MinDirection = 1e-5f;
    static constexpr float DefaultDockDistance = 1.9f;

    void OnUpdate() override;
    void Sail(float dt, Vec3& heading);
    void Waves(float now);
    void Dock();

    ShipState state = ShipState::Away;
    Vec3 dockPoint{0};
    Vec3 farPoint{0};
    Vec3 dockDir{0};
    float t = 0;
    float sailTime = DefaultSailSeconds;
    HarborShipRoute route;
    Handle<SceneObject> model;
    Handle<SceneObject> sail;
    Handle<SceneObject> flag;
};
