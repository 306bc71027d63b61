/*
 * Draws a paper panel with a boss's name over its health bar, placed by screen orientation, and
 * nothing when no boss is present. It keeps no state; the frame and the readout supply what
 * changes.
 */
#include "ui/hud/boss_bar.h"

#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr float PortraitX = 16;
constexpr float PortraitDrop = 130;
constexpr float PortraitSpare = 246;
// Half of LandscapeWidth, which centres the panel; change the two together.
constexpr float LandscapeHalf = 280;
constexpr float LandscapeTop = 18;
constexpr float LandscapeWidth = 560;
constexpr float Height = 50;
constexpr float LabelSize = 14;
constexpr float LabelDrop = 4;
constexpr float LabelHeight = 20;
constexpr float BarInset = 12;
constexpr float BarDrop = 28;
constexpr float BarHeight = 12;
const Color BarBack{0, 0, 0, 0.45f};

}  // namespace

void BossBar::Draw(const HudFrame& frame, const BossReadout& boss) {
    if (!boss.present) return;
    const Rect r = frame.Portrait() ? Rect(PortraitX, frame.Top() + PortraitDrop, frame.W - PortraitSpare, Height)
                                    : Rect(frame.W / 2 - LandscapeHalf, LandscapeTop, LandscapeWidth, Height);
    UiSkin::Paper(r, UiSkin::PanelSoft);
    Gui::Label(Rect(r.x, r.y + LabelDrop, r.width, LabelHeight),
               GuiContent(UiSkin::Colored("<b>巨型" + boss.name + "</b>", UiSkin::Coral)),
               HudStyles::Sized(UiSkin::Center, LabelSize));
    // The inset comes off both sides, so the landscape bar is 560 - 24 = 536 wide.
    UiSkin::DrawBar(Rect(r.x + BarInset, r.y + BarDrop, r.width - 2 * BarInset, BarHeight), boss.fraction,
                    UiSkin::Coral, BarBack);
}
