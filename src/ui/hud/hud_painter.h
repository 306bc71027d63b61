#pragma once

#include "ui/hud/hud_layer.h"

#include <array>
#include <cstddef>
#include <functional>

class Camera;
class HudBanner;
class HudFrame;
struct HudReadout;

/// What the player's clicks on the clock's controls do.
struct HudActions {
    /// The dial was clicked while the run is played.
    std::function<void()> togglePause;
    std::function<void()> skipDay;
};

/// Draws the run HUD's widgets from a readout in their fixed order, from the banner's bars under
/// everything to the build bar, with the other widgets' places between them. The HUD and the HUD sheet
/// both draw through it.
class HudPainter {
public:
    using Widget = std::function<void(HudFrame&, const HudReadout&)>;
    using Layers = std::array<Widget, static_cast<std::size_t>(HudLayer::Count)>;

    static void DrawLayer(const Layers& layers, HudLayer layer, HudFrame& frame, const HudReadout& r);
    /// The widgets beneath the panels and cards. Without a camera nothing is drawn over the world.
    static void DrawWidgets(HudFrame& frame, const HudReadout& r, const HudBanner& banner, const Layers& layers,
                            const HudActions& actions, const Camera* camera, bool halfDial, float now);
};
