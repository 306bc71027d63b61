#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>

class Material;
class ResourceBank;
class SceneObject;

/// The soul a monster releases when it dies for good: a small glowing sphere that arcs from the body to the
/// top of the beacon, speeding up as it goes, and on arrival pays the monster's oil into the bank and
/// brightens the beacon's lamp. At most MaxAlive fly at once; beyond that, and whenever there is no beacon
/// or no glow material, the oil is paid at once and no orb is made. Paused game time holds orbs in the air;
/// an orb whose beacon is gone ends at its arc's control point.
class SoulOrb : public Component {
public:
    static constexpr int MaxAlive = 80;
    static constexpr float MinDuration = 0.55f;
    static constexpr float MaxDuration = 0.85f;
    static constexpr float MinArc = 2;
    static constexpr float MaxArc = 3.5f;
    static constexpr float Scatter = 1.2f;
    static constexpr float StartScale = 0.12f;
    static constexpr float Shrink = 0.05f;
    /// The orb flies to this height above the beacon's foot: its lamp.
    static constexpr float ArrivalHeight = 3.2f;

    /// Sends an orb carrying oil from a point to the beacon (null: none). Draws duration, arc height and
    /// scatter from the gameplay generator in that order. An orb is made even for 0 oil.
    static void Spawn(Vec3 from, SceneObject* beacon, int oil, ResourceBank* bank,
                      const std::shared_ptr<Material>& glow);
    /// Orbs in flight.
    static int Alive() { return alive; }

    Vec3 Start() const { return start; }
    Vec3 Control() const { return control; }
    float Duration() const { return duration; }
    float Progress() const { return t; }

    ~SoulOrb() override;

private:
    void OnUpdate() override;
    static void PayNow(int oil, ResourceBank* bank);

    Vec3 start{0};
    Vec3 control{0};
    Handle<SceneObject> target;
    float duration = MinDuration;
    float t = 0;
    int oil = 0;
    Handle<ResourceBank> bank;
    bool counted = false;

    static inline int alive = 0;
};
