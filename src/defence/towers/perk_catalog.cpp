/*
 * Draws perk offers, supplies the names and colours of tiers and categories, and loads the perk
 * list under the rules of PerkCheck. Roll narrows the list to one tower kind and category, picks
 * an entry, and asks RollTier for its tier; RollTier scales a random number and leaves the choice
 * to TierFor. The picks point into the perk list.
 */
#include "defence/towers/perk_catalog.h"

#include "defence/towers/hue_color.h"
#include "engine/core/random.h"
#include "engine/storage/data_checks.h"
#include "engine/storage/strict_loader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Both tables are indexed by the enum's numeric value, so their order must follow PerkTier and
// PerkCategory.
const std::array<std::string, 3> TierNames{"银", "金", "彩"};
const std::array<std::string, 3> CategoryNames{"弹道", "数值", "特性"};
/// Seconds of one full hue cycle of a rainbow perk, as a rate.
constexpr float HueCyclesPerSecond = 0.25f;
// At this saturation and full value no channel drops below 0.45, which keeps the rainbow pastel.
constexpr float RainbowSaturation = 0.55f;
constexpr float RainbowValue = 1;

class PerkCheck : public DataChecks {
public:
    explicit PerkCheck(std::vector<DataError>& list) : DataChecks(PerkCatalog::File, list) {}

    void Run(const PerkCatalog& catalog) {
        for (std::size_t i = 0; i < catalog.perks.size(); ++i) {
            const PerkDef& perk = catalog.perks[i];
            // The path names the entry by its index, as in "$.perks[3].name", so an error can be
            // found even when the name is empty.
            const std::string at = fmt::format("$.perks[{}]", i);
            const int tower = static_cast<int>(perk.tower);
            if (tower < 1 || tower >= TowerTypeCount) Fail(at + ".tower", fmt::format("{} is not a tower kind", tower));
            Enum(at + ".category", static_cast<int>(perk.category), PerkCategoryCount);
            Enum(at + ".effect", static_cast<int>(perk.effect), PerkEffectCount);
            if (perk.name.empty()) Fail(at + ".name", "a perk needs a name");
            // Saves find a perk by kind and name, so a second one of the same name could never be restored.
            for (std::size_t j = 0; j < i; ++j)
                if (catalog.perks[j].tower == perk.tower && catalog.perks[j].name == perk.name)
                    Fail(at + ".name", fmt::format("\"{}\" is already a perk of this tower kind", perk.name));
            if (perk.text.find("{0}") == std::string::npos) Fail(at + ".text", "the text needs a {0} for the value");
        }
    }

private:
};

}  // namespace

const Color PerkCatalog::SilverColor{0.82f, 0.86f, 0.92f, 1};
const Color PerkCatalog::GoldColor{1, 0.8f, 0.3f, 1};

const PerkDef* PerkCatalog::Find(TowerType tower, std::string_view name) const {
    for (const PerkDef& perk : perks)
        if (perk.tower == tower && perk.name == name) return &perk;
    return nullptr;
}

std::vector<PerkPick> PerkCatalog::Roll(TowerType tower) const {
    std::vector<PerkPick> offer;
    for (int c = 0; c < PerkCategoryCount; ++c) {
        std::vector<const PerkDef*> candidates;
        for (const PerkDef& perk : perks)
            if (perk.tower == tower && perk.category == static_cast<PerkCategory>(c)) candidates.push_back(&perk);
        // An empty category is skipped before anything is drawn, so the offer can hold fewer than
        // three picks.
        if (candidates.empty()) continue;
        // The perk is drawn before the tier; changing that order would change what a given random
        // sequence yields.
        const int index = Random::Range(0, static_cast<int>(candidates.size()));
        const PerkTier tier = RollTier();
        offer.push_back(PerkPick{candidates[static_cast<std::size_t>(index)], tier});
    }
    return offer;
}

// The bands are stacked from the rarest up. Silver takes whatever remains, so a draw equal to the
// full total still gets a tier.
PerkTier PerkCatalog::TierFor(float v) {
    if (v < TierWeights[2]) return PerkTier::Rainbow;
    if (v < TierWeights[2] + TierWeights[1]) return PerkTier::Gold;
    return PerkTier::Silver;
}

PerkTier PerkCatalog::RollTier() {
    const float draw = Random::Value();
    // Scaling by the sum keeps the chances proportional even if the weights stop adding up to 100.
    // A draw of 0.2 becomes 20, which is gold.
    return TierFor(draw * (TierWeights[0] + TierWeights[1] + TierWeights[2]));
}

const std::string& PerkCatalog::TierName(PerkTier tier) {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    const int i = static_cast<int>(tier);
    return i >= 0 && i < PerkTierCount ? TierNames[static_cast<std::size_t>(i)] : none;
}

const std::string& PerkCatalog::CategoryName(PerkCategory category) {
    static const std::string none;
    const int i = static_cast<int>(category);
    return i >= 0 && i < PerkCategoryCount ? CategoryNames[static_cast<std::size_t>(i)] : none;
}

Color PerkCatalog::TierColor(PerkTier tier, float unscaledTime) {
    if (tier == PerkTier::Gold) return GoldColor;
    if (tier != PerkTier::Rainbow) return SilverColor;
    const float turns = unscaledTime * HueCyclesPerSecond;
    // Removing the whole turns leaves the position within the cycle: 10 seconds are 2.5 turns, so
    // the hue is 0.5.
    const float hue = std::clamp(turns - std::floor(turns), 0.0f, 1.0f);
    return HueColor(hue, RainbowSaturation, RainbowValue);
}

std::vector<DataError> PerkCatalog::Load(const std::filesystem::path& folder, PerkCatalog& catalog) {
    return StrictLoader::LoadChecked<PerkCheck>(folder, File, catalog);
}
