/*
 * Draws the skip-day button and publishes its rectangle through GameHUD. Draw asks Hidden first,
 * then places, registers and paints the button, and hands the click back to its caller, which has
 * to act on it. In portrait Place depends on frame.lastSheetTop, in landscape on the dial's rect.
 */
#include "ui/hud/skip_day_button.h"

#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

namespace {

// In portrait it takes the flash button's place above the selection sheet, which only shows at night.
constexpr float PortraitFromRight = 156;
constexpr float PortraitAboveSheet = 92;
constexpr float PortraitWidth = 132;
constexpr float PortraitHeight = 58;
constexpr float LandscapeLeftOfDial = 128;
constexpr float LandscapeAboveBottom = 60;
constexpr float LandscapeWidth = 116;
constexpr float LandscapeHeight = 56;

}  // namespace

bool SkipDayButton::Hidden(const HudReadout& r) {
    return !r.clock.present || r.clock.night || r.Endless() || !r.Playing() || r.clock.halted;
}

Rect SkipDayButton::Place(const HudFrame& frame, const Rect& dial) {
    // With W = 720 and lastSheetTop = 900 the button spans x 564 to 696 and y 808 to 866, 34 above
    // the sheet.
    if (frame.Portrait())
        return Rect(frame.W - PortraitFromRight, frame.lastSheetTop - PortraitAboveSheet, PortraitWidth,
                    PortraitHeight);
    return Rect(dial.x - LandscapeLeftOfDial, dial.y + dial.height - LandscapeAboveBottom, LandscapeWidth,
                LandscapeHeight);
}

bool SkipDayButton::Draw(HudFrame& frame, const HudReadout& r, const Rect& dial) {
    if (Hidden(r)) {
        // Zeroed in each hidden pass, or the rect of the last visible pass would stay behind.
        GameHUD::SetSkipDayRect(Vec4(0));
        return false;
    }
    const Rect place = frame.Track(Place(frame, dial));
    GameHUD::SetSkipDayRect(Vec4(place.x, place.y, place.width, place.height));
    const bool clicked = UiAnim::Button(place, "跳过白天 ▶▶", UiSkin::ButtonGold);
    frame.TipOver(place, "马上入夜；补发在岗生产建筑在剩余白天的产出（不推进施工和居民事件）");
    return clicked;
}
