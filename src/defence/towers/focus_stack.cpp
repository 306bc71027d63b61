/*
 * Turns an unbroken run of volleys at one target into a capped damage factor.
 */
#include "defence/towers/focus_stack.h"

#include "defence/monsters/enemy.h"

#include <algorithm>

float FocusStack::Note(Enemy* first, float stackBonus, float stackMax) {
    if (first != nullptr && target.Get() == first) {
        ++count;
    } else {
        target = first;
        count = 0;
    }
    // A bonus of 0.1 with a cap of 0.25 gives 1, 1.1, 1.2, then 1.25.
    return 1 + std::min(stackBonus * static_cast<float>(count), stackMax);
}

Enemy* FocusStack::Target() const {
    return target.Get();
}
