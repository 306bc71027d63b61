#include "ui/hud/health_bars.h"

#include "engine/core/scene_object.h"
#include "island/run/health.h"
#include "ui/hud/hud_frame.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr Vec2 BeaconSize{84, 8};
constexpr Vec2 OtherSize{34, 5};
constexpr float PlateMargin = 1.5f;
const Color PlateColor{0.08f, 0.1f, 0.15f, 0.8f};
const Color BackColor{0, 0, 0, 0.35f};

}  // namespace

bool HealthBars::Shown(const Health& health, bool isBeacon, bool night) {
    if (health.IsDead()) return false;
    if (isBeacon && night) return true;
    return health.Fraction() < 1;
}

void HealthBars::Draw(const HudFrame& frame, const Camera& camera, const Health* beacon, bool night) {
    for (const Health* health : Health::All()) {
        const bool isBeacon = health == beacon;
        if (!Shown(*health, isBeacon, night)) continue;
        const Vec3 anchor = health->Owner().Position() + Vec3(0, health->barHeight, 0);
        const std::optional<Vec2> at = frame.ToGui(camera, anchor);
        if (!at) continue;
        const Vec2 size = isBeacon ? BeaconSize : OtherSize;
        const Rect bar(at->x - size.x / 2, at->y, size.x, size.y);
        UiSkin::DrawBar(
            Rect(bar.x - PlateMargin, bar.y - PlateMargin, bar.width + 2 * PlateMargin, bar.height + 2 * PlateMargin),
            0, PlateColor, PlateColor);
        const float k = Math::Clamp01(health->Fraction());
        UiSkin::DrawBar(bar, k, Math::Lerp(UiSkin::Coral, UiSkin::Good, k), BackColor);
    }
}
