/*
 * Draws the tutorial's cards, banners, pulsing frames and pointing fingers for the guide's current
 * step, afresh on each pass. Draw leaves early when nothing should show, scales the GUI to HUD
 * units and then picks a drawing by step. The drawing helpers share one HudFrame, so world points
 * such as a tile or tower land in the same units as the panels. Animations derive from the step's
 * elapsed time or the unscaled clock, so no animation state is stored. Button presses drive the
 * guide through Go and Next, while LetsThrough separately tells whether a point lies on the HUD
 * control the step wants used.
 */
#include "ui/tutorial/tutorial_overlay.h"

#include "defence/beacon/corvane_tower.h"
#include "defence/rewards/upgrade_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "engine/render/camera.h"
#include "island/buildings/building.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/terrain/hex_tile.h"
#include "ui/hud/build_bar.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"
#include "ui/tutorial/run_tutorial_guide.h"
#include "ui/tutorial/tutorial_texts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Step = TutorialStep;

// GUI units below which the GUI's own pixel ratio is not trusted.
constexpr float SmallestPixelsPerUnit = 0.01f;

// The button's top sits 80 above the card's bottom and it is 56 tall, which leaves 24 units
// beneath it.
constexpr float CardDim = 0.6f;
constexpr float CardMargin = 32;
constexpr float CardBodyInset = 32;
constexpr float CardBodySize = 17;
constexpr float CardTitleSize = 26;
constexpr float CardTitleTop = 26;
constexpr float CardTitleHeight = 40;
constexpr float CardBodyTop = 84;
constexpr float CardButtonWidth = 220;
constexpr float CardButtonHeight = 56;
constexpr float CardButtonFromBottom = 80;

// Text starts 28 from the screen edge and the paper 16, so the side padding is 12, the same as
// BannerPadding above and below.
constexpr float BannerSide = 16;
constexpr float BannerTextSide = 28;
constexpr float BannerTextSize = 17;
constexpr float BannerSubSize = 14;
constexpr float BannerPadding = 12;
constexpr float BannerSubGap = 4;

// Cycles are in seconds, swings in HUD units and twist angles in radians. GestureCentreY is a
// share of the frame's height.
constexpr float GestureCycle = 1.6f;
constexpr float GestureCentreY = 0.55f;
constexpr Vec2 PanSwing{70, 20};
constexpr float PinchBase = 40;
constexpr float PinchSwing = 45;
constexpr float PinchSlant = 0.6f;
constexpr float TwistSwing = 0.9f;
constexpr float TwistBase = 0.6f;
constexpr float TwistRadius = 60;
constexpr Color TwistRing{1, 0.86f, 0.45f, 0.35f};
// A phase between FingerDownFrom and FingerDownUntil, so a finger given this value is always drawn
// pressed.
constexpr float Pressed = 0.5f;
constexpr Vec2 SkipButtonOffset{-60, 110};
constexpr Vec2 SkipButtonSize{120, 48};

// DragStart and DragLength are shares of the cycle: the finger travels from 0.15 to 0.75. This
// must stay in step with FingerDownFrom and FingerDownUntil (0.15 and 0.8), so that it presses,
// drags, and lifts only after arriving.
constexpr float DragCycle = 1.8f;
constexpr float DragStart = 0.15f;
constexpr float DragLength = 0.6f;
constexpr float RingSpeed = 6;
constexpr float RingBase = 34;
constexpr float RingSwing = 8;
constexpr float RingFlat = 0.6f;
constexpr float RingAlpha = 0.6f;
constexpr float RingAlphaSwing = 0.4f;

constexpr float PulseAlpha = 0.55f;
constexpr float PulseAlphaSwing = 0.45f;
constexpr float PulseGrow = 4;
constexpr float PulseStrip = 4;

// Diameters of the fingertip; the smaller one reads as pressed. The From and Until values are
// shares of whichever cycle the caller runs.
constexpr float FingerLifted = 30;
constexpr float FingerDown = 24;
constexpr float FingerDownFrom = 0.15f;
constexpr float FingerDownUntil = 0.8f;
constexpr Color FingerTip{1, 0.95f, 0.8f, 0.85f};
constexpr float FingerRing = 6;

constexpr float TapCycle = 1;
constexpr float HoldRingFrom = 54;
constexpr float HoldRingClose = 24;
constexpr Color HoldRing{1, 0.86f, 0.45f, 0.4f};
constexpr float HoldRingAlphaSwing = 0.5f;

constexpr float SkipFingerDrop = 20;
// World units above the tower's position, unlike SkipFingerDrop, which is in HUD units.
constexpr float TowerFingerRise = 0.8f;
constexpr float TowerTapCycle = 1.2f;

// Gives the position within a repeating cycle; floor rather than truncation keeps the result from
// going negative for negative input.
float Frac(float x) {
    return x - std::floor(x);
}

// Swings between 0 and 1. At speed 6 one swing takes 2π/6, about 1.05 seconds, and unscaled time
// keeps it moving while game time is slowed or stopped.
float Wave(float speed) {
    return 0.5f + 0.5f * std::sin(speed * Time::UnscaledNow());
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

std::string Bold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

// The HUD hands out rectangles as a Vec4 of x, y, width and height.
bool Inside(const Vec4& r, Vec2 p) {
    return Rect(r.x, r.y, r.z, r.w).Contains(p);
}

}  // namespace

// The margin is the total for both sides: a centred card on a narrow screen keeps 16 units free
// left and right.
float TutorialOverlay::CardWidth(float W) {
    return std::min(CardMaxWidth, W - CardMargin);
}

// True only when the point is on the control the step asks for: the building's slot in the build
// steps, the skip-day button in Skip. Other steps, and a building with no slot, give false. The
// point must be in the same units as those rectangles.
bool TutorialOverlay::LetsThrough(const RunTutorialGuide& guide, Vec2 point) {
    switch (guide.CurrentStep()) {
    case Step::Lumber:
    case Step::Tower:
    case Step::Tower2: {
        const std::optional<Rect> slot = BuildBar::SlotRect(guide.StepBuilding());
        return slot && slot->Contains(point);
    }
    case Step::Skip: return Inside(GameHUD::SkipDayRect(), point);
    default: return false;
    }
}

void TutorialOverlay::Draw(RunTutorialGuide& guide) {
    Gui::SetDepth(RunTutorialGuide::Depth);
    // A copy, so a button that changes the guide's step during this pass does not alter what the
    // rest of the pass draws.
    const Step step = guide.CurrentStep();
    if (step == Step::WaitDay2 || step == Step::Done) return;
    // A missing session does not stop the drawing; only one in a state other than Playing does.
    if (const GameSession* session = GameSession::Current();
        session != nullptr && session->State() != SessionState::Playing)
        return;
    if (GameHUD::ModalOpen()) return;

    UiSkin::Ensure();
    // HudFrame works in pixels and the GUI matrix in GUI units, so the ratio converts both ways.
    // With 1280 units at 1.5 pixels each the frame gets 1920 pixels, and a frame scale of 2
    // becomes 2 / 1.5 = 1.33 in the matrix. The lower bound also prevents a division by zero
    // below.
    const float pixelsPerUnit = std::max(Gui::PixelsPerUnit(), SmallestPixelsPerUnit);
    const int pixelWidth = static_cast<int>(std::lround(Gui::ScreenWidth() * pixelsPerUnit));
    const int pixelHeight = static_cast<int>(std::lround(Gui::ScreenHeight() * pixelsPerUnit));
    HudFrame frame;
    frame.Begin(pixelWidth, pixelHeight, DeviceInfo::Current().safeArea, false);
    // Saved here and put back at the end. Cases in the switch must therefore break rather than
    // return, or whatever is drawn next would inherit this scale.
    const Mat4 before = Gui::matrix;
    Gui::matrix = before * Gui::ScaleAbout(frame.scale / pixelsPerUnit, Vec2(0));

    const DayNightCycle* clock = guide.Cycle();
    // Without a clock the banner takes its daytime place.
    const float bannerTop = BannerTop(frame.safeTop, clock != nullptr && clock->Phase() == DayPhase::Night);
    const bool touch = PointerInput::TouchMode;
    const std::string_view text = TutorialTexts::Text(step, touch);
    const std::string sub = TutorialTexts::Sub(step);
    switch (step) {
    case Step::Intro:
    case Step::Synergy:
    case Step::NightRules: {
        // Relies on the order of TutorialStep: inserting or moving a step changes where these
        // cards' buttons lead.
        const Step next = static_cast<Step>(static_cast<int>(step) + 1);
        Card(frame.W, frame.H, text, sub, TutorialTexts::Button(step), [&guide, next] { guide.Go(next); });
        break;
    }
    case Step::CamPan: CameraGuide(guide, frame, bannerTop, 0); break;
    case Step::CamZoom: CameraGuide(guide, frame, bannerTop, 1); break;
    case Step::CamRotate: CameraGuide(guide, frame, bannerTop, 2); break;
    case Step::Lumber:
    case Step::Tower:
    case Step::Tower2: Guide(guide, frame, bannerTop); break;
    case Step::Skip: {
        Banner(frame.W, bannerTop, text, {});
        const Vec4 r = GameHUD::SkipDayRect();
        const Rect skip(r.x, r.y, r.z, r.w);
        // A width of zero means there is no button to point at, so only the banner is drawn.
        if (skip.width > 0) ButtonHint(skip, Vec2(skip.Center().x, skip.Center().y + SkipFingerDrop));
        break;
    }
    case Step::Light:
    case Step::Focus:
        Banner(frame.W, bannerTop, text, sub);
        TapHint(guide, frame, step == Step::Focus);
        break;
    case Step::Flash: {
        Banner(frame.W, bannerTop, text, sub);
        const Vec4 r = GameHUD::FlashButtonRect();
        const Rect flash(r.x, r.y, r.z, r.w);
        const CorvaneTower* beacon = CorvaneTower::Current();
        // The button is pointed out only while the beacon can flash; until then the banner stands
        // alone.
        if (flash.width > 0 && beacon != nullptr && beacon->FlashReady()) ButtonHint(flash, flash.Center());
        break;
    }
    case Step::Upgrade: UpgradeHint(guide, frame, bannerTop); break;
    default: Banner(frame.W, bannerTop, text, sub); break;
    }
    Gui::matrix = before;
}

// Measures the body text first, derives the card's height from it and then centres the card. The
// callback runs inside this call, so what it captures by reference need only outlive the draw.
void TutorialOverlay::Card(float W, float H, std::string_view title, std::string_view body, std::string_view button,
                           const std::function<void()>& onClick) {
    UiSkin::DrawDim(CardDim);
    const GuiStyle bodyStyle = HudStyles::Sized(UiSkin::InkBody, CardBodySize);
    const float w = CardWidth(W);
    // Must use the same style and width as the label below, or the text would wrap differently
    // from the height reserved for it.
    const float b = Gui::TextHeight(body, bodyStyle, w - 2 * CardBodyInset);
    const float h = CardHeight(b);
    const float x = W / 2 - w / 2;
    const float y = H / 2 - h / 2;
    UiSkin::Paper(Rect(x, y, w, h), UiSkin::Card);
    Gui::Label(Rect(x, y + CardTitleTop, w, CardTitleHeight), std::string(title),
               HudStyles::Sized(UiSkin::CardTitle, CardTitleSize));
    Gui::Label(Rect(x + CardBodyInset, y + CardBodyTop, w - 2 * CardBodyInset, b), std::string(body), bodyStyle);
    const Rect press(x + w / 2 - CardButtonWidth / 2, y + h - CardButtonFromBottom, CardButtonWidth, CardButtonHeight);
    if (UiAnim::Button(press, button, UiSkin::ButtonGold)) onClick();
}

// The paper grows with its text: a 20 high line and an 18 high sub line give 20 + (18 + 4) + 24 =
// 66. An empty sub adds neither height nor gap.
void TutorialOverlay::Banner(float W, float bannerTop, std::string_view text, std::string_view sub) {
    const float tw = W - 2 * BannerTextSide;
    const GuiStyle textStyle = HudStyles::Sized(UiSkin::Center, BannerTextSize);
    const GuiStyle subStyle = HudStyles::Sized(UiSkin::Center, BannerSubSize, UiSkin::TextSoft);
    // Measured with its bold markup, since bold letters are wider and may wrap sooner.
    const std::string bold = Bold(text);
    const float h1 = Gui::TextHeight(bold, textStyle, tw);
    const float h2 = sub.empty() ? 0.0f : Gui::TextHeight(sub, subStyle, tw) + BannerSubGap;
    UiSkin::Paper(Rect(BannerSide, bannerTop, W - 2 * BannerSide, h1 + h2 + 2 * BannerPadding), UiSkin::Tooltip);
    Gui::Label(Rect(BannerTextSide, bannerTop + BannerPadding, tw, h1), UiSkin::Colored(bold, UiSkin::Accent),
               textStyle);
    if (h2 > 0)
        Gui::Label(Rect(BannerTextSide, bannerTop + BannerPadding + h1 + BannerSubGap, tw, h2), std::string(sub),
                   subStyle);
}

// Animates the gesture to copy: kind 0 is a one-finger pan, 1 a pinch, anything else a twist.
// After SkipButtonAfter seconds it also offers a button that moves the guide on.
void TutorialOverlay::CameraGuide(RunTutorialGuide& guide, const HudFrame& frame, float bannerTop, int kind) {
    const Step step = guide.CurrentStep();
    Banner(frame.W, bannerTop, TutorialTexts::Text(step, PointerInput::TouchMode), TutorialTexts::Sub(step));
    // At 0.4 seconds a is 0.25 and b is 1, which puts the pan finger at its far end, 70 right and
    // 20 down from the centre.
    const float a = Math::Clamp01(Frac(guide.StepElapsed() / GestureCycle));
    const float b = std::sin(2 * Math::Pi * a);
    const Vec2 c(frame.W / 2, GestureCentreY * frame.H);
    if (kind == 0) {
        Finger(c + PanSwing * b, Pressed);
    } else if (kind == 1) {
        // Maps b from -1..1 to 0..1, so d runs from 40 to 85 and the two mirrored fingers never
        // meet.
        const float d = PinchBase + PinchSwing * (0.5f + 0.5f * b);
        Finger(c + Vec2(-d, PinchSlant * d), Pressed);
        Finger(c + Vec2(d, -PinchSlant * d), Pressed);
    } else {
        // Swings from -0.3 to 1.5 radians; the fingers stay at opposite ends of the ring's
        // diameter.
        const float angle = TwistSwing * b + TwistBase;
        const Vec2 arm = Vec2(std::cos(angle), std::sin(angle)) * TwistRadius;
        UiSkin::DrawRingOutline(Rect(c.x - TwistRadius, c.y - TwistRadius, 2 * TwistRadius, 2 * TwistRadius),
                                TwistRing);
        Finger(c + arm, Pressed);
        Finger(c - arm, Pressed);
    }
    if (guide.StepElapsed() < RunTutorialGuide::SkipButtonAfter) return;
    const Rect skip(c.x + SkipButtonOffset.x, c.y + SkipButtonOffset.y, SkipButtonSize.x, SkipButtonSize.y);
    if (UiAnim::Button(skip, TutorialTexts::Skip, UiSkin::Button)) guide.Next();
}

// Shows a build card being dragged to the suggested tile. The two ends are independent: with no
// slot only the tile's ring appears, and with no tile the finger taps on the pulsing card.
void TutorialOverlay::Guide(const RunTutorialGuide& guide, const HudFrame& frame, float bannerTop) {
    const Step step = guide.CurrentStep();
    Banner(frame.W, bannerTop, TutorialTexts::Text(step, false), TutorialTexts::Sub(step));
    const std::optional<Rect> slot = BuildBar::SlotRect(guide.StepBuilding());
    if (const std::optional<Vec2> target = HintPoint(guide, frame)) {
        const float k = Wave(RingSpeed);
        const float d = RingBase + RingSwing * k;
        // Flattened to 0.6 of its width so that it seems to lie on the ground; its half-width
        // swings from 34 to 42.
        UiSkin::DrawRingOutline(Rect(target->x - d, target->y - RingFlat * d, 2 * d, 2 * RingFlat * d),
                                WithAlpha(UiSkin::Accent, RingAlpha + RingAlphaSwing * k));
    }
    if (!slot) return;
    Pulse(*slot);
    const float p = Math::Clamp01(Frac(guide.StepElapsed() / DragCycle));
    Vec2 at = slot->Center();
    if (const std::optional<Vec2> drop = CardDrop(guide, frame)) {
        // At p = 0.45 the share before easing is (0.45 - 0.15) / 0.6 = 0.5. The inner clamp holds
        // the finger on the card before 0.15 and at the drop point after 0.75.
        const float along = Math::Clamp01(UiAnim::OutCubic(Math::Clamp01((p - DragStart) / DragLength)));
        at += (*drop - at) * along;
    }
    Finger(at, p);
}

// Projects the centre of the hinted tile's top surface. Empty when there is no tile or camera, so
// callers must check.
std::optional<Vec2> TutorialOverlay::HintPoint(const RunTutorialGuide& guide, const HudFrame& frame) {
    const HexTile* tile = guide.HintTile();
    const Camera* camera = Camera::Main();
    if (tile == nullptr || camera == nullptr) return std::nullopt;
    return frame.ToGui(*camera, tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0));
}

// Where the dragging finger ends: on the tile itself with a mouse, at the matching fingertip
// position on touch.
std::optional<Vec2> TutorialOverlay::CardDrop(const RunTutorialGuide& guide, const HudFrame& frame) {
    const std::optional<Vec2> tile = HintPoint(guide, frame);
    // A carried building aims above the fingertip, so the finger to copy lets go that far below the ring.
    if (!tile || !PointerInput::TouchMode) return tile;
    return PointerInput::FingerForAim(*tile, frame.H);
}

// Draws a breathing frame from four strips. It grows 4 to 8 units beyond the rectangle and the
// strips are 4 thick, so they never cover the control itself. Gui::color tints later drawing too,
// hence the restore at the end.
void TutorialOverlay::Pulse(const Rect& r) {
    const float k = Wave(RingSpeed);
    const Color saved = Gui::color;
    Gui::color = WithAlpha(UiSkin::Accent, PulseAlpha + PulseAlphaSwing * k);
    const float g = PulseGrow + PulseGrow * k;
    const Rect o(r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g);
    const Texture* white = UiSkin::White.get();
    Gui::DrawTexture(Rect(o.x, o.y, o.width, PulseStrip), white);
    Gui::DrawTexture(Rect(o.x, o.y + o.height - PulseStrip, o.width, PulseStrip), white);
    Gui::DrawTexture(Rect(o.x, o.y, PulseStrip, o.height), white);
    Gui::DrawTexture(Rect(o.x + o.width - PulseStrip, o.y, PulseStrip, o.height), white);
    Gui::color = saved;
}

// Here t is the phase of the press, not a time in seconds: 0 draws the finger lifted, Pressed
// draws it down, and a running phase makes it tap.
void TutorialOverlay::Finger(Vec2 p, float t) {
    const float s = (t < FingerDownFrom || t > FingerDownUntil) ? FingerLifted : FingerDown;
    UiSkin::DrawCircle(Rect(p.x - s / 2, p.y - s / 2, s, s), FingerTip);
    UiSkin::DrawRingOutline(
        Rect(p.x - s / 2 - FingerRing, p.y - s / 2 - FingerRing, s + 2 * FingerRing, s + 2 * FingerRing),
        UiSkin::Accent);
}

void TutorialOverlay::ButtonHint(const Rect& r, Vec2 finger) {
    Pulse(r);
    Finger(finger, 0);
}

// Points at the guide's light spot, tapping by default or held down with a closing ring when hold
// is set. Nothing is drawn if the spot has no place on screen.
void TutorialOverlay::TapHint(const RunTutorialGuide& guide, const HudFrame& frame, bool hold) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const std::optional<Vec2> p = frame.ToGui(*camera, guide.LightSpot());
    if (!p) return;
    const float a = Math::Clamp01(Frac(guide.StepElapsed() / (hold ? GestureCycle : TapCycle)));
    if (!hold) {
        Finger(*p, a);
        return;
    }
    Finger(*p, Pressed);
    // Over each cycle the radius shrinks from 54 to 30 while the alpha rises from 0.4 to 0.9;
    // halfway they are 42 and 0.65. Then the ring starts wide again.
    const float rr = HoldRingFrom - HoldRingClose * a;
    UiSkin::DrawRingOutline(Rect(p->x - rr, p->y - rr, 2 * rr, 2 * rr),
                            WithAlpha(HoldRing, HoldRing.a + HoldRingAlphaSwing * a));
}

// Has two stages: until the first tower is selected, a finger taps above it; once it is, the
// banner changes its text and the finger goes away. A missing upgrade manager counts as not
// selected.
void TutorialOverlay::UpgradeHint(const RunTutorialGuide& guide, const HudFrame& frame, float bannerTop) {
    const UpgradeManager* upgrades = UpgradeManager::Current();
    const Building* tower = guide.FirstTower();
    const std::string sub = TutorialTexts::Sub(Step::Upgrade);
    if (upgrades != nullptr && tower != nullptr && upgrades->Selected() == tower) {
        Banner(frame.W, bannerTop, TutorialTexts::UpgradeSelected, sub);
        return;
    }
    Banner(frame.W, bannerTop, TutorialTexts::UpgradeFind, sub);
    const Camera* camera = Camera::Main();
    if (tower == nullptr || camera == nullptr) return;
    const std::optional<Vec2> p = frame.ToGui(*camera, tower->Owner().Position() + Vec3(0, TowerFingerRise, 0));
    // Runs on the global clock rather than the step's, so the tap may begin mid-cycle. Of each 1.2
    // seconds it is down from 0.18 to 0.96.
    if (p) Finger(*p, Math::Clamp01(Frac(Time::UnscaledNow() / TowerTapCycle)));
}
