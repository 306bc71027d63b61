#include "harbor/save/tower_unlocks.h"

#include "engine/storage/json_record.h"
#include "engine/storage/save_store.h"
#include "harbor/save/harbor_save.h"
#include "harbor/save/harbor_save_file.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace {

const HarborSave* live = nullptr;
std::unique_ptr<HarborSave> cached;
std::optional<std::filesystem::path> fileOverride;

}  // namespace

void TowerUnlocks::SetLive(const HarborSave* save) {
    live = save;
}
void TowerUnlocks::UseFile(const std::filesystem::path& path) {
    fileOverride = path;
    cached.reset();
}
void TowerUnlocks::Invalidate() {
    cached.reset();
}

const HarborSave& TowerUnlocks::Save() {
    if (live) return *live;
    if (cached) return *cached;
    auto read = std::make_unique<HarborSave>();
    try {
        const std::filesystem::path path = fileOverride ? *fileOverride : HarborSaveFile::DefaultPath();
        // The version is not checked here: an old file still says which towers were won.
        if (SaveStore::Exists(path)) JsonRecord::FromText(SaveStore::Read(path), *read);
    } catch (const std::exception&) {
        // A damaged save counts as no save, quietly: the harbor itself reports it when it loads.
        read = std::make_unique<HarborSave>();
    }
    cached = std::move(read);
    return *cached;
}

bool TowerUnlocks::Unlocked(std::string_view towerId) {
    if (towerId == AlwaysUnlocked) return true;
    const auto& towers = Save().unlockedTowers;
    return std::ranges::find(towers, towerId) != towers.end();
}
