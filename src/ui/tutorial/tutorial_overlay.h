#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <functional>
#include <optional>
#include <string_view>

class HudFrame;
class RunTutorialGuide;
struct BuildingDefinition;

/// What the first-run guide shows above the run HUD: a card with a button for the steps that explain, a
/// banner with the instruction near the top for the others, and animated hints (a finger pressing and
/// dragging, pulsing outlines round the button to press, a ring on the suggested tile, a ring where the
/// light should go). Drawn in the guide's own GUI pass at its depth, in the run HUD's units; nothing shows
/// in the quiet steps, while the run is not played, or while any modal screen of the HUD is up, so a
/// choice always comes before the guide. Every animation runs on unscaled time.
class TutorialOverlay {
public:
    /// One GUI pass of the guide.
    static void Draw(RunTutorialGuide& guide);
    /// Whether a forcing step lets a tap at this HUD point through: the step's build card in the build
    /// steps, the skip-day button in the skip step, nothing in the others.
    static bool LetsThrough(const RunTutorialGuide& guide, Vec2 point);
    /// Where the build steps' finger lets go of the card, in the frame's units: on the hint tile for a
    /// mouse, below it by the placement lift for a finger, so that doing as it shows builds on the ring.
    /// None without a hint tile or a camera, or when the tile is behind the camera.
    static std::optional<Vec2> CardDrop(const RunTutorialGuide& guide, const HudFrame& frame);

    /// The card's height for a body of that height: title, gap, button and margins.
    static float CardHeight(float bodyHeight) { return bodyHeight + CardChrome; }
    /// The card's width on a screen W units wide.
    static float CardWidth(float W);
    /// The banner's top: lower at night, when the day dial's night panel reaches further down.
    static float BannerTop(float top, bool night) { return top + (night ? BannerNightY : BannerDayY); }

    static constexpr float CardChrome = 188;
    static constexpr float CardMaxWidth = 560;
    static constexpr float BannerDayY = 268;
    static constexpr float BannerNightY = 312;

private:
    static void Card(float W, float H, std::string_view title, std::string_view body, std::string_view button,
                     const std::function<void()>& onClick);
    static void Banner(float W, float bannerTop, std::string_view text, std::string_view sub);
    static void CameraGuide(RunTutorialGuide& guide, const HudFrame& frame, float bannerTop, int kind);
    static void Guide(const RunTutorialGuide& guide, const HudFrame& frame, float bannerTop);
    /// The hint tile's top in the frame's units.
    static std::optional<Vec2> HintPoint(const RunTutorialGuide& guide, const HudFrame& frame);
    static void Pulse(const Rect& r);
    static void Finger(Vec2 p, float t);
    static void TapHint(const RunTutorialGuide& guide, const HudFrame& frame, bool hold);
    static void UpgradeHint(const RunTutorialGuide& guide, const HudFrame& frame, float bannerTop);
    static void ButtonHint(const Rect& r, Vec2 finger);
};
