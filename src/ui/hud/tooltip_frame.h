#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <functional>
#include <optional>
#include <string>

/// What one GUI pass of the run HUD hands the widgets it draws: the screen in GUI units with its unsafe
/// margins, the way to register an area as interface, and the hover tip being chosen. The HUD fills it at
/// the start of each pass; widgets only read it, register their areas and set the tip.
struct TooltipFrame {
    /// In portrait the top bar sits this much below the unsafe margin, in landscape the larger gap.
    static constexpr float PortraitTopGap = 10;
    static constexpr float LandscapeTopGap = 14;
    static constexpr float BottomGap = 12;

    /// The screen in GUI units.
    float W = 0;
    float H = 0;
    float safeTop = 0;
    float safeBottom = 0;
    /// The top of the build bar, or of the bottom margin while there is no bar.
    float barTop = 0;
    /// Areas are registered on the layout event only, so that a frame's input meets the latest layout.
    bool layout = false;
    /// Registers an area as interface; the second kind also lies over other widgets. Empty: not kept.
    std::function<void(const Rect&)> track;
    std::function<void(const Rect&)> trackTop;
    /// Whether a GUI point lies in an area registered as lying over other widgets. Empty: never.
    std::function<bool(Vec2)> topContains;
    /// The tip a widget under the mouse chose in this pass; the first to set it is overwritten by later ones.
    std::optional<std::string> hoverTip;

    bool Portrait() const { return W < H; }
    /// The top edge of the top bar.
    float Top() const { return safeTop + (Portrait() ? PortraitTopGap : LandscapeTopGap); }
    /// The lowest a widget may reach without the build bar: above the bottom margin.
    float BottomLimit() const { return H - safeBottom - BottomGap; }

    Rect Track(const Rect& r) const {
        if (layout && track) track(r);
        return r;
    }
    Rect TrackTop(const Rect& r) const {
        if (layout && trackTop) trackTop(r);
        return r;
    }
    bool TopContains(Vec2 p) const { return topContains && topContains(p); }
};
