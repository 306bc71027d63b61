/*
 * Builds a survivor's appearance from a name, its trait ids and the catalog, using no shared
 * state. The name is hashed once; that hash seeds one generator for the colours and, salted, a
 * second one inside ChooseAccessories. Each draw depends on the draws before it, so the order of
 * the steps is part of the result: moving one changes how existing names look.
 */
#include "island/survivors/survivor_look.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "island/survivors/survivor_catalog.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

const Color FallbackHair{0.25f, 0.16f, 0.1f, 1};
const Color FallbackTop{1, 1, 1, 1};
const Color FallbackBottom{0.5f, 0.5f, 0.5f, 1};

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

/// An entry of the palette, or the fallback for an empty palette, which draws nothing.
Color Pick(const std::vector<SurvivorCatalog::Rgb>& palette, SeededRandom& random, Color fallback) {
    // Returning before the draw means that with an empty hair palette the top colour takes the
    // first number of the sequence.
    if (palette.empty()) return fallback;
    const int index = random.Next(static_cast<int>(palette.size()));
    const SurvivorCatalog::Rgb& rgb = palette[static_cast<std::size_t>(index)];
    return Color(rgb[0], rgb[1], rgb[2], 1);
}

std::vector<const SurvivorAccessory*> ChooseAccessories(int hash, std::span<const std::string> traitIds,
                                                        const SurvivorCatalog& catalog) {
    std::vector<const SurvivorAccessory*> chosen;
    if (catalog.accessories.empty()) return chosen;
    // The salt gives a sequence apart from the colours', so a change to a palette leaves the
    // accessories as they were.
    SeededRandom random(hash ^ SurvivorLook::AccessorySalt);
    // Captures chosen by reference, so both passes below see every slot filled so far.
    const auto slotFree = [&chosen](AccessorySlot slot) {
        return std::none_of(chosen.begin(), chosen.end(),
                            [slot](const SurvivorAccessory* a) { return a->slot == slot; });
    };

    // Items that come with a trait are always worn, first come first served per slot.
    for (const SurvivorAccessory& item : catalog.accessories) {
        // Catalog order decides between two earned items of one slot. An item without a model is
        // passed over and leaves its slot open.
        if (!item.HasModel() || !slotFree(item.slot)) continue;
        const bool earned = std::any_of(item.traitIds.begin(), item.traitIds.end(), [&traitIds](const std::string& id) {
            return std::find(traitIds.begin(), traitIds.end(), id) != traitIds.end();
        });
        if (earned) chosen.push_back(&item);
    }

    std::vector<const SurvivorAccessory*> order;
    for (const SurvivorAccessory& item : catalog.accessories) order.push_back(&item);
    // Fisher-Yates shuffle from the back: four entries take three draws, with j in 0..3, 0..2 and
    // 0..1. Without it the early catalog entries would get the first chance at each slot.
    for (int i = static_cast<int>(order.size()) - 1; i >= 1; --i) {
        const int j = random.Next(i + 1);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    int byChance = 0;
    for (const SurvivorAccessory* item : order) {
        // Only items won by a roll count here. With a limit of 1 and two items earned by traits,
        // up to three are worn; with a limit of 0 nothing is rolled.
        if (byChance >= catalog.maxRandomAccessories) break;
        // Entries that could not be worn draw no number, so adding one never reshuffles the others' luck.
        if (!item->HasModel() || !slotFree(item->slot)) continue;
        const double roll = random.NextDouble();
        // The strict comparison keeps an item with chance 0 off even when the roll is exactly 0.
        if (roll < static_cast<double>(item->randomChance)) {
            chosen.push_back(item);
            ++byChance;
        }
    }
    return chosen;
}

}  // namespace

int SurvivorLook::StableHash(std::string_view name) {
    std::string valid;
    // The checked utf8to16 throws on malformed input, so the text is repaired first.
    utf8::replace_invalid(name.begin(), name.end(), std::back_inserter(valid));
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    // Unsigned arithmetic makes the wrap-around well defined. "A" (65) gives 23 * 31 + 65 = 778,
    // and "AB" gives 778 * 31 + 66 = 24184.
    std::uint32_t h = 23;
    for (char16_t unit : units) h = h * 31u + static_cast<std::uint32_t>(unit);
    return static_cast<int>(h & 0x7FFFFFFFu);
}

bool SurvivorLook::FemaleByName(std::string_view name, const SurvivorCatalog* catalog) {
    if (catalog != nullptr) {
        // A name on both lists counts as female, because this list is asked first.
        if (Contains(catalog->femaleNames, name)) return true;
        if (Contains(catalog->maleNames, name)) return false;
    }
    return StableHash(name) % 2 == 0;
}

SurvivorLook SurvivorLook::For(std::string_view name, std::span<const std::string> traitIds,
                               const SurvivorCatalog* catalog) {
    SurvivorLook look;
    look.female = FemaleByName(name, catalog);
    if (catalog == nullptr) return look;
    const int hash = StableHash(name);
    SeededRandom colours(hash);
    look.hair = Pick(catalog->hairColors, colours, FallbackHair);
    look.top = Pick(catalog->topColors, colours, FallbackTop);
    look.bottom = Pick(catalog->bottomColors, colours, FallbackBottom);
    // The look keeps pointers into the catalog's accessories, so the catalog must outlive it and
    // that list must not be resized meanwhile.
    look.accessories = ChooseAccessories(hash, traitIds, *catalog);
    return look;
}

SceneObject* SurvivorLook::FindBone(SceneObject& root, std::string_view boneName) {
    if (root.Name() == boneName) return &root;
    for (const auto& child : root.Children())
        if (SceneObject* found = FindBone(*child, boneName)) return found;
    return nullptr;
}
