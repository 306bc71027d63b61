#pragma once

/// The run HUD with made-up values over the run's island, page by page: the HUD as it is played, every
/// state of the day dial in both of its forms, the moments (the boss, the hold for towers, a tooltip) and a banner with
/// shouts under it. P turns the page and N brings the night or the day. Driver only; `--scene HudSheet`.
class HudSheetScene {
public:
    static constexpr const char* Name = "HudSheet";
    static void Register();
};
