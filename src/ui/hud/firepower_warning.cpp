/*
 * Paints a centred two-part warning on soft paper, in one line on landscape and two on portrait.
 * Draw asks Shown itself, so a caller may call it on every pass and nothing appears until the
 * readout meets the conditions.
 */
#include "ui/hud/firepower_warning.h"

#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr float PortraitX = 16;
constexpr float PortraitDrop = 220;
constexpr float PortraitSpare = 246;
constexpr float PortraitHeight = 62;
constexpr float LandscapeHalf = 300;
// Half of LandscapeWidth must equal LandscapeHalf, or the box leaves the middle of the screen.
constexpr float LandscapeTop = 82;
constexpr float LandscapeWidth = 600;
constexpr float LandscapeHeight = 36;
constexpr float TextSize = 14;

}  // namespace

// The limit is inclusive: exactly 20 seconds left already shows it.
bool FirepowerWarning::Shown(const HudReadout& r) {
    return r.clock.present && !r.clock.night && r.clock.timeRemaining <= WarnSeconds && r.firepowerLow;
}

void FirepowerWarning::Draw(const HudFrame& frame, const HudReadout& r) {
    if (!Shown(r)) return;
    const bool portrait = frame.Portrait();
    const Rect box = portrait ? Rect(PortraitX, frame.Top() + PortraitDrop, frame.W - PortraitSpare, PortraitHeight)
                              : Rect(frame.W / 2 - LandscapeHalf, LandscapeTop, LandscapeWidth, LandscapeHeight);
    UiSkin::Paper(box, UiSkin::PanelSoft);
    Gui::Label(box,
               GuiContent(UiSkin::Colored("<b>今夜火力不足</b>", UiSkin::Coral) + (portrait ? "\n" : "  ") +
                          "多造弩塔：雾钟、火盆杀怪慢"),
               HudStyles::Sized(UiSkin::Center, TextSize));
}
