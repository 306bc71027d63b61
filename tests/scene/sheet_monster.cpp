/*
 * Drives a monster's look from a private clock that times its strikes and hits.
 */
#include "scene/sheet_monster.h"

#include "engine/core/time.h"

#include <cmath>

namespace {

constexpr float StrikeInterval = 3.1f;
constexpr float HitInterval = 4.3f;

}  // namespace

void SheetMonster::OnUpdate() {
    const float dt = Time::Delta();
    if (dt <= 0) return;
    const float before = clock;
    clock += dt;
    const auto crossed = [&](float interval) {
        // True when this frame passes a multiple of the interval: going from 3.05 to 3.15 crosses
        // 3.1 and strikes once.
        return std::floor((before + phase) / interval) != std::floor((clock + phase) / interval);
    };
    if (crossed(StrikeInterval)) look.Strike();
    if (crossed(HitInterval)) {
        look.Flinch(1);
        look.Flash();
    }
    look.Update(dt, pose);
}
