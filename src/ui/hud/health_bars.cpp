/*
 * Turns Health components into bars in two steps. Gather walks the global list, keeps what Shown
 * accepts and records a world anchor, a clamped fraction and the beacon flag. Draw then works from
 * those marks alone, projecting each anchor through the frame and painting, so it needs no live
 * Health.
 */
#include "ui/hud/health_bars.h"

#include "engine/core/scene_object.h"
#include "island/run/health.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr Vec2 BeaconSize{84, 8};
constexpr Vec2 OtherSize{34, 5};
constexpr float PlateMargin = 1.5f;
const Color PlateColor{0.08f, 0.1f, 0.15f, 0.8f};
const Color BackColor{0, 0, 0, 0.35f};

}  // namespace

bool HealthBars::Shown(const Health& health, bool isBeacon, bool night) {
    // Death is tested first, so a dead beacon gets no bar even at night.
    if (health.IsDead()) return false;
    if (isBeacon && night) return true;
    return health.Fraction() < 1;
}

std::vector<HealthMark> HealthBars::Gather(const Health* beacon, bool night) {
    std::vector<HealthMark> marks;
    for (const Health* health : Health::All()) {
        // A null beacon equals no entry of the list, so all marks then come out in the ordinary
        // size.
        const bool isBeacon = health == beacon;
        if (!Shown(*health, isBeacon, night)) continue;
        marks.push_back(HealthMark{health->Owner().Position() + Vec3(0, health->barHeight, 0),
                                   Math::Clamp01(health->Fraction()), isBeacon});
    }
    return marks;
}

void HealthBars::Draw(const HudFrame& frame, const Camera& camera, std::span<const HealthMark> marks) {
    std::vector<Rect> bars;
    std::vector<float> fractions;
    bars.reserve(marks.size());
    fractions.reserve(marks.size());
    for (const HealthMark& mark : marks) {
        const std::optional<Vec2> at = frame.ToGui(camera, mark.anchor);
        // Skipping before either push keeps bars and fractions the same length; the last loop
        // pairs them by index.
        if (!at) continue;
        const Vec2 size = mark.beacon ? BeaconSize : OtherSize;
        // Centred on the anchor across, hanging down from it: a beacon at x 100 gets a bar from 58
        // to 142.
        bars.emplace_back(at->x - size.x / 2, at->y, size.x, size.y);
        fractions.push_back(mark.fraction);
    }
    // Every plate first, then every bar: a busy night's bars then draw in a few batches, not two per monster.
    for (const Rect& bar : bars)
        UiSkin::DrawBar(
            Rect(bar.x - PlateMargin, bar.y - PlateMargin, bar.width + 2 * PlateMargin, bar.height + 2 * PlateMargin),
            0, PlateColor, PlateColor);
    for (std::size_t i = 0; i < bars.size(); ++i)
        UiSkin::DrawBar(bars[i], fractions[i], Math::Lerp(UiSkin::Coral, UiSkin::Good, fractions[i]), BackColor);
}
