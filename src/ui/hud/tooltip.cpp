/*
 * Measures, places and paints the tip boxes. DrawPending, DrawCursor and DrawAssign each pick a
 * text and an offset from the mouse, then go through DrawAt, which sizes the box and lets Place
 * fit it on the screen. No state is kept, so a tip lasts only as long as it is drawn in each pass.
 */
#include "ui/hud/tooltip.h"

#include "engine/gui/gui.h"
#include "island/buildings/building_placer.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>

Rect Tooltip::Place(const TooltipFrame& frame, Vec2 wanted, Vec2 mouse, Vec2 size) {
    Vec2 at = wanted;
    // Portrait ignores the wanted position: a finger at (200, 500) and a box of 160 by 80 give
    // (120, 356).
    if (frame.Portrait()) at = Vec2(mouse.x - size.x / 2, mouse.y - FingerGap - size.y);
    at.x = std::max(EdgeMargin, at.x);
    if (at.x + size.x > frame.W - EdgeMargin) at.x = frame.W - EdgeMargin - size.x;
    at.y = std::max(frame.safeTop + EdgeMargin, at.y);
    // With H = 720 a box 100 high wanted at y = 650 would end at 750, past 712, and moves up to
    // 510.
    if (at.y + size.y > frame.H - EdgeMargin) at.y = at.y - size.y - FlipGap;
    return Rect(at.x, at.y, size.x, size.y);
}

void Tooltip::DrawAt(const TooltipFrame& frame, Vec2 at, std::string_view text) {
    const GuiContent content{std::string(text)};
    const float width = std::min(MaxWidth, UiSkin::Tooltip.CalcSize(content).x + WidthSlack);
    // Measured after the width is capped, since the wrapping at that width decides the height.
    const float height = UiSkin::Tooltip.CalcHeight(content, width);
    const Rect box = Place(frame, at, Gui::MousePosition(), Vec2(width, height));
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::Paper(box, UiSkin::Tooltip);
    Gui::Label(box, content, UiSkin::Tooltip);
}

// Call it after the widgets of the pass, as they set hoverTip while they draw.
void Tooltip::DrawPending(const TooltipFrame& frame) {
    if (frame.hoverTip) DrawAt(frame, Gui::MousePosition() + PendingOffset, *frame.hoverTip);
}

void Tooltip::DrawCursor(const TooltipFrame& frame, const BuildingPlacer* placer) {
    if (placer == nullptr || placer->Selected() == nullptr) return;
    const auto& preview = placer->PreviewText();
    if (!preview || preview->empty()) return;
    const Color color = placer->PreviewValid() ? UiSkin::Good : UiSkin::Coral;
    DrawAt(frame, Gui::MousePosition() + CursorOffset, UiSkin::Colored("<b>" + *preview + "</b>", color));
}

std::string Tooltip::AssignText(std::string_view name, std::string_view traitsDetail, bool touch) {
    // The touch hint names the "…" that the roster's send button shows during an assignment.
    const char* hint = touch ? "再点「…」取消" : "Esc 取消";
    return "点击生产建筑或防御塔，让 <b>" + std::string(name) + "</b> 去工作\n" + std::string(traitsDetail) + "\n" +
           UiSkin::Colored(hint, UiSkin::TextSoft);
}

void Tooltip::DrawAssign(const TooltipFrame& frame, std::string_view name, std::string_view traitsDetail, bool touch) {
    DrawAt(frame, Gui::MousePosition() + AssignOffset, AssignText(name, traitsDetail, touch));
}
