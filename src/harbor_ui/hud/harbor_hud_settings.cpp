/*
 * Draws the settings panel as one laid-out column: quality, sound, beam lighting, display options
 * where the platform has them, and the wipe of all progress. The wipe needs two presses, with
 * wipeConfirmUntil holding the arming from one pass to the next.
 */
#include "defence/beacon/lighting_mode.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "platform/display/display_settings.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/hud/quality_buttons.h"
#include "ui/hud/sound_buttons.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <string>

namespace {

constexpr float WithDisplay = 660;
constexpr float WithoutDisplay = 490;
constexpr float WipeArmedSeconds = 4;

}  // namespace

void HarborHudScreen::DrawSettings() {
    const bool display = DisplaySettings::Supported();
    const Rect box = PanelRect(display ? WithDisplay : WithoutDisplay);
    UiSkin::Paper(box, UiSkin::Panel);
    // Leaves before BeginArea, so no layout area is left open.
    if (CloseButton(box)) return;
    Title(box, "设置", "画质越低越省电；电脑版可以切换横屏 / 竖屏、分辨率和全屏。");

    // Starts 92 units down, just clear of the subtitle, which ends at 86.
    GuiLayout::BeginArea(Rect(box.x + 24, box.y + 92, box.width - 48, box.height - 108));
    GuiLayout::Label("画质", UiSkin::Heading);
    QualityButtons::Draw(38);
    GuiStyle note = UiSkin::RichSmall;
    note.fontSize = 12;
    note.wordWrap = true;
    GuiLayout::Label(UiSkin::Colored(GraphicsQuality::Note(GraphicsQuality::Current()), UiSkin::TextSoft), note);

    GuiLayout::Space(8);
    SoundButtons::Draw(40);

    // The beam is steered only at sea, but the choice is made here as well as there.
    GuiLayout::Space(8);
    GuiLayout::Label("照明（出海守夜时）", UiSkin::Heading);
    LightingMode::DrawSettingButton(40);

    if (display) {
        GuiLayout::Space(12);
        DisplaySettings::DrawSection(38);
    }

    GuiLayout::Space(12);
    GuiLayout::Label("存档", UiSkin::Heading);
    // A first press at 10 s arms the button until 14 s. A second press before then wipes; a later
    // one only arms it again.
    const bool armed = UiAnim::Now() < wipeConfirmUntil;
    const std::string wipeText =
        armed ? UiSkin::Colored("再点一次：删掉全部进度（不能恢复）", UiSkin::Coral) : std::string("删档重玩");
    if (UiAnim::LayoutButton(wipeText, UiSkin::Button, {GuiLayout::Height(40)})) {
        if (armed) {
            // Disarmed before the wipe, so a HUD that outlives the call does not stay one press
            // from another.
            wipeConfirmUntil = 0;
            SaveReset::WipeAndRestart(wipe);
        } else {
            wipeConfirmUntil = UiAnim::Now() + WipeArmedSeconds;
        }
    }
    GuiLayout::EndArea();
}
