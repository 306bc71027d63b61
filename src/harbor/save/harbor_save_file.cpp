/*
 * Turns the harbor record into a file and back, and mends what comes in. Load yields a usable
 * record whatever the file holds; Repair and RepairPresets then work on that record in memory and
 * leave the file alone. On the way out, TakeWorld copies the live buildings and roads into the
 * record, which has to happen before Write if the file is to show them. Write stands back while
 * SaveReset is wiping, and drops the copy TowerUnlocks holds so that tower answers follow the new
 * file.
 */
#include "harbor/save/harbor_save_file.h"

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json_record.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_error.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/save/save_reset.h"
#include "harbor/save/tower_unlocks.h"
#include "harbor/story/harbor_quests.h"
#include "harbor/world/harbor_building_state.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

constexpr int RefitMaxLevel = 10;
constexpr const char* RoadId = "road";
constexpr const char* DockId = "dock";

/// Collects the names of what a repair changed, for its one log line.
class RepairLog {
public:
    // Needs low <= high, as std::clamp does. The name is noted only when the value really changed.
    template <typename T>
    void Clamp(const char* name, T& value, T low, T high) {
        const T fixed = std::clamp(value, low, high);
        if (fixed != value) {
            value = fixed;
            Note(name);
        }
    }
    // Replaces only NaN and infinities, which a countdown could never run down properly. A
    // negative time is left as it is and simply counts as run out.
    void Timer(const char* name, float& value, float fresh) {
        if (!std::isfinite(value)) {
            value = fresh;
            Note(name);
        }
    }
    // A name is listed once, however many quests or buildings under it were mended.
    void Note(const char* name) {
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
    std::string Joined() const {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
        return text;
    }
    bool Empty() const { return names.empty(); }

private:
    std::vector<std::string> names;
};

// Keeps the first of each valid good in its old order: if 2 is a good, {2, -1, 2} becomes {2}.
// Entries are only ever dropped, so an equal size proves that nothing changed.
void KeepGoodsOnce(std::vector<int>& list, const char* name, RepairLog& log) {
    std::vector<int> kept;
    for (int value : list)
        if (IsHarborGood(value) && std::ranges::find(kept, value) == kept.end()) kept.push_back(value);
    if (kept.size() != list.size()) {
        list = std::move(kept);
        log.Note(name);
    }
}

void NoNegatives(std::vector<int>& list, const char* name, RepairLog& log) {
    for (int& value : list)
        if (value < 0) {
            value = 0;
            log.Note(name);
        }
}

bool GoodsListOk(const std::vector<int>& list) {
    return list.size() == static_cast<std::size_t>(HarborGoodCount);
}

// A null text means the file could not even be read. Throwing here sends that case through the
// same warning as a failed copy, and catching both lets Load still hand back a fresh record.
void KeepBroken(const std::filesystem::path& path, const std::string* text) {
    const std::filesystem::path broken = HarborSaveFile::BrokenPath(path);
    try {
        if (!text) throw StorageError("the file could not be read");
        SaveStore::Write(broken, *text);
    } catch (const std::exception& error) {
        Log::Warning("[Quillane] 港口旧存档没能留底（{}）：{}", broken.string(), error.what());
    }
}

}  // namespace

std::filesystem::path HarborSaveFile::DefaultPath() {
    return DataFolder::File(FileName);
}

std::filesystem::path HarborSaveFile::BrokenPath(const std::filesystem::path& path) {
    std::filesystem::path broken = path;
    // Appended to the whole name rather than replacing the extension, so "a.json" becomes
    // "a.json.broken".
    broken += BrokenSuffix;
    return broken;
}

HarborSave HarborSaveFile::Load(const std::filesystem::path& path) {
    HarborSave save;
    if (!SaveStore::Exists(path)) return save;
    std::string text;
    bool read = false;
    try {
        text = SaveStore::Read(path);
        // Set between reading and parsing, so the handler knows whether there is text to keep: a
        // parse error keeps it, a read error has none.
        read = true;
        JsonRecord::FromText(text, save);
    } catch (const std::exception& error) {
        Log::Warning("[Quillane] 港口存档读取失败，重新开始：{}", error.what());
        KeepBroken(path, read ? &text : nullptr);
        // A new record rather than save, which a failed parse may have left half filled.
        return HarborSave{};
    }
    if (save.version != HarborSave::CurrentVersion) {
        Log::Info("[Quillane] 港口存档是旧版本，重新开始");
        KeepBroken(path, &text);
        return HarborSave{};
    }
    // A list of the wrong length is zeroed as a whole, not padded or cut.
    if (!GoodsListOk(save.goods)) save.goods.assign(HarborGoodCount, 0);
    if (!GoodsListOk(save.exported)) save.exported.assign(HarborGoodCount, 0);
    return save;
}

void HarborSaveFile::Repair(HarborSave& save, const HarborCatalog& catalog) {
    RepairLog log;
    if (!GoodsListOk(save.goods)) save.goods.assign(HarborGoodCount, 0);
    if (!GoodsListOk(save.exported)) save.exported.assign(HarborGoodCount, 0);
    NoNegatives(save.goods, "goods", log);
    NoNegatives(save.exported, "exported", log);
    const int big = std::numeric_limits<int>::max();
    log.Clamp("gold", save.gold, 0, big);
    log.Clamp("techPoints", save.techPoints, 0, big);
    log.Clamp("tutorialStep", save.tutorialStep, 0, HarborQuests::ChainLength);
    log.Clamp("chapter", save.chapter, HarborSave::FirstChapter, HarborSave::LastChapter);
    log.Clamp("expeditions", save.expeditions, 0, big);
    log.Clamp("bestNights", save.bestNights, 0, big);
    log.Clamp("bestEndless", save.bestEndless, 0, big);
    // The catalog's limits pass through max(0, ...) because a negative one would put the upper
    // bound below the lower, which std::clamp does not allow.
    log.Clamp("journalPages", save.journalPages, 0, std::max(0, catalog.journalPages));
    log.Clamp("hotGood", save.hotGood, -1, HarborGoodCount - 1);
    log.Clamp("hotShips", save.hotShips, 0, std::max(0, catalog.hotShips));
    log.Timer("shipTimer", save.shipTimer, HarborSave::FreshShipTimer);
    log.Timer("questTimer", save.questTimer, HarborSave::FreshQuestTimer);
    for (int& level : save.refit) log.Clamp("refit", level, 0, RefitMaxLevel);
    KeepGoodsOnce(save.dockReject, "dockReject", log);
    KeepGoodsOnce(save.autoExport, "autoExport", log);

    const auto before = save.quests.size();
    // The kind's underlying type can hold any saved 32-bit number, so it is checked as an int.
    // Such quests are dropped, not clamped, since clamping would turn them into a different
    // request. A good of -1 stays, meaning any good.
    std::erase_if(save.quests, [](const HarborQuest& q) {
        const int kind = static_cast<int>(q.kind);
        return kind < 0 || kind >= QuestKindCount || q.good < -1 || q.good >= HarborGoodCount;
    });
    if (save.quests.size() != before) log.Note("quests");
    for (HarborQuest& quest : save.quests) {
        // The amount is mended first because it is the upper bound for progress. A quest saved
        // with amount 0 and progress 5 ends as 1 of 1.
        log.Clamp("quests", quest.amount, 1, big);
        log.Clamp("quests", quest.progress, 0, quest.amount);
        log.Clamp("quests", quest.rewardGold, 0, big);
        log.Clamp("quests", quest.rewardTech, 0, big);
    }
    for (HarborStoredBuilding& building : save.buildings) {
        log.Clamp("buildings", building.output, 0, std::max(0, catalog.outputCap));
        NoNegatives(building.stock, "buildings", log);
    }
    if (!log.Empty()) Log::Warning("[Quillane] 港口存档有数值越界，已修正：{}", log.Joined());
}

// A preset counts as present by its id alone, wherever it stands, so one found on another tile is
// not added twice.
void HarborSaveFile::RepairPresets(HarborSave& save, std::span<const HarborStoredBuilding> presets) {
    std::vector<std::string> missing;
    for (const HarborStoredBuilding& preset : presets) {
        const bool present = std::ranges::any_of(save.buildings, [&](const auto& b) { return b.id == preset.id; });
        if (present) continue;
        missing.push_back(preset.id);
        const bool taken =
            std::ranges::any_of(save.buildings, [&](const auto& b) { return b.q == preset.q && b.r == preset.r; }) ||
            std::ranges::any_of(save.roads, [&](const auto& road) { return road.q == preset.q && road.r == preset.r; });
        if (taken) continue;
        // Only the id and the tile are taken from the preset; the building comes back with no
        // output, no stock and no resident.
        HarborStoredBuilding added;
        added.id = preset.id;
        added.q = preset.q;
        added.r = preset.r;
        save.buildings.push_back(added);
    }
    if (missing.empty()) return;
    std::string ids;
    for (const std::string& id : missing) ids += (ids.empty() ? "" : "、") + id;
    Log::Warning("[Quillane] 港口存档缺了预置建筑，已补回：{}", ids);
}

void HarborSaveFile::TakeWorld(HarborSave& save, std::span<const HarborBuildingState* const> buildings,
                               std::span<const HexCoord> roads) {
    const bool liveDock = std::ranges::any_of(buildings, [](const auto* b) { return b->Def().id == DockId; });
    const bool savedDock = std::ranges::any_of(save.buildings, [](const auto& b) { return b.id == DockId; });
    // An empty or half-built scene would otherwise wipe the saved buildings. When neither side has
    // a dock the live list is taken as usual, and the roads are replaced in both cases.
    if (!liveDock && savedDock) {
        Log::Warning("[Quillane] 场上没有码头，这次保存不改存档里的建筑列表");
    } else {
        save.buildings.clear();
        for (const HarborBuildingState* building : buildings) save.buildings.push_back(building->Store());
    }
    save.roads.clear();
    for (HexCoord road : roads) save.roads.emplace_back(RoadId, road);
}

std::string HarborSaveFile::ToText(const HarborSave& save) {
    return JsonRecord::ToText(save, Indent);
}

bool HarborSaveFile::Write(const std::filesystem::path& path, const HarborSave& save) {
    if (SaveReset::Wiping()) return false;
    bool written = false;
    try {
        // The text is made inside the try as well, so a failure to serialize is logged like a
        // failure to write.
        SaveStore::Write(path, ToText(save));
        written = true;
    } catch (const std::exception& error) {
        Log::Warning("[Quillane] 港口存档写入失败：{}", error.what());
    }
    // Done after a failed write too; the next question about a tower then reads whatever the file
    // holds, unless a live save answers.
    TowerUnlocks::Invalidate();
    return written;
}
