#include "scene/render_test_board.h"

#include "engine/gui/gui.h"

#include <string>

namespace {

/// The frame's margin from the screen's edges and the captions' line height, in GUI units.
constexpr float Margin = 24;
constexpr float LineHeight = 40;
constexpr float ButtonWidth = 160;

}  // namespace

void RenderTestBoard::OnGui() {
    const float width = Gui::ScreenWidth();
    const float height = Gui::ScreenHeight();
    Gui::Box(Rect(Margin, Margin, width - 2 * Margin, height - 2 * Margin), GuiContent());
    Gui::Label(Rect(2 * Margin, 2 * Margin, width - 4 * Margin, LineHeight), GuiContent(title));
    Gui::Label(Rect(2 * Margin, 2 * Margin + LineHeight, width - 4 * Margin, LineHeight), GuiContent(caption));
    const float row = 2 * Margin + 2 * LineHeight;
    if (Gui::Button(Rect(2 * Margin, row, ButtonWidth, LineHeight), GuiContent("按钮"))) ++clicks;
    Gui::Label(Rect(3 * Margin + ButtonWidth, row, width - 5 * Margin - ButtonWidth, LineHeight),
               GuiContent("按下了 " + std::to_string(clicks) + " 次"));
}
