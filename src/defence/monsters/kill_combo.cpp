/*
 * Tracks kill streaks by timestamps; a lapsed count stays until the next kill.
 */
#include "defence/monsters/kill_combo.h"

#include "engine/core/time.h"

#include <algorithm>

void KillCombo::Register() {
    const float now = Time::Now();
    if (now - lastKillTime > ComboWindow) count = 0;
    ++count;
    lastKillTime = now;
    if (std::find(Steps.begin(), Steps.end(), count) != Steps.end()) Milestone.Emit(count);
}

bool KillCombo::Active() {
    // At a gap of exactly ComboWindow this is false, yet Register still extends the streak.
    return Time::Now() - lastKillTime < ComboWindow && count > ShownAfter;
}
