/*
 * Times the exit of a picked card and holds its action until a Tick finds the time up; Begin, K
 * and Tick all need the same clock.
 */
#include "ui/hud/card_outro.h"

#include "engine/core/math.h"

#include <utility>

bool CardOutro::Begin(std::string cardKey, int cardIndex, std::function<void()> then, float now) {
    if (running) return false;
    running = true;
    key = std::move(cardKey);
    index = cardIndex;
    action = std::move(then);
    start = now;
    return true;
}

float CardOutro::K(const std::string& cardKey, float now) const {
    if (!running || cardKey != key) return 0;
    // At 0.15 s into the 0.3 s exit this gives 0.5.
    return Math::Clamp01((now - start) / OutroTime);
}

void CardOutro::Tick(float now) {
    if (!running || now - start < OutroTime) return;
    std::function<void()> then = std::move(action);
    running = false;
    key.clear();
    action = nullptr;
    index = -1;
    if (then) then();
}
