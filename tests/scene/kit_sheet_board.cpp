/*
 * Draws the same page of kit samples twice in one GUI pass, fitted to the screen. OnGui works out
 * a scale and an origin, paints the backdrop of each half in screen units, then sets a matrix so
 * that DrawPage can place things in fixed page units. The palette is state shared through UiSkin,
 * so DrawPage sets its night value before it draws and OnGui puts it back to day at the end. The
 * buttons of both pages add to one click count.
 */
#include "scene/kit_sheet_board.h"

#include "engine/gui/gui.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_art.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// One page in its own units; two pages side by side on a wide screen, one above the other on a tall one.
constexpr float PageWidth = 640;
constexpr float PageHeight = 800;
constexpr float IconSize = 48;
constexpr float IconStep = 62;
// Ten icons fit the page: the last one starts at 12 + 9 * 62 = 570 and ends at 618, inside the
// width of 640.
constexpr int IconsPerRow = 10;

const Color DaySea{0.76f, 0.86f, 0.87f, 1};
const Color NightSea{0.10f, 0.13f, 0.24f, 1};

// The GUI colour is shared state, so it is put back after the fill; otherwise the backdrop's
// colour would carry over to whatever is drawn next.
void Fill(const Rect& r, Color c) {
    const Color saved = Gui::color;
    Gui::color = c;
    Gui::DrawTexture(r, UiSkin::White.get());
    Gui::color = saved;
}

}  // namespace

void KitSheetBoard::OnGui() {
    UiSkin::Ensure();
    const float w = Gui::ScreenWidth();
    const float h = Gui::ScreenHeight();
    const bool tall = h > w;
    const float totalW = tall ? PageWidth : 2 * PageWidth;
    const float totalH = tall ? 2 * PageHeight : PageHeight;
    // The smaller ratio lets both pages fit whole. On 1920 by 1080 the ratios are 1.5 and 1.35, so
    // the scale is 1.35, the pages take 1728 of the width and the origin lies at (96, 0).
    const float scale = std::min(w / totalW, h / totalH);
    const Vec2 origin((w - totalW * scale) / 2, (h - totalH * scale) / 2);

    for (int page = 0; page < 2; ++page) {
        const Vec2 at = origin + (tall ? Vec2(0, static_cast<float>(page) * PageHeight * scale)
                                       : Vec2(static_cast<float>(page) * PageWidth * scale, 0));
        // The backdrops reach the screen's edges, not just the pages' edges, so the margins are
        // coloured too. On 1920 by 1080 the first covers x from 0 to 960 and the second from 960
        // to 1920.
        const Rect backdrop = tall ? Rect(0, page == 0 ? 0 : at.y, w, page == 0 ? at.y + PageHeight * scale : h - at.y)
                                   : Rect(page == 0 ? 0 : at.x, 0, page == 0 ? at.x + PageWidth * scale : w - at.x, h);
        // The backdrop is measured in screen units, and on the second turn the matrix still holds
        // the first page's transform.
        Gui::matrix = Mat4(1);
        Fill(backdrop, page == 0 ? DaySea : NightSea);
        // The scale applies first and the shift second, because the page's corner is already in
        // screen units.
        Gui::matrix = glm::translate(Mat4(1), Vec3(at, 0)) * glm::scale(Mat4(1), Vec3(scale, scale, 1));
        DrawPage(static_cast<float>(page));
    }
    Gui::matrix = Mat4(1);
    // Leaves the shared palette at day for whatever draws after the sheet.
    UiSkin::SetNight(0, false);
}

// Night is 0 or 1 here. It sets the palette and also picks the wording, the dial's half and its
// colours, so one layout serves both pages.
void KitSheetBoard::DrawPage(float night) {
    UiSkin::SetNight(night, false);
    const bool day = night <= 0;
    UiSkin::ShadowLabel(Rect(0, 8, PageWidth, 48), day ? "白天 · 纸与墨" : "夜晚 · 纸与墨", UiSkin::Big);

    // Text styles on a panel.
    UiSkin::Paper(Rect(12, 64, 310, 250), UiSkin::Panel);
    float y = 78;
    // Writes one line and moves y down by its height. The seven calls take y from 78 to 242, so
    // the centred label below ends at 270, inside the panel that ends at 314.
    auto line = [&](const std::string& text, const GuiStyle& style, float height) {
        Gui::Label(Rect(30, y, 276, height), GuiContent(text), style);
        y += height;
    };
    line("岛屿的清晨", UiSkin::Title, 30);
    line("建造与收获", UiSkin::Heading, 24);
    line("木材够了就能造房子。", UiSkin::Body, 22);
    line("小字：次要的说明文字", UiSkin::Small, 20);
    line("获得 " + UiSkin::Colored("+12 木", UiSkin::Good) + "，失去 " + UiSkin::Colored("3 食", UiSkin::Coral),
         UiSkin::Rich, 22);
    line("夜里 " + UiSkin::Colored("月光", UiSkin::Moon) + " 照亮海面", UiSkin::RichSmall, 20);
    line("1,280", UiSkin::Number, 26);
    Gui::Label(Rect(30, y, 276, 28), GuiContent("居中文字"), UiSkin::Center);

    // A card with its emblem.
    UiSkin::Paper(Rect(334, 64, 294, 250), UiSkin::Card);
    UiSkin::DrawDisc(Rect(451, 82, 60, 60), UiSkin::PaperShade);
    UiSkin::DrawGlyph(Rect(461, 92, 40, 40), "匠", UiSkin::Accent, std::nullopt, {});
    Gui::Label(Rect(350, 150, 262, 34), GuiContent("幸存者来了"), UiSkin::CardTitle);
    Gui::Label(Rect(350, 188, 262, 50), GuiContent("一位木匠愿意加入。\n<b>+1 人口</b>"), UiSkin::CardBody);
    Gui::Label(Rect(360, 250, 250, 44), GuiContent("「我会修房子，也会修船。」"), UiSkin::InkBody);

    // Buttons: plain, the main one in gold, a disabled one, and a pill.
    if (UiAnim::Button(Rect(12, 326, 150, 50), day ? "普通按钮" : "夜间按钮", UiSkin::Button)) ++clicks;
    if (UiAnim::Button(Rect(172, 326, 150, 50), day ? "出航" : "夜航", UiSkin::ButtonGold)) ++clicks;
    // The flag is shared by the whole GUI, so the old value is kept and put back. Without that,
    // the controls drawn later would be disabled as well.
    const bool wasEnabled = Gui::enabled;
    Gui::enabled = false;
    UiAnim::Button(Rect(332, 326, 130, 50), "不可用", UiSkin::Button);
    Gui::enabled = wasEnabled;
    UiSkin::Paper(Rect(472, 334, 156, 34), UiSkin::Pill);
    Gui::Label(Rect(484, 334, 140, 34), GuiContent("按下 " + std::to_string(clicks) + " 次"), UiSkin::Number);

    // The other papers.
    UiSkin::Paper(Rect(12, 388, 200, 116), UiSkin::PanelSoft);
    Gui::Label(Rect(26, 398, 176, 96), GuiContent("柔和面板：放提示与小结。"), UiSkin::Body);
    UiSkin::Paper(Rect(222, 388, 210, 116), UiSkin::Tooltip);
    Gui::Label(Rect(222, 388, 210, 116),
               GuiContent("提示框：" + UiSkin::Colored("灯塔", UiSkin::Accent) + "在夜里照亮海岸。"), UiSkin::Tooltip);
    UiSkin::Paper(Rect(442, 388, 84, 116), UiSkin::Panel);
    Gui::Label(Rect(442, 388, 84, 116), GuiContent("高面板"), UiSkin::Center);
    UiSkin::DrawFrame(Rect(536, 388, 92, 116), Color(Vec3(UiSkin::Moon), 0.35f));
    Gui::Label(Rect(536, 388, 92, 116), GuiContent("框"), UiSkin::Center);

    // Bars, dots, discs, circles and the glow.
    UiSkin::DrawBar(Rect(12, 516, 200, 14), 0.65f, UiSkin::Good, Color(1));
    UiSkin::DrawBar(Rect(12, 538, 200, 4), 0.4f, UiSkin::Coral, Color(Vec3(UiSkin::Pencil), 0.3f));
    UiSkin::DrawBar(Rect(12, 550, 200, 10), 1, UiSkin::Accent, Color(1));
    UiSkin::DrawRadialProgress(Vec2(250, 538), 18, 0.6f, UiSkin::Accent, Color(0, 0, 0, 0.35f), 20, 4);
    UiSkin::DrawDisc(Rect(280, 514, 48, 48));
    UiSkin::DrawCircle(Rect(338, 520, 36, 36), UiSkin::Moon);
    UiSkin::DrawRingOutline(Rect(384, 520, 36, 36), UiSkin::Pencil);
    UiSkin::DrawGlow(Rect(426, 512, 90, 52), Color(1, 0.82f, 0.45f, 0.7f));
    Gui::Label(Rect(426, 512, 90, 52), GuiContent("光晕"), UiSkin::Center);
    static constexpr ResourceType Kinds[] = {static_cast<ResourceType>(0), static_cast<ResourceType>(1),
                                             static_cast<ResourceType>(2), static_cast<ResourceType>(3)};
    for (int i = 0; i < 4; ++i) {
        // Two columns by two rows: the remainder picks the column and the quotient the row, so the
        // fourth badge (i = 3) lands at (576, 538).
        const Rect badge(522 + static_cast<float>(i % 2) * 54, 508 + static_cast<float>(i / 2) * 30, 26, 26);
        UiSkin::DrawGlyph(badge, UiSkin::ResourceGlyph(Kinds[i]), UiSkin::ResourceColor(Kinds[i]));
    }

    // Every painted icon.
    int index = 0;
    for (std::string_view name : UiArt::Names()) {
        // Names with other prefixes are skipped before index grows, so they leave no holes in the
        // grid. The icon with index 12 goes to column 2 of row 1, at (136, 640).
        if (name.rfind("icon_", 0) != 0 && name.rfind("ui_flash", 0) != 0) continue;
        const float x = 12 + static_cast<float>(index % IconsPerRow) * IconStep;
        const float iy = 578 + static_cast<float>(index / IconsPerRow) * IconStep;
        UiSkin::DrawIcon(Rect(x, iy, IconSize, IconSize), name);
        ++index;
    }

    // The day dial as the run HUD draws it: the face in the paper tint, the dots of the day so far and
    // the hand.
    const Rect dial(12, 690, 108, 108);
    const Vec2 c = dial.Center();
    const Color saved = Gui::color;
    // The tint is meant for the face alone; the colour is put back before the dots and the hand
    // are drawn.
    Gui::color = saved * UiSkin::PaperTint();
    UiSkin::DrawIcon(
        Rect(c.x - dial.width * 0.5075f, c.y - dial.height * 0.5075f, dial.width * 1.015f, dial.height * 1.015f),
        "ui_daynight_dial");
    Gui::color = saved;
    const float progress = 0.35f;
    // GUI y grows downwards, so angles from 180 to 360 run over the top of the dial from left to
    // right. By night the offset is 0 and the arc runs under the dial from right to left.
    const float offset = day ? 180.0f : 0.0f;
    const Color arc = day ? UiSkin::Hex(0xA8661A) : Math::Lerp(UiSkin::Hex(0x3E4C94), UiSkin::Moon, UiSkin::Night());
    const float radius = 0.855f * dial.width / 2;
    for (int i = 0; i < 22; ++i) {
        const float h = (static_cast<float>(i) + 0.5f) / 22;
        // Leaves a gap in the middle of the arc: the dots 9 to 12 fall within 0.11 of the half, so
        // 18 of the 22 are drawn.
        if (std::fabs(h - 0.5f) < 0.11f) continue;
        const float a = (180 * h + offset) * Math::Deg2Rad;
        const Vec2 p = c + radius * Vec2(std::cos(a), std::sin(a));
        // Dots up to the progress are larger and in the arc's colour. At 0.35 those are the first
        // eight, since dot 7 sits at 0.341 and dot 8 at 0.386.
        const float d = h <= progress ? 6 : 4.5f;
        UiSkin::DrawCircle(Rect(p.x - d / 2, p.y - d / 2, d, d), h <= progress ? arc : Color(1, 0.99f, 0.95f, 0.55f));
    }
    // The same mapping as for the dots, so the hand stays on their arc: by day 180 * 0.35 + 180
    // gives 243 degrees, up and to the left.
    const float ha = (180 * progress + offset) * Math::Deg2Rad;
    const Vec2 hand = c + radius * Vec2(std::cos(ha), std::sin(ha));
    // Drawn from the largest to the smallest, so the smaller circles stay visible on top and the
    // larger ones show as rims.
    for (auto [size, colour] :
         {std::pair{14.0f, UiSkin::Pencil}, std::pair{11.0f, UiSkin::PaperWhite}, std::pair{6.0f, arc}})
        UiSkin::DrawCircle(Rect(hand.x - size / 2, hand.y - size / 2, size, size), colour);
    // A copy, so the new size and colour don't change the style that the rest of the kit shares.
    GuiStyle title = UiSkin::Center;
    title.fontSize = 13;
    title.normal.textColor = day ? UiSkin::Hex(0xB57A1E) : UiSkin::Hex(0x5E6FB0);
    Gui::Label(Rect(dial.x, c.y - 34, dial.width, 18), GuiContent(day ? "第 3 天" : "第 3 夜"), title);
    GuiStyle value = UiSkin::Center;
    value.fontSize = 26;
    Gui::Label(Rect(dial.x, c.y - 17, dial.width, 34), GuiContent("<b>1:24</b>"), value);

    // The curtain's cloth.
    if (const Texture* curtain = UiSkin::Icon("ui_curtain"))
        Gui::DrawTexture(Rect(132, 712, 196, 72), curtain, ScaleMode::ScaleAndCrop);
    GuiStyle caption = UiSkin::Big;
    caption.fontSize = 22;
    Gui::Label(Rect(132, 712, 196, 72), GuiContent("幕布"), caption);
    UiSkin::Paper(Rect(340, 712, 288, 72), UiSkin::PanelSoft);
    UiSkin::DrawIcon(Rect(350, 722, 52, 52), "icon_help");
    Gui::Label(Rect(410, 716, 212, 64), GuiContent("图标缺失时用字形代替，如右上的木石食油。"), UiSkin::Small);
}
