#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string>

class HudFrame;

/// The big announcement of a new day or night: white bars close in from the top and bottom edges, the
/// title pops in between two growing lines with its smaller line under it, and all of it is gone after
/// Lifetime seconds of unscaled time.
class HudBanner {
public:
    static constexpr float Lifetime = 2.6f;

    void Show(std::string title, std::string sub, Color color, float now);
    /// How far the bars have closed in at that age: eased in, held, eased out; 0 once the banner is over.
    static float BarsIn(float age);
    bool Visible(float now) const { return now - start <= Lifetime; }
    const std::string& Title() const { return title; }

    /// The bottom of the title's smaller line while the title shows; nothing otherwise.
    std::optional<float> TitleBottom(const HudFrame& frame, float now) const;

    /// The bars, first of everything the HUD draws.
    void DrawBars(const HudFrame& frame, float now) const;
    /// The title and its line, late in the pass, over the widgets.
    void DrawTitle(const HudFrame& frame, float now) const;

private:
    std::string title;
    std::string sub;
    Color color{1};
    float start = -10;
};
