#pragma once

#include "engine/core/handle.h"

class Enemy;

/// The crossbow's focus: consecutive volleys whose first target is the same monster stack their damage.
class FocusStack {
public:
    /// Notes the first target of a volley and returns the damage factor of its bolts on that target: 1 plus
    /// stackBonus for each earlier consecutive volley on it, at most 1 + stackMax. A new target starts at 1.
    float Note(Enemy* first, float stackBonus, float stackMax);
    Enemy* Target() const;
    int Count() const { return count; }

private:
    Handle<Enemy> target;
    int count = 0;
};
