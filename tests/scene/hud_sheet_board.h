#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "ui/hud/hud_banner.h"
#include "ui/hud/hud_frame.h"

class DayNightCycle;
struct HudReadout;

/// Draws the HUD sheet's pages (the HUD in play, the dial's states, the moments, a banner with shouts) from made-up
/// readouts, in the day or night of the scene's clock. On a phone it gives the screen a notch and a gesture bar, so the
/// safe area shows.
class HudSheetBoard : public Component {
public:
    enum class Page { Play, Dials, Moments, Banner, Count };

    Handle<DayNightCycle> cycle;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    bool Night() const;
    float Blend() const;
    void Announce();
    HudReadout Sample(bool night, float now) const;
    void DrawPlay(const HudReadout& r, float now);
    void DrawDials(const HudReadout& r, float now);
    void DrawMoments(const HudReadout& r, float now);
    void DrawBanner(const HudReadout& r, float now);
    void DrawUnsafeBands() const;

    Page page = Page::Play;
    HudFrame frame;
    HudBanner banner;
    bool paused = false;
    int skips = 0;
    bool wasNight = false;
    bool announced = false;
};
