/*
 * Holds the measurements and shared places of one GUI pass. Begin must come first: it sets the
 * scale that the conversions divide by and resets the tooltip, build bar area and sheet top.
 * Widgets then write their places into the frame for later ones to read. Interface rectangles are
 * collected only in a layout pass and kept for the passes after it, while the right column's two
 * bottoms survive Begin altogether.
 */
#include "ui/hud/hud_frame.h"

#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <algorithm>

namespace {

constexpr float TopPortrait = 10;
constexpr float TopLandscape = 14;
constexpr float BarBottomMargin = 12;
// The top of the frenzy's label under the top bar in portrait, and the gap it keeps below the dial's column.
constexpr float MiddleRowsTop = 236 + HudFrame::DialDrop - 22;
constexpr float MiddleClearance = 6;

constexpr float TipMaxWidth = 320;
constexpr float TipTextSlack = 4;
constexpr float TipEdge = 8;
// A finger hides what is under it, so on a tall screen the tip stands this far above it.
constexpr float TipAboveFinger = 64;
constexpr float TipFlipDrop = 40;
constexpr Vec2 TipOffset{18, 18};

}  // namespace

void HudFrame::Begin(int screenWidth, int screenHeight, Vec4 safeArea, bool layoutPass) {
    layout = layoutPass;
    screenHeightPixels = screenHeight;
    scale = GameHUD::UiScale(screenWidth, screenHeight);
    W = static_cast<float>(screenWidth) / scale;
    H = static_cast<float>(screenHeight) / scale;
    // A safe area without width or height means there are no margins.
    const bool whole = safeArea.z <= 0 || safeArea.w <= 0;
    const float safeY = whole ? 0.0f : safeArea.y;
    const float safeHeight = whole ? static_cast<float>(screenHeight) : safeArea.w;
    // The safe area counts from the bottom, so the top margin is what remains above it: 2000
    // pixels high, y 60, height 1840 and scale 2 give 50 units on top and 30 below.
    safeTop = std::max(0.0f, (static_cast<float>(screenHeight) - (safeHeight + safeY)) / scale);
    safeBottom = std::max(0.0f, safeY / scale);
    hoverTip.clear();
    // Reset before BarTop is called below; with y at H, BarTop falls back to the bottom margin.
    buildBarArea = Rect(0, H, W, 0);
    // Nothing has been laid out before the first pass.
    lastSheetTop = started ? sheetTop : BarTop();
    started = true;
    // Overwritten only after lastSheetTop has taken the old value.
    sheetTop = BarTop();
    if (layout) {
        GameHUD::Rects().Begin(scale);
        topRects.clear();
    }
}

float HudFrame::Top() const {
    return safeTop + (Portrait() ? TopPortrait : TopLandscape);
}

float HudFrame::BarTop() const {
    // With H 800 and safeBottom 20 a hidden bar gives 768; a bar whose panel starts at 700 gives
    // 700.
    return std::min(buildBarArea.y, H - safeBottom - BarBottomMargin);
}

float HudFrame::MiddleDrop() const {
    if (!Portrait()) return 0;
    // MiddleRowsTop is 258, so with Top() at 10 the rows stand at 268. A column ending at 300
    // needs 306 and moves them 38 down; one ending at 200 moves nothing.
    return std::max(0.0f, std::max(rightColumnBottom, rightColumnFoot) + MiddleClearance - (Top() + MiddleRowsTop));
}

Rect HudFrame::Track(const Rect& r) {
    if (layout) GameHUD::Rects().Add(Vec4(r.x, r.y, r.width, r.height));
    return r;
}

Rect HudFrame::TrackTop(const Rect& r) {
    // The rectangle goes into both lists, since Track registers it as ordinary interface too.
    if (layout) topRects.push_back(r);
    return Track(r);
}

bool HudFrame::TopContains(Vec2 point) const {
    return std::any_of(topRects.begin(), topRects.end(), [point](const Rect& r) { return r.Contains(point); });
}

Vec2 HudFrame::FromScreen(Vec3 screen) const {
    // The flip is done in pixels, before scaling: y 900 on a 1000 pixel screen at scale 2 becomes
    // 50.
    return Vec2(screen.x / scale, (static_cast<float>(screenHeightPixels) - screen.y) / scale);
}

std::optional<Vec2> HudFrame::ToGui(const Camera& camera, Vec3 world) const {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    if (screen.z <= 0) return std::nullopt;
    return FromScreen(screen);
}

bool HudFrame::Hovered(const Rect& r) {
    if (Gui::PointerIsTouch() && !Gui::PointerHeld()) return false;
    return r.Contains(Gui::MousePosition());
}

void HudFrame::TipOver(const Rect& r, std::string text) {
    // A later call replaces an earlier one, so where widgets overlap the one drawn last sets the
    // tooltip.
    if (Hovered(r)) hoverTip = std::move(text);
}

Rect HudFrame::TipRect(Vec2 at, Vec2 size, Vec2 pointer) const {
    Vec2 p = at;
    // In portrait the given point is ignored and only the pointer counts.
    if (Portrait()) p = Vec2(pointer.x - size.x / 2, pointer.y - TipAboveFinger - size.y);
    p.x = std::max(TipEdge, p.x);
    if (p.x + size.x > W - TipEdge) p.x = W - TipEdge - size.x;
    p.y = std::max(safeTop + TipEdge, p.y);
    // A box that would cross the bottom goes up by its height plus 40. DrawPendingTip starts it 18
    // below the pointer, so it ends 22 above and does not cover it.
    if (p.y + size.y > H - TipEdge) p.y = p.y - size.y - TipFlipDrop;
    return Rect(p.x, p.y, size.x, size.y);
}

void HudFrame::DrawTipAt(Vec2 at, std::string_view text, std::optional<Vec2> finger) const {
    const GuiContent content{std::string(text)};
    // Short text gets a narrow box, 104 for a text of 100, and long text stops at 320. The height
    // is measured for this final width.
    const float width = std::min(TipMaxWidth, UiSkin::Tooltip.CalcSize(content).x + TipTextSlack);
    const float height = UiSkin::Tooltip.CalcHeight(content, width);
    const Rect r = TipRect(at, Vec2(width, height), finger.value_or(Gui::MousePosition()));
    UiSkin::Paper(r, UiSkin::Tooltip);
    Gui::Label(r, content, UiSkin::Tooltip);
}

void HudFrame::DrawPendingTip() const {
    if (!hoverTip.empty()) DrawTipAt(Gui::MousePosition() + TipOffset, hoverTip);
}

void HudFrame::Fill(const Rect& r, Color c) {
    const Color saved = Gui::color;
    // Multiplied rather than replaced, so a tint or fade set by the caller still applies.
    Gui::color = saved * c;
    Gui::DrawTexture(r, UiSkin::White.get());
    Gui::color = saved;
}
