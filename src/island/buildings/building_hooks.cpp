/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "island/buildings/building_hooks.h"

BuildingHooks& BuildingHooks::Scene() {
    static BuildingHooks hooks;
    return hooks;
}
