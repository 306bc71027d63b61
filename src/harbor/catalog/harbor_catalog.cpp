/*
 * Loads the catalogue's four files through one StrictLoader, then runs range checks that need the
 * values themselves. One loader for all files lets ids be matched between them, such as a
 * building's tech against the declared techs. Both stages report into a single list, the reader's
 * faults first. The lookups search the loaded lists from the front.
 */
#include "harbor/catalog/harbor_catalog.h"

#include "engine/storage/strict_loader.h"
#include "harbor/catalog/harbor_category.h"

#include <fmt/core.h>

namespace {

// The result points into the list, so it is valid only while that list is neither changed nor
// destroyed. An unknown id gives null, which callers must handle.
template <typename T>
const T* FirstWithId(const std::vector<T>& list, std::string_view id) {
    for (const T& entry : list)
        if (entry.id == id) return &entry;
    return nullptr;
}

/// tuning.json is the catalogue's own fields without the three lists.
struct TuningView {
    // Not owned; must point to a live catalogue while the loader reads, as the values go straight
    // into it.
    HarborCatalog* catalog;
    template <typename Fields>
    void Describe(Fields& f) {
        catalog->DescribeTuning(f);
    }
};

/// The checks that the reader cannot make: enumeration values in range, amounts that make sense.
class RangeCheck {
public:
    // Keeps a reference and appends to the caller's list, which must outlive this object.
    explicit RangeCheck(std::vector<DataError>& list) : errors(list) {}

    void Buildings(const HarborCatalog& catalog) {
        const std::string file(HarborCatalog::BuildingsFile);
        for (std::size_t i = 0; i < catalog.buildings.size(); ++i) {
            const HarborBuildingDef& def = catalog.buildings[i];
            // The index counts from 0, so the third building is "$[2]" and a fault in its first
            // cost entry shows as "$[2].cost[0].amount".
            const std::string at = fmt::format("$[{}]", i);
            Enum(file, at + ".category", static_cast<int>(def.category), HarborCategoryCount);
            Enum(file, at + ".shape", static_cast<int>(def.shape), HarborShapeCount);
            Enum(file, at + ".need", static_cast<int>(def.need), HarborNeedCount);
            Enum(file, at + ".deposit", static_cast<int>(def.deposit), HarborDepositCount);
            Enum(file, at + ".output", static_cast<int>(def.output), HarborGoodCount);
            // A cap of 0 means no upper limit: a cost may be any amount from 1 up, while inputs
            // are held to inputCap.
            Amounts(file, at + ".cost", def.cost, 0);
            Amounts(file, at + ".inputs", def.inputs, catalog.inputCap);
            if (def.id.empty()) Fail(file, at + ".id", "a building needs an id");
            // Works one way only: a deposit named by a kind with another need is accepted.
            if (def.need == HarborNeed::Deposit && def.deposit == HarborDeposit::None)
                Fail(file, at + ".deposit", "a kind that needs a deposit must name one");
            if (def.chapter < 1) Fail(file, at + ".chapter", "chapters start at 1");
            if (def.gold < 0) Fail(file, at + ".gold", "must not be negative");
            if (def.workers < 0 || def.housing < 0 || def.carriers < 0)
                Fail(file, at, "workers, housing and carriers must not be negative");
            // Checked only for producers, since the interval means nothing otherwise. Written as a
            // negated comparison so that NaN fails too.
            if (def.produces && !(def.interval > 0)) Fail(file, at + ".interval", "must be above 0");
        }
    }

    void Techs(const HarborCatalog& catalog) {
        const std::string file(HarborCatalog::TechsFile);
        for (std::size_t i = 0; i < catalog.techs.size(); ++i) {
            const HarborTechDef& tech = catalog.techs[i];
            const std::string at = fmt::format("$[{}]", i);
            if (tech.id.empty()) Fail(file, at + ".id", "a tech needs an id");
            if (tech.cost < 0) Fail(file, at + ".cost", "must not be negative");
            if (tech.chapter < 1) Fail(file, at + ".chapter", "chapters start at 1");
            // An empty prereq equals an empty id, so the second test keeps a tech without an id
            // from getting this error on top of the missing id.
            if (tech.prereq == tech.id && !tech.id.empty()) Fail(file, at + ".prereq", "a tech cannot need itself");
        }
    }

    void Tuning(const HarborCatalog& c) {
        const std::string file(HarborCatalog::TuningFile);
        // With marketMin 0.7 and marketMax 1.5 this passes; equal bounds pass too, while 0 or a
        // minimum above the maximum fails.
        if (!(c.marketMin > 0 && c.marketMin <= c.marketMax))
            Fail(file, "$.marketMin", "needs 0 < marketMin <= marketMax");
        if (c.hotMultiplier.x > c.hotMultiplier.y) Fail(file, "$.hotMultiplier", "x must not exceed y");
        if (c.questInterval.x > c.questInterval.y) Fail(file, "$.questInterval", "x must not exceed y");
        if (!(c.cycleSeconds > 0)) Fail(file, "$.cycleSeconds", "must be above 0");
        if (c.outputCap < 1 || c.inputCap < 1 || c.houseFoodCap < 1) Fail(file, "$", "caps must be at least 1");
        if (c.roadWood < 0 || c.autoExportKeep < 0 || c.maxQuests < 0 || c.hotShips < 0 || c.journalPages < 0)
            Fail(file, "$", "counts must not be negative");
    }

private:
    // Relies on the enumerators running from 0 without gaps up to count - 1. With a count of 5,
    // both -1 and 5 are reported as not one of 0..4.
    void Enum(const std::string& file, const std::string& at, int value, int count) {
        if (value < 0 || value >= count) Fail(file, at, fmt::format("{} is not one of 0..{}", value, count - 1));
    }
    void Amounts(const std::string& file, const std::string& at, const std::vector<GoodAmount>& list, int cap) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string item = fmt::format("{}[{}]", at, i);
            Enum(file, item + ".good", static_cast<int>(list[i].good), HarborGoodCount);
            if (list[i].amount < 1) Fail(file, item + ".amount", "must be at least 1");
            // With inputCap 4, an input of 5 is reported and one of 4 passes.
            if (cap > 0 && list[i].amount > cap)
                Fail(file, item + ".amount", fmt::format("{} is above inputCap {}", list[i].amount, cap));
        }
    }
    void Fail(const std::string& file, std::string at, std::string reason) {
        errors.push_back(DataError{file, std::move(at), std::move(reason)});
    }

    std::vector<DataError>& errors;
};

}  // namespace

const HarborBuildingDef* HarborCatalog::Building(std::string_view id) const {
    return FirstWithId(buildings, id);
}
const HarborTechDef* HarborCatalog::Tech(std::string_view id) const {
    return FirstWithId(techs, id);
}
const StoryScene* HarborCatalog::Story(std::string_view id) const {
    return FirstWithId(story, id);
}

std::vector<DataError> HarborCatalog::Load(const std::filesystem::path& folder, HarborCatalog& catalog) {
    StrictLoader loader(folder);
    // Lets the loader treat the tuning values as a record of their own, so the three lists are not
    // expected as keys in that file.
    TuningView tuning{&catalog};
    const bool tuningRead = loader.Load(TuningFile, tuning);
    loader.Load(BuildingsFile, catalog.buildings);
    loader.Load(TechsFile, catalog.techs);
    loader.Load(StoryFile, catalog.story);
    // Must follow all four loads, or ids declared in a later file would look missing. Its result
    // is not needed because the error list is copied next.
    loader.Finish();

    // A copy, because the loader gives out its list as const and the range checks append to it.
    std::vector<DataError> errors = loader.Errors();
    RangeCheck check(errors);
    // Skipped after a faulty read, when the tuning may hold a mix of file values and defaults. The
    // building and tech checks still run on whatever was read, so their faults show in the same
    // pass.
    if (tuningRead) check.Tuning(catalog);
    check.Buildings(catalog);
    check.Techs(catalog);
    return errors;
}
