/*
 * Holds the one shared set of links, created on first use.
 */
#include "island/terrain/island_links.h"

IslandLinks& IslandLinks::Current() {
    static IslandLinks links;
    return links;
}
