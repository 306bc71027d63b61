#pragma once

#include "engine/core/math.h"
#include "island/run/resource_amount.h"

#include <span>
#include <string>

class ResourceBank;
struct TraitDefinition;

/// The run HUD's shared texts: prices with their resource glyphs, and survivor traits short and long. Rich
/// text with colour tags that follow the night blend.
class TooltipText {
public:
    /// The colours of boons and flaws.
    static const Color GoodTrait;
    static const Color BadTrait;
    /// The colour of an unaffordable amount on a gold button, where Coral would not read.
    static const Color GoldShortfall;

    /// Each entry as its resource's glyph and amount, joined by spaces. An entry the bank holds (or any,
    /// without a bank) is in the resource's colour, else Coral; on a gold button Ink, else GoldShortfall.
    static std::string Cost(const ResourceBank* bank, std::span<const ResourceAmount> cost, bool onGold);
    /// The trait names coloured by boon or flaw, joined by spaces; "普通人" in TextSoft with none.
    static std::string Traits(std::span<const TraitDefinition> traits);
    /// One line a trait: the bold coloured name and its description; "普通人：没有特别的本事" with none.
    static std::string TraitsDetail(std::span<const TraitDefinition> traits);
};
