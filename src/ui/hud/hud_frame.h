#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Camera;

/// One GUI pass of the run HUD as every widget sees it: the screen in GUI units with its unsafe margins,
/// the portrait or landscape form, the rectangles that keep world input off the interface, the tooltip
/// chosen in this pass, and the places the lower widgets leave for those above them. Positions are GUI
/// units from the top left; one unit is `scale` screen pixels.
class HudFrame {
public:
    /// In portrait the day dial and everything stacked under the top bar sit this much lower.
    static constexpr float DialDrop = 44;

    float scale = 1;
    float W = 0;
    float H = 0;
    float safeTop = 0;
    float safeBottom = 0;
    /// The tooltip of this pass; empty for none.
    std::string hoverTip;
    /// The build bar's panel; (0, H, W, 0) until the bar lays itself out.
    Rect buildBarArea;
    /// The top of the selection sheet in portrait, else BarTop; the flash button sits above it. The sheet
    /// writes it after the build bar has laid itself out.
    float sheetTop = 0;
    /// sheetTop as the last pass left it: the skip-day button, drawn before the sheet, sits above that.
    float lastSheetTop = 0;
    /// The bottom of the day dial's information panel; the survivor roster starts under it.
    float rightColumnBottom = 0;
    /// The bottom of the right column with the survivor roster's folded tag under it on a phone: the middle
    /// rows (kill streak, frenzy) keep below it. Written by the dial's panel, then by the roster.
    float rightColumnFoot = 0;

    /// Starts a pass on a screen of that many pixels whose safe area (x, y, width, height in pixels from
    /// the bottom left; zero-sized for the whole screen) is given. A layout pass forgets the rectangles of
    /// the last one. The scale follows GameHUD::UiScale.
    void Begin(int screenWidth, int screenHeight, Vec4 safeArea, bool layoutPass);

    bool Portrait() const { return W < H; }
    /// This pass registers the areas; the others test input against them.
    bool LayoutPass() const { return layout; }
    /// The top edge of the top bar.
    float Top() const;
    /// The top of the build bar, or of the bottom margin while the bar is hidden.
    float BarTop() const;
    /// Once the build bar has laid itself out: the sheet's top starts at the bar's.
    void BuildBarLaidOut() { sheetTop = BarTop(); }

    /// How far the frenzy and the kill streak move down in portrait so that they clear the dial's column
    /// of the last pass: a goal strip over a night panel reaches below where they stand.
    float MiddleDrop() const;

    /// The same rect; in a layout pass it also counts as interface for world input.
    Rect Track(const Rect& r);
    /// Track for a panel that floats over other widgets: taps in it reach nothing beneath.
    Rect TrackTop(const Rect& r);
    /// Some floating panel of the latest layout holds the point (left and top edges in, right and bottom out).
    bool TopContains(Vec2 point) const;

    /// A world point in GUI units; nothing when it lies behind the camera.
    std::optional<Vec2> ToGui(const Camera& camera, Vec3 world) const;
    /// Screen pixels (from the bottom left) in GUI units.
    Vec2 FromScreen(Vec3 screen) const;

    /// The pointer rests in r: a mouse anywhere, a finger only while it is down.
    static bool Hovered(const Rect& r);
    /// Makes text the tooltip of this pass when the pointer rests in r.
    void TipOver(const Rect& r, std::string text);
    /// A tooltip box for the text near a point, kept on screen; on a tall screen it stands above the finger
    /// (the pointer's place unless another is given).
    void DrawTipAt(Vec2 at, std::string_view text, std::optional<Vec2> finger = std::nullopt) const;
    /// The tooltip of this pass beside the pointer, if one was chosen.
    void DrawPendingTip() const;
    /// A flat rectangle in one colour (paint pass only).
    static void Fill(const Rect& r, Color c);
    /// Where DrawTipAt puts a box of that size for a point and a pointer.
    Rect TipRect(Vec2 at, Vec2 size, Vec2 pointer) const;

private:
    bool layout = false;
    bool started = false;
    int screenHeightPixels = 0;
    std::vector<Rect> topRects;
};
