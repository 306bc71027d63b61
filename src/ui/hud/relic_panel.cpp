/*
 * Lays badges out from left to right in the order of the span, each with a tooltip built from its
 * slot. A relic gets a ring and a dot in its own colour, a synergy a gold disc with a glyph, so
 * the two kinds can be told apart.
 */
#include "ui/hud/relic_panel.h"

#include "defence/relics/relic_info.h"
#include "defence/relics/relic_rarity.h"
#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr float Drop = 44;
constexpr float Left = 16;
constexpr float Step = 32;
constexpr float Size = 28;
constexpr float DotInset = 8;
constexpr float DotSize = 12;
constexpr float ShadeAlpha = 0.85f;
constexpr float GlyphSize = 13;

}  // namespace

// Slots are 32 apart and 28 wide, which leaves gaps of 4: slot 3 starts at 16 + 96 = 112. The row
// doesn't wrap.
Rect RelicPanel::Slot(const HudFrame& frame, int i) {
    return Rect(Left + Step * static_cast<float>(i), frame.Top() + Drop, Size, Size);
}

void RelicPanel::Draw(HudFrame& frame, std::span<const RelicSlot> slots) {
    int i = 0;
    for (const RelicSlot& slot : slots) {
        // The index moves on here, before the branch, so a synergy that leaves by continue still
        // uses up its place.
        const Rect r = frame.Track(Slot(frame, i++));
        if (slot.synergy) {
            const Color gold = RelicInfo::RarityColor(RelicRarity::Legendary);
            UiSkin::DrawCircle(r, gold);
            GuiStyle glyph = HudStyles::Sized(UiSkin::Glyph, GlyphSize);
            glyph.alignment = TextAnchor::MiddleCenter;
            Gui::Label(r, GuiContent("协"), glyph);
            frame.TipOver(r, UiSkin::Colored("<b>协同：" + slot.name + "</b>", gold) + "\n" + slot.description);
            continue;
        }
        UiSkin::DrawCircle(r, Color(Vec3(UiSkin::PaperShade), ShadeAlpha));
        UiSkin::DrawRingOutline(r, slot.color);
        // 8 + 12 + 8 makes 28, so the dot sits in the middle of the badge.
        UiSkin::DrawCircle(Rect(r.x + DotInset, r.y + DotInset, DotSize, DotSize), slot.color);
        frame.TipOver(r, UiSkin::Colored("<b>" + slot.name + "</b>", slot.color) + "  " +
                             UiSkin::Colored(slot.rarityName, slot.color) + "\n" + slot.description);
    }
}
