/*
 * Draws the round day and night clock with its title, value and status, and reports a click on it.
 * Draw lays down the shadow, the warning halo, one of two dials and then the texts, each covering
 * what came before. The readout supplies the state and the time passed in drives the pulse, so
 * nothing is remembered between calls. Endless mode has no day progress to show, so it gets fixed
 * hand positions and its own texts. Draw changes no pause state itself: acting on the click is
 * left to the caller.
 */
#include "ui/hud/day_dial.h"

#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/hud/hud_texts.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr float SizePortrait = 128;
constexpr float SizeLandscape = 132;
constexpr float MarginPortrait = 12;
constexpr float MarginLandscape = 20;
constexpr float PulseRate = 6;

const Color ShadowColor{0.28f, 0.22f, 0.18f, 0.14f};
// The shadow is also 4 larger than the face, so it shows 2 at the left and right and 7 below.
constexpr Vec2 ShadowShift{-2, 3};
constexpr float ShadowGrow = 4;
constexpr float HaloGrow = 10;
constexpr float HaloBeat = 4;
constexpr float HaloAlpha = 0.18f;
constexpr float HaloBeatAlpha = 0.22f;
constexpr float WarnBlend = 0.4f;

// The painted half dial.
constexpr float IconShare = 1.015f;
constexpr float HalfRadiusShare = 0.855f;
constexpr int HalfDots = 22;
constexpr float HalfGap = 0.11f;
constexpr float HalfDotLit = 6;
constexpr float HalfDotDim = 4.5f;
const Color HalfDotOff{1, 0.99f, 0.95f, 0.55f};
const Color DayArc = Math::Rgb(0xA8, 0x66, 0x1A);
const Color NightArcDay = Math::Rgb(0x3E, 0x4C, 0x94);
constexpr float HandHalo = 22;
constexpr float HandHaloAlpha = 0.25f;
constexpr float HandHaloBeat = 0.1f;
constexpr float HandRim = 14;
constexpr float HandPaper = 11;
constexpr float HandCore = 6;

// The full dial drawn in code.
constexpr float DiscInset = 4;
constexpr Color NightDisc{0.84f, 0.87f, 0.97f, 1};
constexpr float ShineLeft = 0.18f;
constexpr float ShineTop = 0.12f;
constexpr float ShineTrim = 0.36f;
const Color ShineColor{1, 1, 1, 0.04f};
constexpr float RingInset = 13;
constexpr int RingDots = 60;
constexpr float RingDotLit = 7;
constexpr float RingDotDim = 5;
constexpr float RingDotDimAlpha = 0.28f;
const Color FullNight = Math::Rgb(0x6E, 0x7F, 0xC9);
const Color FullDay = Math::Rgb(0xD9, 0x96, 0x3A);
constexpr float FullHandHalo = 40;
constexpr float FullHandHaloAlpha = 0.22f;
constexpr float MoonSize = 18;
constexpr float MoonCut = 17;
// The offset from the hand to the cutting circle's top left corner, not to its centre, which lands
// at (4.5, -2.5).
constexpr Vec2 MoonCutShift{-4, -11};
constexpr float SunSize = 20;
constexpr float SunCore = 12;
const Color SunCoreColor = Math::Rgb(0xF2, 0xCF, 0x7A);

// The texts on the face.
const Color TitleNight = Math::Rgb(0x5E, 0x6F, 0xB0);
const Color TitleDay = Math::Rgb(0xB5, 0x7A, 0x1E);
constexpr float TitleSize = 13;
constexpr float TitleRise = 34;
constexpr float TitleHeight = 18;
constexpr float ValueSize = 30;
constexpr float ValueRise = 17;
constexpr float ValueHeight = 34;
constexpr float StatusSize = 12;
constexpr float StatusDrop = 17;
constexpr float StatusHeight = 16;

Rect Around(Vec2 c, float size) {
    return Rect(c.x - size / 2, c.y - size / 2, size, size);
}

// Degrees start at the right and, as y grows downwards, run clockwise: 90 is the bottom, 180 the
// left, 270 the top.
Vec2 OnCircle(Vec2 c, float radius, float degrees) {
    const float a = degrees * Math::Deg2Rad;
    return c + radius * Vec2(std::cos(a), std::sin(a));
}

Color WarnColor(float pulse) {
    // At the peak of the pulse the colour is 40 percent of the way from Coral to Accent.
    return Math::Lerp(UiSkin::Coral, UiSkin::Accent, Math::Clamp01(WarnBlend * pulse));
}

void DrawHalfDial(const Rect& face, const HudReadout& r, float pulse) {
    const Vec2 c = face.Center();
    const float s = face.width;
    const Color saved = Gui::color;
    Gui::color = saved * UiSkin::PaperTint();
    UiSkin::DrawIcon(Around(c, IconShare * s), "ui_daynight_dial");
    Gui::color = saved;

    const bool endless = r.Endless();
    // Endless mode parks the hand in the middle of the arc.
    const float p = endless ? 0.5f : Math::Clamp01(r.clock.progress);
    // By day the hand travels from the left over the top to the right; by night and in endless
    // mode from the right through the bottom to the left.
    const float offset = r.clock.night || endless ? 0.0f : 180.0f;
    // The night colour is the default and also serves endless mode. A warning overrides it and
    // comes before the day colour, so it shows in both halves.
    Color arc = Math::Lerp(NightArcDay, UiSkin::Moon, UiSkin::Night());
    if (r.clock.warning)
        arc = WarnColor(pulse);
    else if (!r.clock.night && !endless)
        arc = DayArc;

    const float radius = HalfRadiusShare * s / 2;
    for (int i = 0; i < HalfDots; ++i) {
        // The centre of dot i as a share of the arc. Dots 9 to 12 fall within 0.11 of the middle
        // and are skipped, so 18 of the 22 are drawn.
        const float h = (static_cast<float>(i) + 0.5f) / HalfDots;
        // The middle of the arc is left open under the texts.
        if (std::fabs(h - 0.5f) < HalfGap) continue;
        const bool passed = h <= p;
        UiSkin::DrawCircle(Around(OnCircle(c, radius, 180 * h + offset), passed ? HalfDotLit : HalfDotDim),
                           passed ? arc : HalfDotOff);
    }
    const Vec2 hand = OnCircle(c, radius, 180 * p + offset);
    // The hand is four circles on one centre, drawn from the largest to the smallest so that each
    // leaves a rim of the one before.
    UiSkin::DrawCircle(Around(hand, HandHalo), Color(Vec3(arc), HandHaloAlpha + HandHaloBeat * pulse));
    UiSkin::DrawCircle(Around(hand, HandRim), UiSkin::Pencil);
    UiSkin::DrawCircle(Around(hand, HandPaper), UiSkin::PaperWhite);
    UiSkin::DrawCircle(Around(hand, HandCore), arc);
}

void DrawFullDial(const Rect& face, const HudReadout& r, float pulse) {
    const float s = face.width;
    UiSkin::DrawCircle(face, UiSkin::Pencil);
    // The inset leaves a Pencil rim 4 wide from the circle beneath.
    const Rect disc(face.x + DiscInset, face.y + DiscInset, s - 2 * DiscInset, s - 2 * DiscInset);
    if (r.clock.night)
        UiSkin::DrawDisc(disc, NightDisc);
    else
        UiSkin::DrawDisc(disc);
    // The width loses twice the left offset, which keeps the shine centred on the disc.
    UiSkin::DrawCircle(Rect(disc.x + ShineLeft * s, disc.y + ShineTop * s, disc.width - ShineTrim * s, disc.width / 2),
                       ShineColor);

    // Endless mode lights the whole ring and puts the hand at the top.
    const float p = r.Endless() ? 1.0f : Math::Clamp01(r.clock.progress);
    const Color colour = r.clock.warning ? WarnColor(pulse) : (r.clock.night ? FullNight : FullDay);
    const Vec2 c = face.Center();
    const float radius = s / 2 - RingInset;
    for (int i = 0; i < RingDots; ++i) {
        const float v = (static_cast<float>(i) + 0.5f) / RingDots;
        const bool passed = v <= p;
        // The -90 makes the ring start at the top. At a progress of 0.25, dots 0 to 14 are lit and
        // the hand points right.
        UiSkin::DrawCircle(Around(OnCircle(c, radius, 360 * v - 90), passed ? RingDotLit : RingDotDim),
                           passed ? colour : Color(Vec3(UiSkin::Pencil), RingDotDimAlpha));
    }
    const Vec2 hand = OnCircle(c, radius, 360 * p - 90);
    UiSkin::DrawCircle(Around(hand, FullHandHalo), Color(Vec3(colour), FullHandHaloAlpha));
    if (r.clock.night) {
        UiSkin::DrawCircle(Around(hand, MoonSize), UiSkin::Text);
        // A paper circle laid over the upper right of the moon leaves a crescent at the lower
        // left.
        UiSkin::DrawCircle(Rect(hand.x + MoonCutShift.x, hand.y + MoonCutShift.y, MoonCut, MoonCut),
                           UiSkin::PaperWhite);
    } else {
        UiSkin::DrawCircle(Around(hand, SunSize), UiSkin::Accent);
        UiSkin::DrawCircle(Around(hand, SunCore), SunCoreColor);
    }
}

}  // namespace

Rect DayDial::Face(const HudFrame& frame) {
    const bool portrait = frame.Portrait();
    const float s = portrait ? SizePortrait : SizeLandscape;
    const float m = portrait ? MarginPortrait : MarginLandscape;
    const float y = portrait ? frame.Top() + HudFrame::DialDrop : frame.Top();
    // Keeps the dial in the right corner: its left edge is at W - 152 in landscape and W - 140 in
    // portrait.
    return Rect(frame.W - s - m, y, s, s);
}

float DayDial::Pulse(float now) {
    // Swings between 0 and 1 about once a second (2 * pi / 6 = 1.05 s), so users can scale it
    // without clamping.
    return 0.5f + 0.5f * std::sin(PulseRate * now);
}

DayDial::Status DayDial::StatusOf(const HudReadout& r) {
    const ClockReadout& c = r.clock;
    const bool endless = r.Endless();
    // The first match wins, so the order is the priority: a pause or double speed hides even a
    // warning.
    if (c.paused) return {"已暂停", UiSkin::Coral};
    if (c.fastForward) return {"2 倍速", UiSkin::Accent};
    if (endless && r.waves.present && r.waves.endlessPrepLeft > 0)
        return {fmt::format("准备 {} 秒", static_cast<int>(std::ceil(r.waves.endlessPrepLeft))), UiSkin::Accent};
    // Endless mode ends here, so the day and night states below never show in it.
    if (endless) return {"轮", UiSkin::TextSoft};
    if (c.holdingForTowers) return {"等你造塔", UiSkin::Coral};
    if (c.holdingForEnemies) return {"清完才天亮", UiSkin::Coral};
    if (c.warning) return {"即将入夜", UiSkin::Coral};
    if (c.night) return {"距天亮", UiSkin::TextSoft};
    return {"距入夜", UiSkin::TextSoft};
}

std::string DayDial::TitleOf(const HudReadout& r) {
    if (r.Endless()) return "无尽黑夜";
    return r.clock.night ? fmt::format("第 {} 夜", r.clock.day) : fmt::format("第 {} 天", r.clock.day);
}

std::string DayDial::ValueOf(const HudReadout& r) {
    // Without wave data the round reads as 1.
    if (r.Endless()) return fmt::format("<b>{}</b>", r.waves.present ? r.waves.endlessRound : 1);
    // While the night waits for its last enemies, their number takes the place of the remaining
    // time.
    if (r.clock.holdingForEnemies) return fmt::format("<b>{} 只</b>", r.clock.enemiesLeft);
    return "<b>" + HudTexts::FormatTime(r.clock.timeRemaining) + "</b>";
}

float DayDial::HalfDialAngle(const HudReadout& r) {
    const bool endless = r.Endless();
    // The same sum places the hand in DrawHalfDial, so keep the two in step. A progress of 0.25
    // gives 225 by day and 45 by night; endless mode gives 90.
    const float p = endless ? 0.5f : Math::Clamp01(r.clock.progress);
    return 180 * p + (r.clock.night || endless ? 0.0f : 180.0f);
}

bool DayDial::Draw(HudFrame& frame, const HudReadout& r, const Rect& face, bool halfDial, float now) {
    if (!r.clock.present) return false;
    frame.Track(face);
    const float s = face.width;
    const float pulse = Pulse(now);
    UiSkin::DrawCircle(Rect(face.x + ShadowShift.x, face.y + ShadowShift.y, s + ShadowGrow, s + ShadowGrow),
                       ShadowColor);
    if (r.clock.warning) {
        // The halo reaches 10 to 14 beyond the face, and its alpha moves between 0.18 and 0.40 on
        // the same beat.
        const float grow = HaloGrow + HaloBeat * pulse;
        UiSkin::DrawCircle(Rect(face.x - grow, face.y - grow, s + 2 * grow, s + 2 * grow),
                           Color(Vec3(UiSkin::Coral), HaloAlpha + HaloBeatAlpha * pulse));
    }
    if (halfDial)
        DrawHalfDial(face, r, pulse);
    else
        DrawFullDial(face, r, pulse);

    const float cy = face.Center().y;
    Gui::Label(Rect(face.x, cy - TitleRise, s, TitleHeight), GuiContent(TitleOf(r)),
               HudStyles::Sized(UiSkin::Center, TitleSize, UiSkin::ForText(r.clock.night ? TitleNight : TitleDay)));
    // Held as a copy, so the warning colour below stays with this label.
    GuiStyle value = HudStyles::Sized(UiSkin::Center, ValueSize);
    if (r.clock.warning) value.normal.textColor = UiSkin::Coral;
    Gui::Label(Rect(face.x, cy - ValueRise, s, ValueHeight), GuiContent(ValueOf(r)), value);
    const Status status = StatusOf(r);
    Gui::Label(Rect(face.x, cy + StatusDrop, s, StatusHeight), GuiContent(status.text),
               HudStyles::Sized(UiSkin::Center, StatusSize, status.color));

    frame.TipOver(face, r.clock.paused ? "点击表盘继续（空格）" : "点击表盘暂停（空格）");
    // The click area is the square around the dial, the same one that was tracked and given the
    // tip.
    return UiAnim::Click(face);
}
