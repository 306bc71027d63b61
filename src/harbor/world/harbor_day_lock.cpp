/*
 * Stops day and night and resets the time scale once, when the component starts.
 */
#include "harbor/world/harbor_day_lock.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "island/run/day_night_cycle.h"

void HarborDayLock::OnStart() {
    if (DayNightCycle* clock = World::FindFirst<DayNightCycle>(true)) clock->SetHalted(true);
    Time::SetScale(1);
}
