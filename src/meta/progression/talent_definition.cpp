/*
 * Prices ranks linearly: base 20 and growth 15 give 20, 35, 50.
 */
#include "meta/progression/talent_definition.h"

#include "engine/core/numbers.h"

int TalentDefinition::CostForRank(int rank) const {
    return Numbers::AddSaturating(baseCost, Numbers::MultiplySaturating(rank, costGrowth));
}
