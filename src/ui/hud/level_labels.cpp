/*
 * Works in two steps: Gather turns buildings and the beacon into marks that hold world positions,
 * and Draw projects those through the camera and paints them. Draw reads only the marks, so
 * whatever a label or ring needs must be put into its mark by Gather.
 */
#include "ui/hud/level_labels.h"

#include "engine/core/scene_object.h"
#include "engine/gui/gui.h"
#include "island/buildings/building.h"
#include "island/run/health.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/hud/hud_texts.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr float TierWhiten = 0.15f;
const Color PlainLevel = Math::Rgb(0xF3, 0xD5, 0x8E);
constexpr float LabelRise = 22;
constexpr float LabelHeight = 18;
constexpr float LabelSlack = 2;
constexpr Vec2 DashSize{7, 1.5f};
constexpr float DashRise = 13;
constexpr float DashGapLeft = 11;
constexpr float DashGapRight = 4;
constexpr float DashAlpha = 0.75f;
constexpr float RingDrop = 10;
constexpr float RingRadius = 11;
constexpr int RingDots = 20;
constexpr float RingDot = 4;
constexpr float BeaconRingLift = 0.6f;
constexpr float BeaconRingRadius = 16;
constexpr int BeaconRingDots = 28;
constexpr float BeaconRingDot = 5;
const Color RingOff{0, 0, 0, 0.45f};

void DrawLevel(Vec2 at, int level, Color colour) {
    const std::string text = HudTexts::Roman(level);
    const GuiStyle style = HudStyles::Level();
    // Measured on the bare numeral, before the bold and colour are added, so that markup can't
    // count toward the width. The slack then gives the box 2 more on each side.
    const float w = style.CalcSize(GuiContent(text)).x;
    UiSkin::ShadowLabel(Rect(at.x - w / 2 - LabelSlack, at.y - LabelRise, w + 2 * LabelSlack, LabelHeight),
                        UiSkin::Colored("<b>" + text + "</b>", colour), style);
    const Color dash(Vec3(colour), DashAlpha);
    // The left dash starts 11 before the text and is 7 wide, so it ends 4 short of it, matching
    // the gap of 4 on the right.
    HudFrame::Fill(Rect(at.x - w / 2 - DashGapLeft, at.y - DashRise, DashSize.x, DashSize.y), dash);
    HudFrame::Fill(Rect(at.x + w / 2 + DashGapRight, at.y - DashRise, DashSize.x, DashSize.y), dash);
}

}  // namespace

Color LevelLabels::LabelColor(std::optional<Color> tier) {
    if (!tier) return PlainLevel;
    // A channel of 0.4 becomes 0.4 + 0.6 * 0.15 = 0.49. Alpha is set to 1 whatever the tier's
    // colour carried.
    return Color(Math::Lerp(Vec3(*tier), Vec3(1), TierWhiten), 1);
}

std::vector<LevelMark> LevelLabels::Gather(const TierColor& tierColor, const Health* beacon,
                                           std::optional<float> beaconUpgrade) {
    std::vector<LevelMark> marks;
    for (const Building* building : Building::Active()) {
        const Health* health = building->HealthOf();
        if (health == nullptr || health->IsDead()) continue;
        // A level 1 building gets past this only while it upgrades; Draw then gives it a ring and
        // no numeral.
        if (building->Level() <= 1 && !building->IsUpgrading()) continue;
        LevelMark mark;
        mark.anchor = building->Owner().Position() + Vec3(0, health->barHeight, 0);
        mark.level = building->Level();
        // An empty function is allowed and means no tier colour; calling it without the test would
        // throw.
        mark.color = LabelColor(tierColor ? tierColor(*building) : std::nullopt);
        mark.upgrading = building->IsUpgrading();
        mark.upgrade = building->UpgradeProgress01();
        marks.push_back(mark);
    }
    // Both are needed: the health says where the ring stands, the optional how full it is. An
    // upgrade at 0 still gets its ring, because the test asks whether there is a value, not how
    // large it is.
    if (beacon != nullptr && beaconUpgrade) {
        LevelMark mark;
        mark.anchor = beacon->Owner().Position() + Vec3(0, beacon->barHeight + BeaconRingLift, 0);
        mark.upgrading = true;
        mark.upgrade = *beaconUpgrade;
        mark.beacon = true;
        marks.push_back(mark);
    }
    return marks;
}

void LevelLabels::Draw(const HudFrame& frame, const Camera& camera, std::span<const LevelMark> marks) {
    for (const LevelMark& mark : marks) {
        const std::optional<Vec2> at = frame.ToGui(camera, mark.anchor);
        if (!at) continue;
        // Gather sets no level on the beacon's mark, so it is finished here, before the level is
        // looked at. Its larger ring is centred on the anchor, while a building's sits 10 lower,
        // under the numeral.
        if (mark.beacon) {
            UiSkin::DrawRadialProgress(*at, BeaconRingRadius, mark.upgrade, UiSkin::Accent, RingOff, BeaconRingDots,
                                       BeaconRingDot);
            continue;
        }
        if (mark.level > 1) DrawLevel(*at, mark.level, mark.color);
        if (mark.upgrading)
            UiSkin::DrawRadialProgress(Vec2(at->x, at->y + RingDrop), RingRadius, mark.upgrade, UiSkin::Accent, RingOff,
                                       RingDots, RingDot);
    }
}
