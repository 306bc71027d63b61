#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <string>
#include <string_view>

class BuildingPlacer;
struct TooltipFrame;

/// The run HUD's tip boxes: one placement beside the pointer (above the finger in portrait) kept on the
/// screen, the pass's pending hover tip, the build tool's preview and the tip of survivor assignment.
class Tooltip {
public:
    static constexpr float MaxWidth = 320;
    static constexpr float WidthSlack = 4;
    static constexpr float FingerGap = 64;
    static constexpr float EdgeMargin = 8;
    /// A box that would leave the bottom is put this much higher than its own height.
    static constexpr float FlipGap = 40;
    static constexpr Vec2 PendingOffset{18, 18};
    static constexpr Vec2 CursorOffset{20, 20};
    static constexpr Vec2 AssignOffset{18, 18};

    /// Where a tip box of that size lands for a wanted position, the pointer at mouse, on the frame's screen.
    static Rect Place(const TooltipFrame& frame, Vec2 wanted, Vec2 mouse, Vec2 size);
    /// Draws the text in a Tooltip box near the position (paint pass only for the paper).
    static void DrawAt(const TooltipFrame& frame, Vec2 at, std::string_view text);
    /// The tip a widget chose in this pass, beside the mouse; nothing without one.
    static void DrawPending(const TooltipFrame& frame);
    /// The build tool's preview of the hovered tile while a kind is selected, green when it may stand.
    static void DrawCursor(const TooltipFrame& frame, const BuildingPlacer* placer);
    /// The tip that follows the pointer while a survivor is being sent to work.
    static void DrawAssign(const TooltipFrame& frame, std::string_view name, std::string_view traitsDetail, bool touch);
    static std::string AssignText(std::string_view name, std::string_view traitsDetail, bool touch);
};
