#pragma once

#include "engine/core/math.h"
#include "engine/storage/data_error.h"
#include "island/survivors/survivor_accessory.h"
#include "island/survivors/trait_definition.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// The run's people: the pools arrivals are rolled from, the arrival rules, what survivors add to the
/// economy, and what their looks are made of. The harbor's characters share it. Loaded once and never changed
/// afterwards. The defaults are what a catalog gets that sets nothing.
struct SurvivorCatalog {
    static constexpr std::string_view File = "survivors.json";
    using Rgb = std::array<float, 3>;

    /// Saved trait ids (the heir, the checkpoint) are resolved against this pool.
    std::vector<TraitDefinition> traits;
    std::vector<std::string> names;
    int firstArrivalDay = 1;
    /// A boat every this many days after the first; below 1 counts as 1.
    int arrivalInterval = 2;
    /// Fewest and most candidates on a boat (the first boat always brings 2).
    int minCandidates = 1;
    int maxCandidates = 3;
    /// Share of the day gone when the boat lands.
    float arrivalAtProgress = 0.08f;
    float firstTraitPositiveChance = 0.7f;
    float secondTraitChance = 0.5f;
    float secondTraitPositiveChance = 0.6f;
    /// Beds in the beacon tower itself.
    int baseHousing = 2;
    /// Production speed of a building with an active worker.
    float mannedSpeed = 1.5f;
    /// Damage bonus of a tower with an active worker.
    float mannedTowerDamage = 0.15f;
    int foodPerSurvivor = 1;
    /// Hungry dawns in a row after which a survivor leaves.
    int hungryDaysToLeave = 2;
    /// Resource paths of the model templates. The single model is used only when neither body has one.
    std::string model;
    std::string maleModel;
    std::string femaleModel;
    /// Names that always get the female or the male body; any other name is decided by its hash.
    std::vector<std::string> femaleNames{"莉娜", "苏婆婆", "小满", "珊瑚", "麦穗",
                                         "阿汐", "小雾",   "阿岚", "阿青", "小渔"};
    std::vector<std::string> maleNames{"老周", "老船长", "大桅", "老烟斗", "铁锚",
                                       "石头", "老贝",   "北风", "木桨",   "绳结"};
    std::vector<SurvivorAccessory> accessories;
    /// Most accessories worn by chance; those worn for a trait do not count.
    int maxRandomAccessories = 2;
    std::vector<Rgb> topColors{{0.66f, 0.36f, 0.3f},  {0.85f, 0.72f, 0.38f}, {0.42f, 0.52f, 0.66f},
                               {0.45f, 0.56f, 0.36f}, {0.9f, 0.87f, 0.78f},  {0.55f, 0.42f, 0.58f}};
    std::vector<Rgb> bottomColors{
        {0.45f, 0.42f, 0.38f}, {0.32f, 0.36f, 0.45f}, {0.55f, 0.48f, 0.36f}, {0.38f, 0.38f, 0.4f}};
    std::vector<Rgb> hairColors{
        {0.25f, 0.16f, 0.1f}, {0.45f, 0.24f, 0.12f}, {0.78f, 0.76f, 0.72f}, {0.8f, 0.66f, 0.4f}, {0.13f, 0.11f, 0.1f}};

    /// The trait with that id, or null.
    const TraitDefinition* FindTrait(std::string_view id) const;

    /// Reads File from the folder strictly, then checks what the reader cannot: enumeration values in range,
    /// chances within 0..1, counts that make sense, names that are not empty or repeated, and a pool with
    /// both boons and flaws. Every fault is returned (file, JSON path, reason); none means the catalog is
    /// ready. On faults the catalog holds what could be read and must not be used.
    static std::vector<DataError> Load(const std::filesystem::path& folder, SurvivorCatalog& catalog);

    template <typename Fields>
    void Describe(Fields& f) {
        f("traits", traits);
        f("names", names);
        f("firstArrivalDay", firstArrivalDay);
        f("arrivalInterval", arrivalInterval);
        f("minCandidates", minCandidates);
        f("maxCandidates", maxCandidates);
        f("arrivalAtProgress", arrivalAtProgress);
        f("firstTraitPositiveChance", firstTraitPositiveChance);
        f("secondTraitChance", secondTraitChance);
        f("secondTraitPositiveChance", secondTraitPositiveChance);
        f("baseHousing", baseHousing);
        f("mannedSpeed", mannedSpeed);
        f("mannedTowerDamage", mannedTowerDamage);
        f("foodPerSurvivor", foodPerSurvivor);
        f("hungryDaysToLeave", hungryDaysToLeave);
        f("model", model);
        f("maleModel", maleModel);
        f("femaleModel", femaleModel);
        f("femaleNames", femaleNames);
        f("maleNames", maleNames);
        f("accessories", accessories);
        f("maxRandomAccessories", maxRandomAccessories);
        f("topColors", topColors);
        f("bottomColors", bottomColors);
        f("hairColors", hairColors);
    }
};
