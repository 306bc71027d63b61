/*
 * Draws the survivors' arrival in immediate mode from an Offer that the caller passes to each
 * call. Draw times the entry, dims the screen and picks DrawCards or DrawRows by orientation; both
 * end in DrawConfirm. The accept buttons call offer.toggle at once, while the confirm button hands
 * offer.confirm to the outro, whose running state disables both kinds of button. No choice is
 * stored here, so marks, counts and enabling follow whatever the next Offer says.
 */
#include "ui/hud/choice_card_arrival.h"

#include "engine/gui/gui.h"
#include "engine/gui/utf8_text.h"
#include "island/survivors/trait_definition.h"
#include "ui/hud/choice_card_layout.h"
#include "ui/hud/choice_card_outro.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

namespace {

constexpr float Dim = 0.6f;
constexpr float CardWidth = 240;
constexpr float CardHeight = 260;
constexpr float CardGap = 22;
// 130 is half of CardHeight, which puts the title 110 above the top edge of a card centred on the
// screen. DrawCards uses the same 130 to place the confirm button, so a new card height changes
// both.
constexpr float TitleAbove = 130 + 110;
constexpr float RowHeight = 132;
constexpr float RowGap = 12;
constexpr float ConfirmDelay = 0.35f;
constexpr float ConfirmFade = 0.3f;
constexpr float RowBodySize = 14;
constexpr float TraitStep = 54;

const Color AcceptedGlyph = UiSkin::Hex(0x5E8C4E);
const Color RefusedGlyph = UiSkin::Hex(0x7A6A55);
const Color BoonColor = UiSkin::Hex(0x3F7A34);
const Color FlawColor = UiSkin::Hex(0xA8423A);
constexpr const char* Title = "漂流者靠岸";
constexpr const char* Plain = "普通人，没有特别之处";

// Cuts by UTF-8 character rather than by byte, so a Chinese name gives a whole glyph; an empty
// name gives a question mark.
std::string Badge(const std::string& name) {
    return name.empty() ? std::string("?") : Utf8::Left(name, 1);
}

// The separator sets the shape: cards pass a line break to put the description under the name,
// rows pass a space to keep both together.
std::string TraitLine(const TraitDefinition& trait, const char* between) {
    return UiSkin::Colored("<b>" + trait.displayName + "</b>", trait.positive ? BoonColor : FlawColor) + between +
           UiSkin::Colored(trait.description, UiSkin::InkSoft);
}

// The accept button of candidate i, with its own enabling; a click toggles at once, without an exit.
void AcceptButton(const ChoiceCardArrival::Offer& offer, int i, bool exitRunning, const Rect& r) {
    const bool accepted = offer.candidates[static_cast<std::size_t>(i)].accepted;
    // The button can only narrow the enabling it finds: inside a disabled GUI it stays disabled.
    // The old value is put back afterwards so that one full candidate does not disable the next
    // one's button.
    const bool wasEnabled = Gui::enabled;
    Gui::enabled = wasEnabled && ChoiceCardArrival::ToggleEnabled(offer, i, exitRunning);
    // The button comes first in the condition because calling it also draws it; with the toggle
    // tested first, an offer without one would show no button.
    if (UiAnim::Button(r, accepted ? "收留 ✓" : "不收留", accepted ? UiSkin::ButtonGold : UiSkin::Button) &&
        offer.toggle)
        offer.toggle(i);
    Gui::enabled = wasEnabled;
}

}  // namespace

// freeHousing counts the beds before this arrival's accepted candidates are taken off: with 3 free
// and 1 accepted the line shows 2 / 3. At zero or below, the hint to build replaces the count.
std::string ChoiceCardArrival::Subtitle(const Offer& offer, bool portrait) {
    if (offer.freeHousing <= 0) return UiSkin::Colored("没有空住房了：建造住屋才能收留更多人", UiSkin::Coral);
    const std::string left =
        UiSkin::Colored(fmt::format("<b>{}</b>", offer.freeHousing - offer.acceptedCount), UiSkin::Accent);
    if (portrait) return fmt::format("住房剩余 {} / {}（每座住屋 +2）", left, offer.freeHousing);
    return fmt::format("住房剩余 {} / {}（灯塔可住 {} 人，每座住屋 +2）", left, offer.freeHousing, offer.baseHousing);
}

bool ChoiceCardArrival::ToggleEnabled(const Offer& offer, int i, bool exitRunning) {
    if (exitRunning || i < 0 || i >= static_cast<int>(offer.candidates.size())) return false;
    // An accepted candidate can be turned away even when the beds are full, which is how a place
    // is freed for another. With 2 beds and 2 accepted, a third candidate's button is off until
    // one of the two is released.
    return offer.candidates[static_cast<std::size_t>(i)].accepted || offer.acceptedCount < offer.freeHousing;
}

std::string ChoiceCardArrival::ConfirmText(const Offer& offer) {
    return fmt::format("确定（收留 {} 人）", offer.acceptedCount);
}

void ChoiceCardArrival::Draw(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer) {
    // Must run before the return below: the closed state has to reach the timer too, or the next
    // arrival would not start its entry afresh.
    const float since = UiAnim::SinceOpened(Key, offer.open);
    if (!offer.open) return;
    frame.Track(Rect(0, 0, frame.W, frame.H));
    ChoiceCardLayout::ModalDim(Dim, since);
    if (frame.Portrait())
        DrawRows(frame, outro, offer, since);
    else
        DrawCards(frame, outro, offer, since);
}

void ChoiceCardArrival::DrawConfirm(ChoiceCardOutro& outro, const Offer& offer, float since, const Rect& r) {
    const bool wasEnabled = Gui::enabled;
    // The fade starts 0.35 after opening and is complete at 0.65; at 0.5 the eased value is fed
    // (0.5 - 0.35) / 0.3 = 0.5.
    Gui::color = Color(1, 1, 1, UiAnim::OutCubic((since - ConfirmDelay) / ConfirmFade));
    Gui::enabled = wasEnabled && !outro.Running();
    // -1 is no candidate's index: the whole set leaves, not one picked card.
    if (UiAnim::Button(r, GuiContent(ConfirmText(offer)), UiSkin::ButtonGold)) outro.Begin(Key, -1, offer.confirm);
    Gui::enabled = true;
    Gui::color = Color(1);
}

void ChoiceCardArrival::DrawCards(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since) {
    const ChoiceCardLayout layout(frame.W, frame.H, outro);
    layout.ModalTitle(frame.H / 2 - TitleAbove, Title, Subtitle(offer, false), since);
    const int n = static_cast<int>(offer.candidates.size());
    for (int i = 0; i < n; ++i) {
        const Candidate& c = offer.candidates[static_cast<std::size_t>(i)];
        const auto card = layout.CardRect(Key, i, n, CardWidth, CardHeight, CardGap, 0, since);
        const Rect& r = card.rect;
        const bool hover = r.Contains(Gui::MousePosition());
        // Everything that belongs to the card is drawn between BeginCard and EndCard, which takes
        // the saved matrix back.
        const Mat4 saved = ChoiceCardLayout::BeginCard(card);
        ChoiceCardLayout::DrawCardFrame(r, c.accepted ? UiSkin::Good : UiSkin::InkSoft, false, hover);
        UiSkin::DrawGlyph(Rect(r.x + r.width / 2 - 22, r.y + 14, 44, 44), Badge(c.name),
                          c.accepted ? AcceptedGlyph : RefusedGlyph);
        Gui::Label(Rect(r.x + 12, r.y + 62, r.width - 24, 32), GuiContent(c.name), UiSkin::CardTitle);
        if (c.traits.empty()) {
            Gui::Label(Rect(r.x + 16, r.y + 100, r.width - 32, 40), GuiContent(UiSkin::Colored(Plain, UiSkin::InkSoft)),
                       UiSkin::CardBody);
        } else {
            // Two traits exactly fill the space above the button: their labels start at 100 and
            // 154, the second ends at 206, and the button's top is at 260 - 54 = 206.
            float y = r.y + 100;
            for (const TraitDefinition& trait : c.traits) {
                Gui::Label(Rect(r.x + 16, y, r.width - 32, 52), GuiContent(TraitLine(trait, "\n")), UiSkin::CardBody);
                y += TraitStep;
            }
        }
        AcceptButton(offer, i, outro.Running(), Rect(r.x + 20, r.YMax() - 54, r.width - 40, 42));
        ChoiceCardLayout::EndCard(saved);
    }
    DrawConfirm(outro, offer, since, Rect(frame.W / 2 - 140, frame.H / 2 + 130 + 28, 280, 54));
}

void ChoiceCardArrival::DrawRows(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since) {
    const ChoiceCardLayout layout(frame.W, frame.H, outro);
    const int n = static_cast<int>(offer.candidates.size());
    layout.ModalTitle(layout.RowsTitleY(n, RowHeight, RowGap), Title, Subtitle(offer, true), since);
    for (int i = 0; i < n; ++i) {
        const Candidate& c = offer.candidates[static_cast<std::size_t>(i)];
        const auto row = layout.RowRect(Key, i, n, RowHeight, RowGap, since);
        const Rect& r = row.rect;
        const Mat4 saved = ChoiceCardLayout::BeginCard(row);
        ChoiceCardLayout::DrawCardFrame(r, c.accepted ? UiSkin::Good : UiSkin::InkSoft, false, false);
        UiSkin::DrawGlyph(Rect(r.x + 16, r.y + 18, 56, 56), Badge(c.name), c.accepted ? AcceptedGlyph : RefusedGlyph);
        Gui::Label(ChoiceCardLayout::RowText(r, 12, 30), GuiContent(c.name), ChoiceCardLayout::RowTitle());
        std::string traits;
        for (const TraitDefinition& trait : c.traits) {
            // The break goes before each trait but the first, so the text has no trailing empty
            // line and stays empty without traits, which the test after the loop relies on.
            if (!traits.empty()) traits += '\n';
            traits += TraitLine(trait, " ");
        }
        if (traits.empty()) traits = UiSkin::Colored(Plain, UiSkin::InkSoft);
        GuiStyle& body = ChoiceCardLayout::RowBody();
        // RowBody hands out a style by reference, so the size is set here before use rather than
        // relying on what an earlier caller left in it.
        body.fontSize = RowBodySize;
        Gui::Label(ChoiceCardLayout::RowText(r, 44, 80), GuiContent(traits), body);
        AcceptButton(offer, i, outro.Running(), ChoiceCardLayout::RowButton(r, 52));
        ChoiceCardLayout::EndCard(saved);
    }
    // Rows plus the gaps between them: three rows give 3 * 132 + 2 * 12 = 420, so the confirm
    // button is placed from 210 below the middle of the screen.
    const float setHeight = static_cast<float>(n) * RowHeight + static_cast<float>(n - 1) * RowGap;
    DrawConfirm(outro, offer, since, Rect(frame.W / 2 - 150, frame.H / 2 + setHeight / 2 + 90 + 24, 300, 60));
}
