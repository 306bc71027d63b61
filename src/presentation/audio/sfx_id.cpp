/*
 * Looks up an effect's name, minimum gap and variant count in a constant table indexed by the enum
 * value. The rows must therefore stand in enum order: a row moved alone would give its effect
 * another's name and timing.
 */
#include "presentation/audio/sfx_id.h"

#include <array>

namespace {

// Quick, often repeated sounds get five variants so that a volley does not sound like one sample looped.
const std::array<SfxInfo, SfxCount> Table{{
    {"shoot", 0.06f, 5},          {"hit", 0.07f, 5},
    {"enemy_die", 0.06f, 5},      {"collect", 0.05f, 3},
    {"build", 0.05f, 3},          {"bell", 0.25f, 3},
    {"flash", 0.20f, 3},          {"corvane_hit", 0.12f, 3},
    {"wave_start", 0.50f, 3},     {"burn", 0.12f, 3},
    {"crit", 0.08f, 5},           {"bow_shot", 0.06f, 5},
    {"harpoon_shot", 0.10f, 3},   {"catapult_throw", 0.15f, 3},
    {"boulder_impact", 0.12f, 3}, {"flare_shot", 0.15f, 3},
    {"gust", 0.20f, 3},           {"heavy_hit", 0.09f, 5},
    {"armor_clink", 0.10f, 5},    {"explosion", 0.10f, 3},
    {"ui_click", 0.03f, 3},       {"coin", 0.05f, 3},
    {"pickup", 0.10f, 3},
}};

}  // namespace

SfxInfo SfxInfoOf(SfxId id) {
    const int index = static_cast<int>(id);
    // Tested before the cast to size_t, which would turn a negative id into a huge index.
    if (index < 0 || index >= SfxCount) return {"", 0.0f, 3};
    return Table[static_cast<std::size_t>(index)];
}
