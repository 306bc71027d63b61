/*
 * Starts the rise of whichever island motion is current.
 */
#include "app/rise_at_start.h"

#include "island/terrain/island_motion.h"

void RiseAtStart::OnStart() {
    if (IslandMotion* motion = IslandMotion::Current()) motion->Rise();
}
