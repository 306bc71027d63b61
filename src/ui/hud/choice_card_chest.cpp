/*
 * Draws the dawn chest in two stages from the Offer passed to each call. Until the offer is
 * revealed, Draw shows only the dim and a pulsing line, then returns; after that it lays the
 * relics out with DrawCards or DrawRows by orientation. Both build each relic from the same
 * helpers for emblem, synergy text and pick button. A pick is not carried out on the click:
 * PickButton wraps it in an action and gives that to the outro, which also blocks further picks
 * while it runs.
 */
#include "ui/hud/choice_card_chest.h"

#include "defence/relics/relic_definition.h"
#include "defence/relics/relic_info.h"
#include "defence/relics/relic_synergy.h"
#include "engine/gui/gui.h"
#include "ui/hud/choice_card_layout.h"
#include "ui/hud/choice_card_outro.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <cmath>
#include <string>

namespace {

constexpr float PulseSpeed = 8;
constexpr float OpeningTextY = 0.2f;
constexpr float CardWidth = 250;
constexpr float CardHeight = 310;
constexpr float CardGap = 26;
constexpr float CardDrop = 20;
// 155 is half of CardHeight and has to follow it; the remaining 90 is the title's distance above
// that half.
constexpr float TitleAbove = 155 + 90;
constexpr float RowHeight = 138;
constexpr float RowGap = 12;
constexpr float RarityRowSize = 14;
constexpr float TextRowSize = 15;

const Color SynergyColor = UiSkin::Hex(0x9A5A12);
constexpr const char* Title = "黎明宝箱";
constexpr const char* Subtitle = "选择一件遗物带进下一夜";

// The pick button: its choice runs once the exit has played.
void PickButton(ChoiceCardOutro& outro, const ChoiceCardChest::Offer& offer, int i, const Rect& r) {
    const bool wasEnabled = Gui::enabled;
    Gui::enabled = wasEnabled && !outro.Running();
    if (UiAnim::Button(r, "选择", UiSkin::ButtonGold)) {
        // The action outlives this call, so it holds its own copy of the callback and the index
        // instead of a reference to the offer, which may be gone when the exit ends.
        auto choose = offer.choose;
        outro.Begin(ChoiceCardChest::Key, i, [choose, i] {
            if (choose) choose(i);
        });
    }
    Gui::enabled = wasEnabled;
}

void Emblem(const Rect& outer, const Rect& inner, Color c) {
    // Only shapes are drawn here and nothing takes input, so the other GUI passes can skip it.
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    UiSkin::DrawCircle(outer, UiSkin::PaperShade);
    UiSkin::DrawRingOutline(outer, c);
    UiSkin::DrawCircle(inner, c);
}

}  // namespace

// An empty result covers both a missing callback and a relic without synergy; callers test for it
// to leave the line out.
std::string ChoiceCardChest::SynergyText(const Offer& offer, const RelicDefinition& relic) {
    const RelicSynergy* synergy = offer.synergyWith ? offer.synergyWith(relic) : nullptr;
    if (synergy == nullptr) return {};
    return UiSkin::Colored("<b>协同 " + synergy->displayName + "</b>：" + synergy->description, SynergyColor);
}

void ChoiceCardChest::Draw(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer) {
    // Reveal is part of the condition, so the cards' entry is timed from the reveal and not from
    // the moment the lid starts to open. The call stands before the return so that a closed chest
    // resets the timer as well.
    const float since = UiAnim::SinceOpened(Key, offer.open && offer.revealed);
    if (!offer.open) return;
    frame.Track(Rect(0, 0, frame.W, frame.H));
    // The dim grows with the lid up to 0.4, for example 0.2 at half open, and is 0.62 once
    // revealed. Progress is clamped, so a value beyond 1 cannot darken the screen further.
    if (Gui::CurrentPass() == GuiPass::Paint)
        UiSkin::DrawDim(offer.revealed ? RevealedDim : Math::Clamp01(offer.openProgress) * OpeningDim);
    if (!offer.revealed) {
        // UiSkin::Big is a shared style: its colour is borrowed for this one label and must be
        // restored, or other text in that style would pulse too.
        const Color saved = UiSkin::Big.normal.textColor;
        // Maps the sine from -1..1 to 0..1 for use as alpha, so the line fades out fully and back.
        const float pulse = 0.5f + 0.5f * std::sin(PulseSpeed * UiAnim::Now());
        UiSkin::Big.normal.textColor = Color(Vec3(RelicInfo::RarityColor(offer.bestRarity)), pulse);
        UiSkin::ShadowLabel(Rect(0, OpeningTextY * frame.H, frame.W, 60), "黎明宝箱开启中…", UiSkin::Big);
        UiSkin::Big.normal.textColor = saved;
        return;
    }
    if (frame.Portrait())
        DrawRows(frame, outro, offer, since);
    else
        DrawCards(frame, outro, offer, since);
}

void ChoiceCardChest::DrawCards(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since) {
    const ChoiceCardLayout layout(frame.W, frame.H, outro);
    layout.ModalTitle(frame.H / 2 - TitleAbove, Title, Subtitle, since);
    const int n = static_cast<int>(offer.choices.size());
    for (int i = 0; i < n; ++i) {
        const RelicDefinition* relic = offer.choices[static_cast<std::size_t>(i)];
        // A null relic leaves its place empty: n still counts it and i still advances, so the
        // other cards keep their positions and choose receives the index in offer.choices.
        if (relic == nullptr) continue;
        const auto card = layout.CardRect(Key, i, n, CardWidth, CardHeight, CardGap, CardDrop, since);
        const Rect& r = card.rect;
        const Color c = RelicInfo::RarityColor(relic->rarity);
        const Mat4 saved = ChoiceCardLayout::BeginCard(card);
        ChoiceCardLayout::DrawCardFrame(r, c, relic->rarity == RelicRarity::Legendary,
                                        r.Contains(Gui::MousePosition()));
        const float cx = r.x + r.width / 2;
        // Both circles share the centre (cx, r.y + 44): 18 + 52 / 2 and 32 + 24 / 2. Moving or
        // resizing one means adjusting the other.
        Emblem(Rect(cx - 26, r.y + 18, 52, 52), Rect(cx - 12, r.y + 32, 24, 24), c);
        Gui::Label(Rect(r.x + 12, r.y + 76, r.width - 24, 20),
                   GuiContent(UiSkin::Colored("<b>" + RelicInfo::RarityName(relic->rarity) + "</b>",
                                              ChoiceCardLayout::Darken(c))),
                   UiSkin::CardBody);
        Gui::Label(Rect(r.x + 12, r.y + 96, r.width - 24, 34), GuiContent(relic->displayName), UiSkin::CardTitle);
        ChoiceCardLayout::FitLabel(Rect(r.x + 18, r.y + 136, r.width - 36, 70), relic->description, UiSkin::CardBody);
        const std::string synergy = SynergyText(offer, *relic);
        if (!synergy.empty())
            ChoiceCardLayout::FitLabel(Rect(r.x + 18, r.y + 206, r.width - 36, 50), synergy, UiSkin::CardBody);
        PickButton(outro, offer, i, Rect(r.x + 24, r.YMax() - 56, r.width - 48, 44));
        ChoiceCardLayout::EndCard(saved);
    }
}

void ChoiceCardChest::DrawRows(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since) {
    const ChoiceCardLayout layout(frame.W, frame.H, outro);
    const int n = static_cast<int>(offer.choices.size());
    layout.ModalTitle(layout.RowsTitleY(n, RowHeight, RowGap), Title, Subtitle, since);
    for (int i = 0; i < n; ++i) {
        const RelicDefinition* relic = offer.choices[static_cast<std::size_t>(i)];
        if (relic == nullptr) continue;
        const auto row = layout.RowRect(Key, i, n, RowHeight, RowGap, since);
        const Rect& r = row.rect;
        const Color c = RelicInfo::RarityColor(relic->rarity);
        const Mat4 saved = ChoiceCardLayout::BeginCard(row);
        ChoiceCardLayout::DrawCardFrame(r, c, relic->rarity == RelicRarity::Legendary, false);
        // Concentric again, around r.x + 44 and the middle of the row: 16 + 56 / 2 and 31 + 26 /
        // 2.
        Emblem(Rect(r.x + 16, r.y + r.height / 2 - 28, 56, 56), Rect(r.x + 31, r.y + r.height / 2 - 13, 26, 26), c);
        GuiStyle& body = ChoiceCardLayout::RowBody();
        body.fontSize = RarityRowSize;
        Gui::Label(ChoiceCardLayout::RowText(r, 10, 20),
                   GuiContent(UiSkin::Colored("<b>" + RelicInfo::RarityName(relic->rarity) + "</b>",
                                              ChoiceCardLayout::Darken(c))),
                   body);
        Gui::Label(ChoiceCardLayout::RowText(r, 28, 30), GuiContent(relic->displayName), ChoiceCardLayout::RowTitle());
        std::string text = relic->description;
        const std::string synergy = SynergyText(offer, *relic);
        // A row has one text area for both, so the synergy joins the description and FitLabel
        // receives them as one text; the cards give each its own label.
        if (!synergy.empty()) text += "\n" + synergy;
        GuiStyle& textStyle = ChoiceCardLayout::RowBody();
        // The rarity line above set the row style to 14, so the size is set again before this text
        // is drawn.
        textStyle.fontSize = TextRowSize;
        ChoiceCardLayout::FitLabel(ChoiceCardLayout::RowText(r, 62, 70), text, textStyle);
        PickButton(outro, offer, i, ChoiceCardLayout::RowButton(r, 52));
        ChoiceCardLayout::EndCard(saved);
    }
}
