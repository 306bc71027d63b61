/*
 * Draws the three round HUD buttons and, after them, the panel that the help or settings button
 * has opened. The open flags live in GameHudScreen: a click changes them there, and the panels are
 * chosen from them later in the same pass. Opening one of the two closes the other, and opening
 * the codex closes both. The settings panel scrolls; its scroll position, last measured content
 * height and the armed state of its withdraw button stay in RunButtons between passes. Saving,
 * leaving and the checkpoint text go through hooks that are tested before they are called.
 */
#include "ui/hud/run_buttons.h"

#include "defence/beacon/lighting_mode.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_event.h"
#include "engine/gui/gui_layout.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "island/input/pointer_input.h"
#include "island/run/game_session.h"
#include "island/terrain/hex_grid.h"
#include "meta/codex/codex_overlay.h"
#include "platform/display/display_settings.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/hud/game_hud_screen.h"
#include "ui/hud/quality_buttons.h"
#include "ui/hud/sound_buttons.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/screen_transition.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/game_hud.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr float PortraitButton = 52;
constexpr float LandscapeButton = 42;
// Offset of the button row below frame.Top(); in landscape the row hangs from the bottom right
// corner instead.
constexpr float PortraitRow = 78;
constexpr float HelpWidth = 410;
constexpr float HelpHeight = 214;
constexpr float KeyWidth = 110;
// The panel's height before the fixed part DrawSettings adds, 206 in portrait and 194 in
// landscape. The display section accounts for the 132 between the two values, and rows that do not
// fit are reached by scrolling.
constexpr float SettingsBaseWithDisplay = 382;
constexpr float SettingsBase = 250;
constexpr float SettingsWidth = 540;

using Row = std::pair<const char*, const char*>;
// Both tables need the same number of rows: DrawHelp picks one with a conditional expression,
// which does not compile when the array types differ.
constexpr std::array<Row, 6> TouchHelp = {{
    {"单指拖动", "平移　双指捏合 缩放　双指拧 旋转"},
    {"建造栏卡片", "拖到地面放置，或点卡片再点地面　再点卡片取消"},
    {"点建筑 / 灯塔", "看详情、升级"},
    {"点右上表盘", "暂停 / 继续　白天点「跳过白天」马上入夜"},
    {"夜里点地面", "光束照过去　按住不动 聚光（耗灯油）"},
    {"爆闪", "右下角大按钮　设置里可切换自动照明"},
}};
constexpr std::array<Row, 6> MouseHelp = {{
    {"WASD / 中键拖拽", "平移　Q E / 右键拖拽 旋转　滚轮 缩放"},
    {"1–9 0 - =", "选择建筑　左键放置　Esc / 右键 取消"},
    {"左键点选", "建筑 / 灯塔　U 升级"},
    {"空格 / 点表盘", "暂停　Tab 白天 2 倍速　N 跳到下一阶段"},
    {"夜里点地面", "光束照过去　按住不动 聚光（耗灯油）"},
    {"F / M", "爆闪 / 切换自动照明　R 重新生成岛屿"},
}};

// A round button of the HUD: a disc (with a pencil ring for settings) under the icon, or its glyph.
struct RoundLook {
    const char* icon;
    // Drawn only when DrawIcon returns false.
    const char* glyph;
    float glyphSize;
    // Margin on each side of the icon: a 42 button with an inset of 6 leaves the icon 30. The
    // glyph ignores it and is laid out in the whole button.
    float inset;
    bool ring;
};

bool Round(const TooltipFrame& frame, const Rect& r, const RoundLook& look, bool disc) {
    frame.Track(r);
    if (disc) UiSkin::DrawDisc(r);
    if (look.ring) UiSkin::DrawRingOutline(r, UiSkin::Pencil);
    const Rect inner(r.x + look.inset, r.y + look.inset, r.width - 2 * look.inset, r.height - 2 * look.inset);
    if (!UiSkin::DrawIcon(inner, look.icon)) {
        // A button that relies on its icon alone gets a disc and ring here, so that the glyph does
        // not stand bare on the scene.
        if (!disc) {
            UiSkin::DrawDisc(r);
            UiSkin::DrawRingOutline(r, UiSkin::Pencil);
        }
        GuiStyle glyph = UiSkin::Glyph;
        glyph.fontSize = look.glyphSize;
        Gui::Label(r, look.glyph, glyph);
    }
    return UiAnim::Click(r);
}

bool Hovered(const Rect& r) {
    // Without a mouse this is false, so a leftover pointer position opens neither a tip nor the
    // help panel.
    return Input::MousePresent() && r.Contains(Gui::MousePosition());
}

void HelpRow(const char* key, const char* text) {
    GuiLayout::BeginHorizontal();
    // The fixed key column makes the texts of all rows start at the same x.
    GuiLayout::Label(UiSkin::Colored(std::string("<b>") + key + "</b>", UiSkin::Accent), UiSkin::RichSmall,
                     {GuiLayout::Width(KeyWidth)});
    GuiLayout::Label(text, UiSkin::RichSmall);
    GuiLayout::EndHorizontal();
}

}  // namespace

void RunButtons::Draw(TooltipFrame& frame, GameHudScreen& hud, GameSession* session, const HexGrid* grid) {
    const bool portrait = frame.Portrait();
    const float size = portrait ? PortraitButton : LandscapeButton;
    // In landscape the second number runs from the screen's right edge to the button's left side.
    // Settings at 106, with a size of 42, ends 64 from the edge; its neighbours at 58 and 154 are
    // 48 away, which leaves gaps of 6.
    const auto place = [&](float portraitX, float landscapeFromRight) {
        return portrait ? Rect(portraitX, frame.Top() + PortraitRow, size, size)
                        : Rect(frame.W - landscapeFromRight, frame.H - 58, size, size);
    };

    const Rect settings = place(14, 106);
    if (Round(frame, settings, {"icon_settings", "设", 16, 6, true}, true)) {
        hud.SetSettingsOpen(!hud.SettingsOpen());
        // Cleared on opening as well as on closing, so that the panel does not come up with the
        // withdraw button already armed.
        exitConfirm = false;
        if (hud.SettingsOpen()) {
            hud.SetHelpOpen(false);
            settingsScroll.Reset();
        }
    }
    if (!hud.SettingsOpen() && Hovered(settings))
        frame.hoverTip = DisplaySettings::Supported() ? "设置：画质、声音、显示" : "设置：画质";

    const Rect help = place(74, 58);
    if (Round(frame, help, {"icon_help", "?", 18, 0, false}, false)) {
        hud.SetHelpOpen(!hud.HelpOpen());
        if (hud.HelpOpen()) {
            hud.SetSettingsOpen(false);
            exitConfirm = false;
        }
    }

    const Rect codex = place(134, 154);
    if (Round(frame, codex, {"icon_codex", "鉴", 18, 7, false}, true)) {
        CodexOverlay::Open(std::nullopt);
        hud.SetHelpOpen(false);
        hud.SetSettingsOpen(false);
    }
    if (Hovered(codex)) frame.hoverTip = "图鉴：怪物、防御塔、建筑、遗物、港口、机制、常见问题";

    // Hovering shows the help without setting its flag, so it goes away with the pointer. The
    // flags are read after all three buttons have handled their clicks, so a change shows in this
    // same pass.
    if ((hud.HelpOpen() || Hovered(help)) && !hud.SettingsOpen()) DrawHelp(frame, hud, grid);
    if (hud.SettingsOpen()) DrawSettings(frame, hud, session);
}

void RunButtons::DrawHelp(TooltipFrame& frame, GameHudScreen&, const HexGrid* grid) {
    // In landscape the panel ends 66 above the bottom (280 - 214), 8 clear of the round buttons,
    // which start at 58.
    const Rect panel = frame.Portrait() ? Rect(14, frame.Top() + 140, frame.W - 28, HelpHeight)
                                        : Rect(frame.W - 430, frame.H - 280, HelpWidth, HelpHeight);
    frame.TrackTop(panel);
    UiSkin::Paper(panel, UiSkin::Panel);
    GuiLayout::BeginArea(Rect(panel.x + 16, panel.y + 12, panel.width - 32, panel.height - 24));
    GuiLayout::Label("操作", UiSkin::Heading);
    const bool touch = PointerInput::TouchMode || DeviceInfo::Current().phone;
    for (const auto& [key, text] : touch ? TouchHelp : MouseHelp) HelpRow(key, text);
    if (grid != nullptr)
        GuiLayout::Label(UiSkin::Colored(fmt::format("地图种子 {}", grid->Seed()), UiSkin::TextSoft),
                         UiSkin::RichSmall);
    GuiLayout::EndArea();
}

// Draws the frame and close button, then the scrolled rows inside a clipping group, then measures
// the rows and draws the bar. Gui::enabled and UiAnim::InputSuppressed are changed on the way and
// put back at the end, so an early return belongs before the group opens, as the close button's
// does.
void RunButtons::DrawSettings(TooltipFrame& frame, GameHudScreen& hud, GameSession* session) {
    const float base = DisplaySettings::Supported() ? SettingsBaseWithDisplay : SettingsBase;
    // In portrait the panel is cut to end 12 above the screen's bottom. In landscape it ends 68
    // above it unless its top is held at 12: with H 720 and base 382 it runs from 76 to 652.
    const Rect panel =
        frame.Portrait() ? Rect(14, frame.Top() + 140, frame.W - 28, std::min(frame.H - frame.Top() - 152, base + 206))
                         : Rect(frame.W - 560, std::max(12.0f, frame.H - 262 - base), SettingsWidth, base + 194);
    frame.TrackTop(panel);
    UiSkin::Paper(panel, UiSkin::Panel);
    GuiStyle heading = UiSkin::Title;
    heading.fontSize = 22;
    Gui::Label(Rect(panel.x + 16, panel.y + 10, panel.width - 80, 36), "设置", heading);
    if (UiAnim::Button(Rect(panel.x + panel.width - 58, panel.y + 6, 48, 42), "关闭", UiSkin::Button)) {
        hud.SetSettingsOpen(false);
        exitConfirm = false;
        return;
    }

    const Rect view(panel.x + 16, panel.y + 56, panel.width - 32, panel.height - 68);
    settingsScroll.Update(view, settingsContentHeight);
    const bool suppressedBefore = UiAnim::InputSuppressed;
    const GuiEvent& event = Gui::CurrentEvent();
    // A drag that scrolls must not also press the button under it, and rows scrolled out of the
    // view must not take clicks that land outside it.
    if (settingsScroll.Moved() || (UiTap::IsInputPass(event) && !view.Contains(UiTap::InputPosition(event))))
        UiAnim::InputSuppressed = true;

    Gui::BeginGroup(view);
    GuiLayout::BeginArea(Rect(0, -settingsScroll.Pos, view.width - 12, std::max(settingsContentHeight, view.height)));
    GuiLayout::Label("画质", UiSkin::Heading);
    QualityButtons::Draw(34);
    GuiLayout::Space(4);
    GuiStyle note = UiSkin::RichSmall;
    note.wordWrap = true;
    GuiLayout::Label(UiSkin::Colored(GraphicsQuality::Note(GraphicsQuality::Current()), UiSkin::TextSoft), note);
    GuiLayout::Space(6);

    SoundButtons::Draw(40);

    GuiLayout::Space(6);
    GuiLayout::Label("照明", UiSkin::Heading);
    LightingMode::DrawSettingButton(40);
    if (DisplaySettings::Supported()) {
        GuiLayout::Space(8);
        DisplaySettings::DrawSection(34);
    }
    GuiLayout::Space(8);
    const std::string checkpoint = checkpointDescription ? checkpointDescription() : std::string("尚无检查点");
    GuiLayout::Label("检查点：" + checkpoint, UiSkin::RichSmall);

    const bool enabledBefore = Gui::enabled;
    const bool playing = session != nullptr && session->State() == SessionState::Playing;
    // Holds for both buttons below: they work only while the run is being played, no screen
    // transition is under way and the content is not being dragged.
    Gui::enabled = enabledBefore && !settingsScroll.Moved() && playing && !ScreenTransition::Busy();
    if (UiAnim::LayoutButton("保存并回港（战斗中回退至检查点）", UiSkin::Button, {GuiLayout::Height(42)})) {
        // An empty hook counts as NotYet, so the player gets the message that saving is not
        // possible now.
        const HarborSave saved = saveForHarbor ? saveForHarbor() : HarborSave::NotYet;
        if (saved == HarborSave::Kept) {
            // The pass continues after this call and still reads members, so the hook must leave
            // this object alive until Draw returns.
            if (suspend) suspend();
        } else if (saved == HarborSave::WriteFailed) {
            // The panel closes so the news is not hidden behind it on a tall screen, and the run goes on.
            hud.SetSettingsOpen(false);
            GameHUD::Shout("保存失败", UiSkin::Coral, 1.5f, "存档写不进去（磁盘已满或只读），探险继续");
        } else {
            GameHUD::Shout("暂时不能保存", UiSkin::Coral, 1.5f, "请完成当前选择或施工，等待安全检查点");
        }
    }
    if (UiAnim::LayoutButton(exitConfirm ? "确认结束探险并结算" : "结束探险并结算", UiSkin::Button,
                             {GuiLayout::Height(42)})) {
        // The first click only arms the button and changes its label; the second ends the run.
        // Arming has no time limit and is dropped when the panel is closed or help is opened.
        if (!exitConfirm) {
            exitConfirm = true;
        } else {
            exitConfirm = false;
            hud.SetSettingsOpen(false);
            if (session != nullptr) session->Withdraw();
        }
    }
    Gui::enabled = enabledBefore;
    const Rect end = GuiLayout::GetRect(0, 0);
    GuiLayout::EndArea();
    Gui::EndGroup();
    // Measured in the paint pass and kept for the scroller and the area in later passes, so a
    // change in the rows' height is followed one pass late.
    if (Gui::CurrentPass() == GuiPass::Paint)
        settingsContentHeight = std::max(view.height, end.y + settingsScroll.Pos + 8);
    UiAnim::InputSuppressed = suppressedBefore;
    settingsScroll.DrawBar(view, settingsContentHeight);
}
