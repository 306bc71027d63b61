#include "island/checkpoint/run_checkpoint.h"

#include "defence/monsters/enemy.h"
#include "defence/monsters/soul_orb.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/loot_drop.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/waves/wave_director.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json_record.h"
#include "engine/storage/save_store.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building.h"
#include "island/checkpoint/run_save_limits.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/terrain/hex_grid.h"
#include "ui/kit/screen_transition.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>

namespace {

constexpr const char* ResumeCaption = "继续探险";

// Reads one file into a record a run can go on from; none, with a warning, for a file that is there but
// cannot be used.
std::optional<RunSave> ReadFile(const std::filesystem::path& path) {
    if (!SaveStore::Exists(path)) return std::nullopt;
    try {
        RunSave save;
        JsonRecord::FromText(SaveStore::Read(path), save);
        if (std::optional<std::string> fault = RunSaveLimits::Fault(save)) {
            Log::Warning("读取探险检查点失败：{}：{}", path.string(), *fault);
            return std::nullopt;
        }
        return save;
    } catch (const std::exception& error) {
        Log::Warning("读取探险检查点失败：{}：{}", path.string(), error.what());
        return std::nullopt;
    }
}

bool Playing() {
    const GameSession* session = GameSession::Current();
    return session != nullptr && session->State() == SessionState::Playing;
}

}  // namespace

std::filesystem::path RunCheckpoint::PathName() {
    return DataFolder::File(RunSave::FileName);
}

std::filesystem::path RunCheckpoint::BackupPath() {
    std::filesystem::path backup = PathName();
    backup += RunSave::BackupSuffix;
    return backup;
}

void RunCheckpoint::OnCreate() {
    current = this;
}

void RunCheckpoint::OnDestroy() {
    if (current == this) current = nullptr;
}

void RunCheckpoint::NewRun() {
    Delete();
    std::string id = NewGuid();
    std::erase(id, '-');
    RunId = id;
    requested = true;
}

std::optional<RunSave> RunCheckpoint::Read() {
    for (const std::filesystem::path& path : {PathName(), BackupPath()})
        if (std::optional<RunSave> save = ReadFile(path)) return save;
    return std::nullopt;
}

const std::optional<RunSave>& RunCheckpoint::Available() {
    if (!loaded) {
        cached = Read();
        loaded = true;
    }
    return cached;
}

std::optional<std::string> RunCheckpoint::Delete() {
    Pending.reset();
    cached.reset();
    requested = false;
    loaded = true;
    // The backup goes even when the main file would not, so an abandoned run never comes back from it.
    std::optional<std::string> failure;
    for (const std::filesystem::path& path : {PathName(), BackupPath()}) {
        try {
            SaveStore::Delete(path);
        } catch (const std::exception& error) {
            Log::Warning("删除探险检查点失败：{}", error.what());
            if (!failure) failure = error.what();
        }
    }
    return failure;
}

bool RunCheckpoint::Safe() {
    if (!Playing() || Pending) return false;
    if (!Enemy::Active().empty() || LootDrop::Alive() > 0 || SoulOrb::Alive() > 0) return false;
    if (DawnChest::IsChoosing() || UpgradeManager::IsChoosing()) return false;
    if (const RunCheckpoint* self = current;
        self != nullptr && self->links.survivorChoosing && self->links.survivorChoosing())
        return false;
    if (const UpgradeManager* upgrades = UpgradeManager::Current();
        upgrades != nullptr && (upgrades->CorvaneUpgrading() || upgrades->HasPendingChoices()))
        return false;
    return std::none_of(Building::Active().begin(), Building::Active().end(),
                        [](const Building* b) { return b->IsUpgrading(); });
}

bool RunCheckpoint::TrySave() {
    if (!Safe() || current == nullptr || current->leaving) return false;
    // A scene without an island or a clock has no run to keep; the request waits for one that has.
    const GameSession* session = GameSession::Current();
    const DayNightCycle* clock = session->cycle.Get();
    if (HexGrid::Current() == nullptr || clock == nullptr) return false;
    // A night is kept only from before its first spawn, so a resumed night replays whole.
    if (clock->Phase() == DayPhase::Night) {
        if (const WaveDirector* waves = World::FindFirst<WaveDirector>()) {
            const WaveRounds* rounds = waves->Rounds();
            if (rounds != nullptr && !rounds->AtRoundStart(false)) return false;
        }
    }
    try {
        RunSave save = current->Capture();
        Write(save);
        cached = std::move(save);
        loaded = true;
        requested = false;
        LastError.reset();
        return true;
    } catch (const std::exception& error) {
        LastError = error.what();
        Log::Warning("探险保存失败：{}", error.what());
        requested = false;
        return false;
    }
}

void RunCheckpoint::Write(const RunSave& save) {
    const std::string text = save.ToText();
    // The backup takes the checkpoint this one replaces, so a write cut off halfway still leaves the run
    // one safe moment back; the first checkpoint of a run is its own backup.
    if (SaveStore::Exists(PathName())) {
        if (std::optional<RunSave> previous = Read()) SaveStore::Write(BackupPath(), previous->ToText());
    } else {
        SaveStore::Write(BackupPath(), text);
    }
    SaveStore::Write(PathName(), text);
}

void RunCheckpoint::OnLateUpdate() {
    if (!Playing() || leaving) return;
    if (restoreFailed) {
        LeaveAfterFailure();
        return;
    }
    if (!initialized) {
        initialized = true;
        if (Pending) {
            ApplyPending();
            return;
        }
    }
    if (requested) TrySave();
}

void RunCheckpoint::ApplyPending() {
    try {
        Restore(*Pending);
        Pending.reset();
    } catch (const std::exception& error) {
        Log::Error("恢复探险失败，保留原存档：{}", error.what());
        Pending.reset();
        restoreFailed = true;
        requested = false;
        if (DayNightCycle* clock = GameSession::Current()->cycle.Get()) clock->SetHalted(true);
        Time::SetScale(0);
    }
}

void RunCheckpoint::LeaveAfterFailure() {
    // This half-restored run must not play on behind the closing curtain, where it could end and delete the
    // very files the harbor offers again.
    if (!ScreenTransition::Busy()) Leave();
}

bool RunCheckpoint::Leave() {
    if (!ExpeditionBridge::Suspend()) return false;
    if (current != nullptr) current->leaving = true;
    return true;
}

bool RunCheckpoint::Resume() {
    if (ScreenTransition::Busy()) return false;
    std::optional<RunSave> save = Read();
    if (!save) return false;
    RunId = save->id;
    Time::SetScale(1);
    ScreenTransition::Play(
        [record = std::move(*save)] {
            Pending = record;
            ExpeditionBridge::RestoreContext({record.fromHarbor, record.destination, record.endless, record.tutorial,
                                              record.target, record.gunnery, record.craft});
            World::LoadScene(ExpeditionBridge::RunScene);
        },
        ResumeCaption);
    return true;
}

std::string RunCheckpoint::Description(const std::optional<RunSave>& save) {
    if (!save) return "尚无检查点";
    if (save->endless) return fmt::format("无尽第 {} 轮开始", save->round);
    return fmt::format("第 {} {}", save->day, save->phase == static_cast<int>(DayPhase::Night) ? "夜" : "天");
}
