/*
 * Matches the id exactly, case included, against five fixed names and returns the corresponding
 * weight field.
 */
#include "defence/waves/wave_plan.h"

float WavePlan::Weight(std::string_view monsterId) const {
    if (monsterId == "enm_wisp") return wisp;
    if (monsterId == "enm_drowned") return drowned;
    if (monsterId == "enm_snuffer") return snuffer;
    if (monsterId == "enm_moth") return moth;
    if (monsterId == "enm_crab") return crab;
    return 0;
}
