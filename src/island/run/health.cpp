/*
 * Keeps one owner's hit points within bounds and maintains the shared list of enabled instances.
 * OnEnable enters an instance in the list; disabling and destruction both go through Unlist, so no
 * freed pointer stays behind. Init and SetMax move the maximum and the current points together.
 */
#include "island/run/health.h"

#include <algorithm>

Health::~Health() {
    Unlist();
}

void Health::OnCreate() {
    current = maxHealth;
}

void Health::OnEnable() {
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Health::OnDisable() {
    Unlist();
}

void Health::Unlist() {
    std::erase(all, this);
}

void Health::Init(float max, float hitRadius, float height) {
    maxHealth = max;
    radius = hitRadius;
    barHeight = height;
    current = max;
}

void Health::Damage(float amount) {
    // Written as a negated test so that NaN is turned away too.
    if (!(amount > 0) || IsDead()) return;
    current = std::max(0.0f, current - amount);
    Damaged.Emit(amount);
    if (IsDead()) Died.Emit();
}

float Health::Heal(float amount) {
    if (!(amount > 0) || IsDead()) return 0;
    const float before = current;
    current = std::min(maxHealth, current + amount);
    return std::max(0.0f, current - before);
}

void Health::Revive(float fraction) {
    current = std::max(1.0f, maxHealth * fraction);
}

// From 40 of 100, a maximum of 150 gives 90; from 80 of 100, a maximum of 60 gives 60.
void Health::SetMax(float max) {
    const float rise = max - maxHealth;
    maxHealth = max;
    if (rise > 0) current += rise;
    current = std::clamp(current, 0.0f, std::max(0.0f, max));
}

void Health::Restore(float maximum, float currentValue) {
    maxHealth = maximum;
    // A maximum below 1 still leaves the owner alive: the lower bound wins.
    current = std::max(1.0f, std::min(currentValue, maximum));
}
