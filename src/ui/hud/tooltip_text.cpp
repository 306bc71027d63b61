/*
 * Builds coloured rich-text strings for prices and traits and draws nothing itself. The functions
 * keep no state, and each has a defined result for empty input: Cost gives an empty string, the
 * trait texts a soft-coloured phrase.
 */
#include "ui/hud/tooltip_text.h"

#include "island/run/resource_bank.h"
#include "island/survivors/trait_definition.h"
#include "ui/kit/ui_skin.h"

const Color TooltipText::GoodTrait = UiSkin::Hex(0x4E8A3E);
const Color TooltipText::BadTrait = UiSkin::Hex(0xB8483C);
const Color TooltipText::GoldShortfall = UiSkin::Hex(0x8A2A20);

std::string TooltipText::Cost(const ResourceBank* bank, std::span<const ResourceAmount> cost, bool onGold) {
    std::string text;
    for (const ResourceAmount& entry : cost) {
        // Each entry is compared with the bank on its own, and an exact match counts as held: 30
        // asked with 30 in the bank is affordable, with 29 it is not.
        const bool held = bank == nullptr || bank->Get(entry.type) >= entry.amount;
        const Color color =
            onGold ? (held ? UiSkin::Ink : GoldShortfall) : (held ? UiSkin::ResourceColor(entry.type) : UiSkin::Coral);
        if (!text.empty()) text += ' ';
        text += UiSkin::Colored(std::string(UiSkin::ResourceGlyph(entry.type)) + std::to_string(entry.amount), color);
    }
    return text;
}

std::string TooltipText::Traits(std::span<const TraitDefinition> traits) {
    if (traits.empty()) return UiSkin::Colored("普通人", UiSkin::TextSoft);
    std::string text;
    for (const TraitDefinition& trait : traits) {
        if (!text.empty()) text += ' ';
        text += UiSkin::Colored(trait.displayName, trait.positive ? GoodTrait : BadTrait);
    }
    return text;
}

std::string TooltipText::TraitsDetail(std::span<const TraitDefinition> traits) {
    if (traits.empty()) return UiSkin::Colored("普通人：没有特别的本事", UiSkin::TextSoft);
    std::string text;
    for (const TraitDefinition& trait : traits) {
        // The break goes between traits only, so the text has no trailing newline and callers add
        // their own before what follows.
        if (!text.empty()) text += '\n';
        text += UiSkin::Colored("<b>" + trait.displayName + "</b>", trait.positive ? GoodTrait : BadTrait);
        if (!trait.description.empty()) text += " " + trait.description;
    }
    return text;
}
