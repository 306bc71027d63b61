#pragma once

#include "engine/core/math.h"
#include "island/run/resource_amount.h"

#include <span>
#include <string>

class ResourceBank;

/// A survivor trait as the HUD prints it.
struct HudTrait {
    std::string name;
    std::string description;
    bool positive = true;
};

/// The small texts that several HUD widgets share: prices, traits, levels and clock times.
class HudTexts {
public:
    /// Opaque colours of good and bad survivor traits.
    static inline const Color GoodTrait = Math::Rgb(0x4E, 0x8A, 0x3E);
    static inline const Color BadTrait = Math::Rgb(0xB8, 0x48, 0x3C);

    /// Each entry of a price as its resource's glyph and amount, coloured by whether the bank covers it
    /// (each entry on its own; no bank covers everything): on a gold button ink or dark red, elsewhere the
    /// resource's colour or coral. Entries are joined with a space.
    static std::string CostText(const ResourceBank* bank, std::span<const ResourceAmount> cost, bool onGold);
    /// The traits' names in their colours, or "普通人" for none; traits without a name are skipped.
    static std::string TraitsText(std::span<const HudTrait> traits);
    /// One line a trait: its name in bold and colour, then its description; a plain line for none.
    static std::string TraitsDetail(std::span<const HudTrait> traits);
    /// Roman numerals, "0" for zero and below.
    static std::string Roman(int n);
    /// Whole seconds rounded up as minutes and seconds, "1:06"; never below "0:00".
    static std::string FormatTime(float seconds);
};
