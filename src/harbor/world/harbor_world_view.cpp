/*
 * Answers by walking Buildings() afresh on each call, so the results follow the placed world
 * without a cache.
 */
#include "harbor/world/harbor_world_view.h"

#include "harbor/catalog/harbor_building_def.h"
#include "harbor/world/harbor_building_state.h"

int HarborWorldView::CountOf(std::string_view id) const {
    int count = 0;
    for (const HarborBuildingState* building : Buildings())
        if (building->Def().id == id) ++count;
    return count;
}

bool HarborWorldView::HasBuilt(std::string_view id) const {
    // An unconnected match does not end the search, since a later building of the kind may be
    // connected.
    for (const HarborBuildingState* building : Buildings())
        if (building->Def().id == id && building->connected) return true;
    return false;
}
