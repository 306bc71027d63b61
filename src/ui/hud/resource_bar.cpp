/*
 * Draws a row of pills, each with a badge, a number and a tooltip. Pill gives the places for both
 * orientations, and Pop turns the time since a resource last changed into a scale that drives its
 * badge, glow and number colour together. Without a stock readout nothing is drawn, not even the
 * survivors' pill.
 */
#include "ui/hud/resource_bar.h"

#include "engine/gui/gui.h"
#include "island/run/resource_info.h"
#include "island/run/resource_type.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <string>

namespace {

constexpr float LandscapeWidth = 104;
constexpr float LandscapeStep = 112;
constexpr float Left = 16;
constexpr float PortraitMargin = 26;
constexpr float PortraitGap = 6;
constexpr int Slots = 5;
constexpr float Height = 36;
constexpr float PopTime = 0.4f;
constexpr float PopGrowth = 0.18f;
constexpr float QuietStart = 0.5f;
constexpr float GlowX = 12;
constexpr float GlowY = 10;
constexpr Vec3 GlowColor{1, 0.82f, 0.4f};
constexpr float GlowAlpha = 0.5f;
constexpr float GlyphInset = 5;
constexpr float GlyphSize = 26;
constexpr float TextLeft = 36;
constexpr float TextSlack = 38;
constexpr float RollSpeed = 10;
const Color HouseColor = Math::Rgb(0x7C, 0x8A, 0xA0);

void DrawBadge(const Rect& pill, const char* glyph, Color bg, const char* icon, float pop) {
    const float size = GlyphSize * pop;
    // The badge grows around a fixed centre, 18 in from the pill's left and top, so a pop doesn't
    // push it sideways. At the peak of 1.18 it is about 30.7 across.
    const Vec2 c(pill.x + GlyphInset + GlyphSize / 2, pill.y + GlyphInset + GlyphSize / 2);
    UiSkin::DrawGlyph(Rect(c.x - size / 2, c.y - size / 2, size, size), glyph, bg, std::nullopt, icon);
}

}  // namespace

Rect ResourceBar::Pill(const HudFrame& frame, int i) {
    const float slot = static_cast<float>(i);
    if (!frame.Portrait()) return Rect(Left + LandscapeStep * slot, frame.Top(), LandscapeWidth, Height);
    // The margin of 26 is the left 16 plus 10, and the last pill gives up a gap of 6, so the row
    // ends 16 from the right edge as well. A frame 476 wide gives steps of 90 and pills of 84.
    const float step = (frame.W - PortraitMargin) / Slots;
    return Rect(Left + step * slot, frame.Top(), step - PortraitGap, Height);
}

float ResourceBar::Pop(float age, float now) {
    if (age >= PopTime || age < 0 || now <= QuietStart) return 1;
    // Jumps to 1.18 at the moment of change and falls in a straight line: 0.1 seconds later it is
    // 1 + 0.18 * 0.75 = 1.135, and at 0.4 it is back to 1.
    return 1 + PopGrowth * (1 - age / PopTime);
}

void ResourceBar::Draw(HudFrame& frame, const StockReadout& stock, const SurvivorReadout& survivors, float now) {
    if (!stock.present) return;
    for (int i = 0; i < ResourceCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const ResourceType type = AllResources[index];
        const Rect pill = frame.Track(Pill(frame, i));
        // Both times must come from the same clock; a change stamped later than now gives a
        // negative age, which Pop treats as no change.
        const float age = now - stock.lastChange[index];
        const float pop = Pop(age, now);
        const bool popping = pop > 1;
        // Drawn before the paper, so the pill covers the middle and the glow shows around it.
        // Popping implies an age under 0.4, which keeps the fading alpha from going negative.
        if (popping)
            UiSkin::DrawGlow(Rect(pill.x - GlowX, pill.y - GlowY, pill.width + 2 * GlowX, pill.height + 2 * GlowY),
                             Color(GlowColor, GlowAlpha * (1 - age / PopTime)));
        UiSkin::Paper(pill, UiSkin::Pill);
        DrawBadge(pill, UiSkin::ResourceGlyph(type), UiSkin::ResourceColor(type), UiSkin::ResourceIcon(type), pop);
        // Each resource rolls under a key of its own, res0, res1 and so on, to keep their counts
        // apart.
        const int shown = UiAnim::Roll("res" + std::to_string(i), stock.amounts[index], RollSpeed);
        GuiStyle number = UiSkin::Number;
        number.normal.textColor = popping ? UiSkin::Accent : UiSkin::Text;
        Gui::Label(Rect(pill.x + TextLeft, pill.y, pill.width - TextSlack, Height), GuiContent(std::to_string(shown)),
                   number);
        frame.TipOver(pill, std::string(ResourceInfo::Name(type)));
    }
    if (!survivors.present) return;
    // The index after the last resource is the next free place in the row. This badge keeps a
    // scale of 1, so it never pops.
    const Rect pill = frame.Track(Pill(frame, ResourceCount));
    UiSkin::Paper(pill, UiSkin::Pill);
    DrawBadge(pill, "住", HouseColor, "icon_house", 1);
    Gui::Label(Rect(pill.x + TextLeft, pill.y, pill.width - TextSlack, Height),
               GuiContent(fmt::format("{}/{}", survivors.count, survivors.capacity)), UiSkin::Number);
    frame.TipOver(pill, fmt::format("幸存者 / 住房上限（每天吃 {} 食物）", survivors.dailyFood));
}
