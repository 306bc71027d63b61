#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>

class BeaconLightControl;
class CorvaneTower;
class Enemy;
class Light;
class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;

/// The beacon's beam on its spot light: the visible cone, the automatic aim (an idle sweep, or a lock on the
/// nearest monster that follows the group around it), the turn toward the manual light point, the light that
/// marks every monster inside the cone, and the ring that shows where the point lies. The tower's beam pass
/// calls these in its order; without a beam light there is no beam, without a material no cone, and
/// without the effects kit no ring.
class BeaconBeam {
public:
    /// Seconds between the lock's choices.
    static constexpr float RetargetSeconds = 0.4f;
    /// A monster's group is everyone within this of it.
    static constexpr float ClusterRadius = 2.5f;
    /// Seconds a monster in the beam stays lit; the beam renews it every frame.
    static constexpr float LitSeconds = 0.25f;
    /// The cone's mesh: apex at the origin, a rim of RimVertices on the unit circle at z = 1.
    static constexpr int RimVertices = 24;
    static constexpr int RingPoints = 40;

    /// The two-faced cone mesh "BeamCone".
    static std::shared_ptr<Mesh> BuildConeMesh();
    /// Builds the cone under the beam light, once; nothing without the light or the material.
    void BuildCone(Light* beamLight, const std::shared_ptr<Material>& material);

    void Aim(CorvaneTower& tower, BeaconLightControl& control, Light& beamLight, float dt);
    void Illuminate(const CorvaneTower& tower, const BeaconLightControl& control, const Light& beamLight) const;
    void UpdateCone(const Light* beamLight, float night);
    void UpdatePointRing(const CorvaneTower& tower, const BeaconLightControl& control, float night);

    /// The mean position of every live monster within ClusterRadius of m, m included.
    static Vec3 ClusterCenter(const Enemy& m);
    /// The mean position of the live monsters within radius of p, measured on the ground; false (centre p)
    /// when there are none.
    static bool NearestCluster(Vec3 p, float radius, Vec3& centre);

    Enemy* LockedEnemy() const;
    float PatrolYaw() const { return patrolYaw; }
    SceneObject* Cone() const;
    MeshRenderer* ConeRenderer() const;
    LineRenderer* PointRing() const;

private:
    Enemy* UpdateLock(const CorvaneTower& tower, float dt);
    static void Refract(const Enemy& source, float reach);

    Handle<SceneObject> cone;
    Handle<MeshRenderer> coneRenderer;
    Handle<Enemy> lockedEnemy;
    float retargetTimer = 0;
    float patrolYaw = 0;
    Handle<LineRenderer> pointRing;
};
