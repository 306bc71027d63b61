/*
 * Finds monster definitions by id, hands out pointers to them and checks them as they load. Load
 * passes MonsterCheck to the strict loader together with the catalog to fill. The check walks each
 * definition in turn, then asks the catalog itself for the ids the game names. Find and Kinds
 * return pointers into the catalog's own vector, so adding or removing monsters would leave those
 * pointers dangling.
 */
#include "defence/monsters/monster_catalog.h"

#include "engine/storage/data_checks.h"
#include "engine/storage/strict_loader.h"

#include <fmt/core.h>

#include <array>
#include <utility>

namespace {

/// The ids that the schedule weighs and the boss rotation draws from.
constexpr std::array<std::string_view, 5> NamedIds{"enm_wisp", "enm_drowned", "enm_snuffer", "enm_moth", "enm_crab"};

class MonsterCheck : public DataChecks {
public:
    explicit MonsterCheck(std::vector<DataError>& list) : DataChecks(MonsterCatalog::File, list) {}

    void Run(const MonsterCatalog& catalog) {
        for (std::size_t i = 0; i < catalog.monsters.size(); ++i)
            Definition(fmt::format("$.monsters[{}]", i), catalog.monsters[i]);
        // Find compares whole ids, so an id spelt or cased differently in the data counts as
        // missing, and each missing id gives a fault of its own.
        for (std::string_view id : NamedIds)
            if (catalog.Find(id) == nullptr)
                Fail("$.monsters", fmt::format("the game needs a monster with the id \"{}\"", id));
    }

private:
    // The path carries the index from 0: a bad armor on the third monster is reported at
    // $.monsters[2].armor.
    void Definition(const std::string& at, const EnemyDefinition& def) {
        if (def.id.empty()) Fail(at + ".id", "a monster needs an id");
        // The name is also the name of the monster's scene object and of its codex entry.
        if (def.displayName.empty()) Fail(at + ".displayName", "a monster needs a name");
        Enum(at + ".targeting", static_cast<int>(def.targeting), EnemyTargetingCount);
        Enum(at + ".graybox", static_cast<int>(def.graybox), EnemyShapeCount);
        Enum(at + ".motion", static_cast<int>(def.motion), EnemyMotionCount);
        Positive(at + ".maxHealth", def.maxHealth);
        Positive(at + ".moveSpeed", def.moveSpeed);
        Positive(at + ".attackInterval", def.attackInterval);
        Positive(at + ".scale", def.scale);
        // Required of every monster, even one whose shellAt or shellReduction is 0, because this
        // check looks at no other field.
        Positive(at + ".shellDuration", def.shellDuration);
        if (def.attackDamage < 0) Fail(at + ".attackDamage", "must not be negative");
        if (def.lightVulnerability < 0) Fail(at + ".lightVulnerability", "must not be negative");
        if (def.darkSpeed < 0) Fail(at + ".darkSpeed", "must not be negative");
        if (def.litSpeed < 0) Fail(at + ".litSpeed", "must not be negative");
        Share(at + ".armor", def.armor);
        Share(at + ".darkResist", def.darkResist);
        Share(at + ".reviveHealth", def.reviveHealth);
        Share(at + ".shellAt", def.shellAt);
        Share(at + ".shellReduction", def.shellReduction);
        Share(at + ".knockbackResist", def.knockbackResist);
        if (def.threatCost < 1) Fail(at + ".threatCost", "must be at least 1");
        if (def.unlockNight < 1) Fail(at + ".unlockNight", "nights count from 1");
        if (def.oilReward < 0) Fail(at + ".oilReward", "must not be negative");
    }

    void Positive(const std::string& at, float value) {
        // The negated comparison also catches NaN, which compares false with everything; value <=
        // 0 would let it through.
        if (!(value > 0)) Fail(at, "must be above 0");
    }

    // A share outside 0..1 would heal on a hit or turn a push around.
    void Share(const std::string& at, float value) {
        // Both ends are allowed: 0 and 1 pass, 1.01 fails, and NaN fails through the negation.
        if (!(value >= 0 && value <= 1)) Fail(at, "must lie in 0..1");
    }
};

}  // namespace

// Scans in file order and returns the first match, so a second definition with the same id would
// never be found.
const EnemyDefinition* MonsterCatalog::Find(std::string_view id) const {
    for (const EnemyDefinition& def : monsters)
        if (def.id == id) return &def;
    return nullptr;
}

std::vector<const EnemyDefinition*> MonsterCatalog::Kinds() const {
    std::vector<const EnemyDefinition*> kinds;
    kinds.reserve(monsters.size());
    for (const EnemyDefinition& def : monsters) kinds.push_back(&def);
    return kinds;
}

std::vector<DataError> MonsterCatalog::Load(const std::filesystem::path& folder, MonsterCatalog& catalog) {
    return StrictLoader::LoadChecked<MonsterCheck>(folder, File, catalog);
}
