/*
 * Draws the perk offer as cards or rows and turns a click or a number key into a call of the
 * offer's choose. A click goes through PickButton, which starts the outro and leaves the call to
 * the outro's Tick; a key goes through HandleKeys, which calls choose at once. Both pass the index
 * into the offer's picks. Draw picks the form by the frame's orientation, and both forms share the
 * emblem, tier label and button helpers.
 */
#include "ui/hud/choice_card_perk.h"

#include "defence/towers/perk_catalog.h"
#include "defence/towers/perk_def.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "ui/hud/choice_card_layout.h"
#include "ui/hud/choice_card_outro.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

namespace {

constexpr float CardWidth = 250;
constexpr float CardHeight = 300;
constexpr float CardGap = 26;
constexpr float CardDrop = 20;
// Half the card height plus 90. As the cards sit 20 lower, the title starts 110 above them; title
// and subtitle take 90 of that.
constexpr float TitleAbove = 150 + 90;
constexpr float RowHeight = 138;
constexpr float RowGap = 12;
constexpr float EmblemSize = 60;
constexpr float IconInset = 8;
constexpr float IconSize = 44;
constexpr float GlyphSize = 26;
constexpr float LabelRowSize = 14;
constexpr float TextRowSize = 15;
constexpr float LedgerButtonWidth = 300;
constexpr float LedgerButtonHeight = 48;
// Measured from the screen's bottom to the button's top, so 82 - 48 = 34 stay free beneath it.
constexpr float LedgerButtonBottom = 82;

void PickButton(ChoiceCardOutro& outro, const ChoiceCardPerk::Offer& offer, int i, const Rect& r) {
    const bool wasEnabled = Gui::enabled;
    // Combined with the earlier state, so a GUI that was already disabled is not enabled here.
    Gui::enabled = wasEnabled && !outro.Running();
    if (UiAnim::Button(r, "选择", UiSkin::ButtonGold)) {
        // Copied out of the offer because the action runs about 0.3 s later, when the offer passed
        // to this call may no longer exist. Capturing the reference would leave it dangling.
        auto choose = offer.choose;
        outro.Begin(ChoiceCardPerk::Key, i, [choose, i] {
            if (choose) choose(i);
        });
    }
    Gui::enabled = wasEnabled;
}

// The round emblem with the category's icon, or its glyph when the icon is missing.
void Emblem(const Rect& e, PerkCategory category, Color c) {
    if (Gui::CurrentPass() == GuiPass::Paint) {
        UiSkin::DrawCircle(e, UiSkin::PaperShade);
        UiSkin::DrawRingOutline(e, c);
    }
    // The glyph style is shared, so its colour and size are saved here and put back at the end,
    // whether or not the glyph was drawn.
    GuiStyle& glyph = UiSkin::Glyph;
    const Color savedColor = glyph.normal.textColor;
    const float savedSize = glyph.fontSize;
    glyph.fontSize = GlyphSize;
    // The tier's own colour is pale on paper for silver; the glyph takes the darker shade the tier label uses.
    glyph.normal.textColor = ChoiceCardLayout::Darken(c);
    // 8 + 44 + 8 fills the emblem's 60, which centres the icon in the ring.
    const Rect icon(e.x + IconInset, e.y + IconInset, IconSize, IconSize);
    if (!UiSkin::DrawIcon(icon, ChoiceCardPerk::CategoryIcon(category)))
        Gui::Label(e, GuiContent(ChoiceCardPerk::CategoryGlyph(category)), glyph);
    glyph.normal.textColor = savedColor;
    glyph.fontSize = savedSize;
}

std::string TierLabel(const PerkPick& pick, Color c) {
    return UiSkin::Colored("<b>" + PerkCatalog::TierName(pick.tier) + "品</b>", ChoiceCardLayout::Darken(c));
}

}  // namespace

std::string ChoiceCardPerk::Title(const Offer& offer) {
    // A generic word stands in for the name when the tower is gone.
    return (offer.towerName.empty() ? std::string("防御塔") : offer.towerName) + " 升级";
}

std::string ChoiceCardPerk::Subtitle(bool portrait) {
    return portrait ? "选择一个强化（可叠加）" : "选择一个强化（可叠加）· 按 1 / 2 / 3 快速选择";
}

const char* ChoiceCardPerk::CategoryGlyph(PerkCategory category) {
    switch (category) {
    case PerkCategory::Projectiles: return "弹";
    case PerkCategory::Stats: return "数";
    case PerkCategory::Trait: return "特";
    }
    return "?";
}

std::string ChoiceCardPerk::CategoryIcon(PerkCategory category) {
    switch (category) {
    case PerkCategory::Projectiles: return "perk_cat_projectiles";
    case PerkCategory::Stats: return "perk_cat_stats";
    case PerkCategory::Trait: return "perk_cat_trait";
    }
    return {};
}

bool ChoiceCardPerk::HandleKeys(const Offer& offer, const ChoiceCardOutro& outro, bool ledgerOpen) {
    if (!offer.open || ledgerOpen || outro.Running()) return false;
    for (int k = 0; k < KeyCount; ++k) {
        if (!Input::KeyDown(Keys[k])) continue;
        // With two picks, key 3 gives k = 2 and stops here. The key is not marked as taken, so
        // other readers may still use it.
        if (k >= static_cast<int>(offer.picks.size())) return false;
        // Marked before choose runs, so code called from choose already sees the key as taken.
        takenKey = std::string(Keys[k]);
        takenFrame = Time::FrameCount();
        if (offer.choose) offer.choose(k);
        return true;
    }
    return false;
}

bool ChoiceCardPerk::KeyTaken(std::string_view key) {
    // The mark lapses by itself when the frame count moves on, so nothing has to clear it.
    // HandleKeys must have run earlier in the same frame for the answer to count.
    return takenFrame == Time::FrameCount() && key == takenKey;
}

void ChoiceCardPerk::Draw(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer) {
    // Called before the early return so that it is also told when the offer is closed, not just
    // while it is shown.
    const float since = UiAnim::SinceOpened(Key, offer.open);
    if (!offer.open) return;
    frame.Track(Rect(0, 0, frame.W, frame.H));
    ChoiceCardLayout::ModalDim(Dim, since);
    // The button comes first in the condition, so it is drawn even when there is no openLedger to
    // call.
    if (UiAnim::Button(Rect(frame.W / 2 - LedgerButtonWidth / 2, frame.H - LedgerButtonBottom, LedgerButtonWidth,
                            LedgerButtonHeight),
                       "查看该塔当前属性 / 已有强化", UiSkin::Button) &&
        offer.openLedger)
        offer.openLedger();
    if (frame.Portrait())
        DrawRows(frame, outro, offer, since);
    else
        DrawCards(frame, outro, offer, since);
}

void ChoiceCardPerk::DrawCards(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since) {
    const ChoiceCardLayout layout(frame.W, frame.H, outro);
    layout.ModalTitle(frame.H / 2 - TitleAbove, Title(offer), Subtitle(false), since);
    // Read once so that the tier colours of all the cards are taken at the same moment.
    const float now = UiAnim::Now();
    const int n = static_cast<int>(offer.picks.size());
    for (int i = 0; i < n; ++i) {
        const PerkPick& pick = offer.picks[static_cast<std::size_t>(i)];
        // A pick without a definition is skipped but still counts in n, so its place stays empty
        // and the other cards keep the index that choose expects.
        if (pick.def == nullptr) continue;
        const auto card = layout.CardRect(Key, i, n, CardWidth, CardHeight, CardGap, CardDrop, since);
        const Rect& r = card.rect;
        const Color c = PerkCatalog::TierColor(pick.tier, now);
        const Mat4 saved = ChoiceCardLayout::BeginCard(card);
        // r already includes the hover lift, so the wider glow is decided on the card as it is
        // drawn.
        ChoiceCardLayout::DrawCardFrame(r, c, pick.tier == PerkTier::Rainbow, r.Contains(Gui::MousePosition()));
        // Paper on ink by day and the other way round at night, as both tokens turn over.
        UiSkin::DrawGlyph(Rect(r.x + 14, r.y + 14, 26, 26), std::to_string(i + 1), UiSkin::InkSoft, UiSkin::PaperWhite);
        Gui::Label(Rect(r.x + 44, r.y + 17, 120, 20),
                   GuiContent(UiSkin::Colored(PerkCatalog::CategoryName(pick.def->category), UiSkin::InkSoft)),
                   UiSkin::InkBody);
        Emblem(Rect(r.x + r.width / 2 - EmblemSize / 2, r.y + 46, EmblemSize, EmblemSize), pick.def->category, c);
        Gui::Label(Rect(r.x + 12, r.y + 112, r.width - 24, 20), GuiContent(TierLabel(pick, c)), UiSkin::CardBody);
        Gui::Label(Rect(r.x + 12, r.y + 132, r.width - 24, 34), GuiContent(pick.def->name), UiSkin::CardTitle);
        // The text box ends at 172 + 70 = 242 and the button starts at 300 - 56 = 244, so a text
        // that outgrew its box would run under the button. FitLabel shrinks it to prevent that.
        ChoiceCardLayout::FitLabel(Rect(r.x + 18, r.y + 172, r.width - 36, 70), pick.Describe(), UiSkin::CardBody);
        PickButton(outro, offer, i, Rect(r.x + 24, r.YMax() - 56, r.width - 48, 44));
        ChoiceCardLayout::EndCard(saved);
    }
}

void ChoiceCardPerk::DrawRows(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since) {
    const ChoiceCardLayout layout(frame.W, frame.H, outro);
    const int n = static_cast<int>(offer.picks.size());
    // RowsTitleY must get the same count, height and gap as RowRect below, or the title would not
    // sit right above the first row.
    layout.ModalTitle(layout.RowsTitleY(n, RowHeight, RowGap), Title(offer), Subtitle(true), since);
    const float now = UiAnim::Now();
    for (int i = 0; i < n; ++i) {
        const PerkPick& pick = offer.picks[static_cast<std::size_t>(i)];
        if (pick.def == nullptr) continue;
        const auto row = layout.RowRect(Key, i, n, RowHeight, RowGap, since);
        const Rect& r = row.rect;
        const Color c = PerkCatalog::TierColor(pick.tier, now);
        const Mat4 saved = ChoiceCardLayout::BeginCard(row);
        ChoiceCardLayout::DrawCardFrame(r, c, pick.tier == PerkTier::Rainbow, false);
        Emblem(Rect(r.x + 14, r.y + r.height / 2 - EmblemSize / 2, EmblemSize, EmblemSize), pick.def->category, c);
        // RowBody sets its size back to 15 on each call, so the label's 14 is applied after
        // fetching it and the label is drawn before RowBody is called again for the text.
        GuiStyle& label = ChoiceCardLayout::RowBody();
        label.fontSize = LabelRowSize;
        Gui::Label(ChoiceCardLayout::RowText(r, 10, 20),
                   GuiContent(TierLabel(pick, c) + "  " +
                              UiSkin::Colored(PerkCatalog::CategoryName(pick.def->category), UiSkin::InkSoft)),
                   label);
        Gui::Label(ChoiceCardLayout::RowText(r, 28, 30), GuiContent(pick.def->name), ChoiceCardLayout::RowTitle());
        GuiStyle& text = ChoiceCardLayout::RowBody();
        text.fontSize = TextRowSize;
        // The box runs from 62 to 132 in a row 138 high, leaving 6 at the bottom.
        ChoiceCardLayout::FitLabel(ChoiceCardLayout::RowText(r, 62, 70), pick.Describe(), text);
        PickButton(outro, offer, i, ChoiceCardLayout::RowButton(r, 52));
        ChoiceCardLayout::EndCard(saved);
    }
}
