/*
 * Turns frame time into a repeating production cycle; each time it fills, the pile is collected
 * and the model squashes.
 */
#include "scene/sheet_building.h"

#include "engine/core/time.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/production_pile.h"

void SheetBuilding::OnUpdate() {
    if (!producing || Time::Delta() <= 0) return;
    progress += Time::Delta() / interval;
    if (progress < 1) return;
    progress = 0;
    if (ProductionPile* p = pile.Get()) p->Collect();
    if (BuildingAnimator* a = animator.Get()) a->Squash();
}
