#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

#include <vector>

/// Hit points of whatever a run can destroy: buildings and towers, monsters and the beacon. Every change
/// goes through the operations below, which clamp by fixed rules; nothing fails loudly: damage that is not
/// positive, and damage to the dead, are ignored.
class Health : public Component {
public:
    float maxHealth = 100;
    /// Attackers stop at their attack range plus this radius.
    float radius = 0.5f;
    /// Height of the health bar above the ground.
    float barHeight = 1.2f;

    /// Every enabled instance, in the order they were enabled: the HUD's health bars.
    static const std::vector<Health*>& All() { return all; }

    float Current() const { return current; }
    /// Current over maximum; 0 when the maximum is not positive.
    float Fraction() const { return maxHealth > 0 ? current / maxHealth : 0.0f; }
    bool IsDead() const { return current <= 0; }

    void Init(float max, float hitRadius, float height);
    /// Lowers the hit points, never below 0, and raises Damaged with the amount asked for. If the owner is
    /// then dead (read again after the Damaged handlers, which may heal), Died follows. The dead ignore
    /// damage, so Died comes once per death.
    void Damage(float amount);
    /// The points actually gained, up to the maximum; 0 for a non-positive amount or a dead owner. No event.
    float Heal(float amount);
    /// Brings the owner back (or tops it up) to the fraction of its maximum, and to at least 1 point.
    void Revive(float fraction);
    /// A new maximum. A rise lifts the current points by as much; a fall leaves them as they are, but never
    /// above the new maximum.
    void SetMax(float max);
    /// A checkpoint's values. The current points are kept within 1..maximum, so a restore never leaves the
    /// owner dead. No event.
    void Restore(float maximum, float currentValue);

    /// The amount asked for, raised after the points were lowered.
    Signal<float> Damaged;
    /// Raised when a hit takes the last point. A handler may destroy the owner.
    Signal<> Died;

    ~Health() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Unlist();

    float current = 100;
    static inline std::vector<Health*> all;
};
