/*
 * Keeps what outlasts a run in one in-memory save and changes it as runs are booked, talents
 * bought and heirs stored or taken. A finished run goes through ScoreOf into RecordRun, which
 * raises the records; UnlockReached then compares them with the catalogue's blueprints, and Write
 * stores the whole save before Changed is raised. Talent ranks travel the other way: Sum
 * multiplies them with the catalogue's modifiers, and the source installed in OnCreate passes that
 * sum to RelicInventory. Talents and blueprints are matched to the save by id, so their addresses
 * may differ from one start to the next.
 */
#include "meta/progression/meta_progression.h"

#include "defence/relics/relic_definition.h"
#include "defence/relics/relic_inventory.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json_record.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_error.h"
#include "island/buildings/building_definition.h"
#include "meta/progression/meta_catalog.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// The starting ratio of the hint search: every real ratio is 0 or more, so the first candidate wins.
constexpr float NoRatio = -1;

}  // namespace

std::filesystem::path MetaProgression::SavePath() {
    return DataFolder::File(SaveFileName);
}

std::filesystem::path MetaProgression::BrokenPath() {
    std::filesystem::path broken = SavePath();
    // Appending to the whole name, not adding a path element, puts the copy in the same folder as
    // corvane_meta.json.broken.
    broken += BrokenSuffix;
    return broken;
}

// Touches the file only: an instance that is alive keeps its save in memory, and its next Write
// creates the file again.
void MetaProgression::DeleteSave() {
    try {
        SaveStore::Delete(SavePath());
    } catch (const std::exception& error) {
        Log::Warning("[Quillane] 删除局外存档失败：{}", error.what());
    }
}

void MetaProgression::OnCreate() {
    current = this;
    // The source looks the instance up on each call and captures nothing, so it holds no pointer
    // that could dangle and yields 0 when there is none.
    RelicInventory::SetTalentSource([](RelicStat stat, const ModifierFilter& filter) {
        const MetaProgression* meta = MetaProgression::Current();
        return meta != nullptr ? meta->Sum(stat, filter) : 0.0f;
    });
    Load();
}

void MetaProgression::OnDestroy() {
    // When a newer instance has already taken over, the older one must leave its pointer and
    // talent source alone.
    if (current != this) return;
    current = nullptr;
    RelicInventory::SetTalentSource({});
}

void MetaProgression::Load() {
    save = MetaSave{};
    const std::filesystem::path path = SavePath();
    if (!SaveStore::Exists(path)) return;
    std::string text;
    bool read = false;
    try {
        text = SaveStore::Read(path);
        // Set only once the whole text is in hand. It tells the handler whether parsing failed,
        // with text worth keeping, or reading itself did.
        read = true;
        // Parsed into a separate object, so a text that fails halfway leaves no partly filled save
        // behind.
        MetaSave loaded;
        JsonRecord::FromText(text, loaded);
        save = std::move(loaded);
    } catch (const std::exception& error) {
        Log::Warning("[Quillane] 读取局外存档失败，使用空存档：{}", error.what());
        // The next write replaces the file with what this run earns, so the old one is kept first: its
        // memories and talents may still be recovered by hand.
        KeepBroken(read ? &text : nullptr);
        save = MetaSave{};
    }
}

void MetaProgression::KeepBroken(const std::string* text) const {
    const std::filesystem::path broken = BrokenPath();
    try {
        // Null means there is no content to copy. Throwing sends this case through the same
        // warning as a failed write, and Load carries on with an empty save.
        if (text == nullptr) throw StorageError("the file could not be read");
        SaveStore::Write(broken, *text);
    } catch (const std::exception& error) {
        Log::Warning("[Quillane] 局外旧存档没能留底（{}）：{}", broken.string(), error.what());
    }
}

// Since the whole save is written each time, a later write that succeeds also carries the changes
// of one that failed.
void MetaProgression::Write() {
    try {
        SaveStore::Write(SavePath(), JsonRecord::ToText(save, SaveIndent));
    } catch (const std::exception& error) {
        Log::Error("[Quillane] 写入局外存档失败：{}", error.what());
    }
}

int MetaProgression::RankOf(const TalentDefinition* talent) const {
    if (talent == nullptr) return 0;
    // Ids are compared, not pointers, because the save holds nothing else of a talent.
    for (const TalentRank& entry : save.talents)
        if (entry.id == talent->id) return entry.rank;
    return 0;
}

std::optional<std::string> MetaProgression::CannotBuyReason(const TalentDefinition& talent) const {
    const int rank = RankOf(&talent);
    if (rank >= talent.maxRank) return "已满级";
    if (talent.prerequisiteDef != nullptr && RankOf(talent.prerequisiteDef) < talent.prerequisiteRank)
        return fmt::format("需要「{}」{} 级", talent.prerequisiteDef->displayName, talent.prerequisiteRank);
    // CostForRank takes the rank already owned. With base cost 20 and growth 15, a talent at rank
    // 1 needs 35 memories for rank 2, so 34 are refused.
    if (save.memories < talent.CostForRank(rank)) return "灯塔记忆不足";
    return std::nullopt;
}

bool MetaProgression::Buy(const TalentDefinition& talent) {
    if (CannotBuyReason(talent)) return false;
    // Paid before the rank goes up, because the price follows from the current rank: after the
    // increment the step from 1 to 2 would cost 50 instead of 35.
    save.memories -= talent.CostForRank(RankOf(&talent));
    // Raising an existing entry keeps one per id, which RankOf relies on as it stops at the first
    // match.
    auto entry = std::find_if(save.talents.begin(), save.talents.end(),
                              [&talent](const TalentRank& r) { return r.id == talent.id; });
    if (entry != save.talents.end())
        ++entry->rank;
    else
        save.talents.push_back(TalentRank{talent.id, 1});
    Write();
    Changed.Emit();
    return true;
}

float MetaProgression::Sum(RelicStat stat, const ModifierFilter& filter) const {
    if (catalog == nullptr) return 0;
    float sum = 0;
    // Walks the catalogue, not the save, so a saved rank whose talent is no longer in the
    // catalogue adds nothing. A talent at rank 2 with a matching modifier of 20 adds 40.
    for (const TalentDefinition& talent : catalog->talents) {
        const int rank = RankOf(&talent);
        if (rank <= 0) continue;
        for (const RelicModifier& modifier : talent.perRank)
            if (modifier.stat == stat && filter.Passes(modifier)) sum += static_cast<float>(rank) * modifier.value;
    }
    return sum;
}

std::vector<ResourceAmount> MetaProgression::StartingGrants() const {
    std::vector<ResourceAmount> grants;
    for (ResourceType type : AllResources) {
        // Rounds once per resource, after all talents are summed, so fractions from several
        // talents can add up. A sum of 2.5 grants 2; 0.5 rounds to 0 and is left out.
        const int amount = Numbers::RoundToEven(
            Sum(RelicStat::GrantResource, ModifierFilter{.resource = type, .tower = std::nullopt}));
        if (amount > 0) grants.emplace_back(type, amount);
    }
    return grants;
}

const Blueprint* MetaProgression::BlueprintFor(const BuildingDefinition& building) const {
    if (catalog == nullptr) return nullptr;
    for (const Blueprint& bp : catalog->blueprints)
        if (!bp.building.empty() && bp.building == building.id) return &bp;
    return nullptr;
}

const Blueprint* MetaProgression::BlueprintFor(const RelicDefinition& relic) const {
    if (catalog == nullptr) return nullptr;
    for (const Blueprint& bp : catalog->blueprints)
        if (!bp.relic.empty() && bp.relic == relic.id) return &bp;
    return nullptr;
}

bool MetaProgression::IsUnlocked(const Blueprint* blueprint) const {
    if (blueprint == nullptr) return true;
    return std::find(save.blueprints.begin(), save.blueprints.end(), blueprint->id) != save.blueprints.end();
}

bool MetaProgression::Unlocked(const BuildingDefinition& building) {
    return current == nullptr || current->IsUnlocked(building);
}

bool MetaProgression::Unlocked(const RelicDefinition& relic) {
    return current == nullptr || current->IsUnlocked(relic);
}

int MetaProgression::Progress(const Blueprint& blueprint) const {
    switch (blueprint.condition) {
    case BlueprintCondition::BestNight: return save.bestNight;
    case BlueprintCondition::TotalKills: return save.totalKills;
    // Leaves the switch for the shared return below, so the function also returns a value for a
    // condition outside the listed ones.
    case BlueprintCondition::Runs: break;
    }
    return save.runs;
}

std::optional<std::string> MetaProgression::NextUnlockHint() const {
    if (catalog == nullptr) return std::nullopt;
    const Blueprint* best = nullptr;
    float bestRatio = NoRatio;
    for (const Blueprint& bp : catalog->blueprints) {
        // Skipping values of 0 or less also keeps the division below from dividing by zero.
        if (IsUnlocked(&bp) || bp.value <= 0) continue;
        // Both sides are cast because integer division would make every unfinished ratio 0. With
        // 45 of 50 kills (0.9) and night 4 of 5 (0.8), the kills blueprint is hinted.
        const float ratio = static_cast<float>(Progress(bp)) / static_cast<float>(bp.value);
        if (ratio > bestRatio) {
            bestRatio = ratio;
            best = &bp;
        }
    }
    if (best == nullptr) return std::nullopt;
    return fmt::format("{}：{}（{}/{}）", best->TargetName(), best->ConditionText(), Progress(*best), best->value);
}

std::vector<const Blueprint*> MetaProgression::UnlockReached() {
    std::vector<const Blueprint*> reached;
    if (catalog == nullptr) return reached;
    for (const Blueprint& bp : catalog->blueprints) {
        // The first test keeps an id from being stored twice. A value of 0 counts as reached at
        // the first booked run.
        if (IsUnlocked(&bp) || Progress(bp) < bp.value) continue;
        save.blueprints.push_back(bp.id);
        reached.push_back(&bp);
    }
    return reached;
}

// With the default factors, 5 nights, 40 kills and 10 builds give 60 + 40 + 20 = 120. A defeat
// pays 120 × 0.6 = 72; a victory pays all 120, and the catalogue's bonus of 50 comes on top,
// outside the multiplier.
MetaProgression::Score MetaProgression::ScoreOf(int nights, int kills, int builds, bool victory) const {
    Score score;
    const int perNight = catalog != nullptr ? catalog->perNight : DefaultPerNight;
    const int perKill = catalog != nullptr ? catalog->perKill : DefaultPerKill;
    const int perBuild = catalog != nullptr ? catalog->perBuild : DefaultPerBuild;
    score.fromNights = Numbers::MultiplySaturating(nights, perNight);
    score.fromKills = Numbers::MultiplySaturating(kills, perKill);
    score.fromBuilds = Numbers::MultiplySaturating(builds, perBuild);
    const int raw = Numbers::AddSaturating(Numbers::AddSaturating(score.fromNights, score.fromKills), score.fromBuilds);
    if (!victory) score.multiplier = catalog != nullptr ? catalog->defeatMultiplier : DefaultDefeatMultiplier;
    score.paid = Numbers::RoundToEven(static_cast<float>(raw) * score.multiplier);
    score.bonus = victory && catalog != nullptr ? catalog->victoryBonus : 0;
    return score;
}

// Shares ScoreOf with RecordRun, so the preview and the booked payment cannot drift apart.
int MetaProgression::Preview(int nights, int kills, int builds, bool victory) const {
    const Score score = ScoreOf(nights, kills, builds, victory);
    return Numbers::AddSaturating(score.paid, score.bonus);
}

RunResult MetaProgression::RecordRun(int nights, int kills, int builds, bool victory, int lootMemories) {
    const Score score = ScoreOf(nights, kills, builds, victory);
    RunResult result;
    result.victory = victory;
    result.nights = nights;
    result.kills = kills;
    result.builds = builds;
    result.fromNights = score.fromNights;
    result.fromKills = score.fromKills;
    result.fromBuilds = score.fromBuilds;
    result.bonus = score.bonus;
    result.multiplier = score.multiplier;
    result.fromLoot = lootMemories;
    // Loot joins after the multiplier: a defeat paying 72 with 15 from loot totals 87.
    result.total = Numbers::AddSaturating(Numbers::AddSaturating(score.paid, score.bonus), lootMemories);

    save.memories = Numbers::AddSaturating(save.memories, result.total);
    save.totalMemoriesEarned = Numbers::AddSaturating(save.totalMemoriesEarned, result.total);
    // Must be compared before bestNight is raised below, or it would never be true. Equalling the
    // old best does not count.
    result.newBestNight = nights > save.bestNight;
    save.runs = Numbers::AddSaturating(save.runs, 1);
    save.bestNight = std::max(save.bestNight, nights);
    save.totalKills = Numbers::AddSaturating(save.totalKills, kills);

    // Needs the records raised above, so that this run counts towards its own unlocks.
    result.newUnlocks = UnlockReached();
    result.memoriesAfter = save.memories;
    // Asked after unlocking, so the hint skips what this run has just opened. The write follows
    // both, since UnlockReached leaves saving to its caller.
    result.nextUnlockHint = NextUnlockHint();
    Write();
    Changed.Emit();
    return result;
}

// Replaces any heir still stored. An empty name amounts to storing none, as HasHeir tests the name
// alone.
void MetaProgression::SetHeir(std::string name, std::vector<std::string> traitIds) {
    save.heirName = std::move(name);
    save.heirTraits = std::move(traitIds);
    Write();
    Changed.Emit();
}

bool MetaProgression::TakeHeir(std::string& name, std::vector<std::string>& traitIds) {
    // The outputs are overwritten even when the result is false, so a caller's earlier values do
    // not survive the call.
    name = save.heirName;
    traitIds = save.heirTraits;
    if (save.heirName.empty()) return false;
    save.heirName.clear();
    save.heirTraits.clear();
    // Written at once, so the same heir is not handed out again after a restart. Changed is not
    // raised here.
    Write();
    return true;
}
