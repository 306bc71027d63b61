/*
 * Draws one pill with a caption and a count, placed and sized by orientation, and draws nothing
 * unless a session is present and playing. The count passes through UiAnim::Roll, so the number on
 * screen can trail the one in the readout.
 */
#include "ui/hud/memory_chip.h"

#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr float PortraitX = 194;
constexpr float PortraitDrop = 82;
constexpr float PortraitWidest = 150;
constexpr float PortraitSpare = 342;
constexpr float PortraitHeight = 44;
constexpr float LandscapeX = 14;
constexpr float LandscapeDrop = 96;
constexpr float LandscapeWidth = 190;
constexpr float LandscapeHeight = 34;
constexpr float TextLeft = 14;
constexpr float TextSlack = 18;
constexpr float SizePortrait = 16;
constexpr float SizeLandscape = 13;
constexpr float RollSpeed = 10;

}  // namespace

void MemoryChip::Draw(const HudFrame& frame, const SessionReadout& session) {
    if (!session.present || !session.playing) return;
    // In portrait the pill ends at least 148 short of the right edge: at a frame width of 480 it
    // is 480 - 342 = 138 wide, and from 492 on it stays at 150.
    const Rect r = frame.Portrait() ? Rect(PortraitX, frame.Top() + PortraitDrop,
                                           std::min(PortraitWidest, frame.W - PortraitSpare), PortraitHeight)
                                    : Rect(LandscapeX, frame.Top() + LandscapeDrop, LandscapeWidth, LandscapeHeight);
    UiSkin::Paper(r, UiSkin::Pill);
    const int shown = UiAnim::Roll("memChip", session.previewMemories, RollSpeed);
    // The text starts 14 in and its box is 18 narrower than the pill, which leaves 4 free on the
    // right.
    Gui::Label(Rect(r.x + TextLeft, r.y, r.width - TextSlack, r.height),
               GuiContent("灯塔记忆 " + UiSkin::Colored(fmt::format("+{}", shown), UiSkin::Accent)),
               HudStyles::MidLeft(frame.Portrait() ? SizePortrait : SizeLandscape));
}
