#include "bot_run.h"

#include "app/game_data.h"
#include "app/game_scenes.h"
#include "app/scene_process.h"
#include "bot_player.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/monsters/enemy.h"
#include "defence/towers/tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/save/harbor_save.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/save/tower_unlocks.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/health.h"
#include "ui/state/run_tutorial.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;
constexpr const char* PrefsName = "bot_preferences.json";

/// What the harbor hands one kind of expedition: its unlocked towers, its launch order and its refits.
struct HandOff {
    std::vector<std::string> towers;
    ExpeditionBridge::Order order;
    float gunnery = 0;
    float craft = 0;
};

HandOff HandOffFor(BotRun::Kind kind) {
    HandOff h;
    h.order.destination = "bot";
    h.order.victoryNights = BotRun::NightsOf(kind);
    switch (kind) {
    case BotRun::Kind::Tutorial: h.order.tutorial = true; break;
    case BotRun::Kind::Nothing: break;
    case BotRun::Kind::Ten:
        // Chapter two: the brazier and the fog bell of the first chapter's research, the catapult and the
        // windmill of the second, and the supply and beacon techs' supplies.
        h.towers = {"twr_brazier", "twr_fogbell", "twr_catapult", "twr_windmill"};
        h.order.wood = 40;
        h.order.stone = 20;
        h.order.corvaneHp = 100;
        break;
    case BotRun::Kind::Fifteen:
        // Every tower; the supply, beacon and sailors techs; cargo, oil and hull refits at level 3, guns and
        // craft at level 5.
        h.towers = {"twr_brazier", "twr_fogbell", "twr_catapult", "twr_windmill",
                    "twr_lens",    "twr_harpoon", "twr_flare"};
        h.order.wood = 40 + 30 + 3 * 25;
        h.order.stone = 20 + 10 + 3 * 15;
        h.order.oil = 15 + 3 * 8;
        h.order.corvaneHp = 100 + 3 * 40;
        h.gunnery = 5 * 0.05f;
        h.craft = 5 * 0.03f;
        break;
    }
    return h;
}

/// A fresh data folder: no meta save, no checkpoint, and a harbor save that has unlocked the towers.
void FreshSaves(const std::vector<std::string>& towers) {
    const std::filesystem::path folder = DataFolder::Path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    Preferences::LoadFrom(DataFolder::File(PrefsName));
    HarborSave harbor;
    harbor.unlockedTowers = towers;
    if (!HarborSaveFile::Write(HarborSaveFile::DefaultPath(), harbor))
        throw std::runtime_error("the bot's harbor save cannot be written");
    TowerUnlocks::UseFile(HarborSaveFile::DefaultPath());
    TowerUnlocks::Invalidate();
}

/// Shares each kill among the towers that had the monster within their day reach as it fell (at night a lit
/// monster is a target that far), by their kind; a kill with no tower that near goes to kind None: the
/// flash, burning, a boulder's splash or a shot that flew on.
class KillLedger {
public:
    void Before() {
        last.clear();
        for (const Enemy* e : Enemy::Active()) last.emplace_back(e, e->Owner().Position());
    }
    void After(int newKills, std::array<double, TowerTypeCount>& byKind) {
        if (newKills <= 0) return;
        const std::vector<Enemy*>& now = Enemy::Active();
        const std::vector<Tower*> towers = World::FindAll<Tower>();
        for (const auto& [enemy, where] : last) {
            if (newKills <= 0) break;
            if (std::find(now.begin(), now.end(), enemy) != now.end()) continue;
            --newKills;
            std::vector<TowerType> inReach;
            for (const Tower* t : towers) {
                Vec3 d = t->Owner().Position() - where;
                d.y = 0;
                if (glm::length(d) <= t->DayRange()) inReach.push_back(t->Type());
            }
            if (inReach.empty()) {
                byKind[0] += 1;
                continue;
            }
            for (TowerType type : inReach)
                byKind[static_cast<std::size_t>(type)] += 1.0 / static_cast<double>(inReach.size());
        }
    }

private:
    std::vector<std::pair<const Enemy*, Vec3>> last;
};

}  // namespace

void BotRun::ResetProcess() {
    ResetSceneProcess();
    Time::SetScale(1);
    RunTutorial::Reset();
    ExpeditionBridge::Active = false;
    ExpeditionBridge::Endless = false;
    ExpeditionBridge::Tutorial = false;
    ExpeditionBridge::VictoryNights = ExpeditionBridge::DefaultVictoryNights;
    ExpeditionBridge::SetRefit(0, 0);
}

void BotRun::PrepareScenes(unsigned seed) {
    DeviceInfo device;
    device.screenWidth = ScreenWidth;
    device.screenHeight = ScreenHeight;
    DeviceInfo::Set(device);
    Camera::SetScreenSize(ScreenWidth, ScreenHeight);
    GameScenes::Register();
    if (!GameData::Problems().empty())
        throw std::runtime_error("the game's data has problems: " + GameData::Problems());
    Random::InitState(seed);
}

void BotRun::Frame() {
    Time::Advance(FrameSeconds);
    Input::BeginFrame();
    World::RunStarts();
    World::RunUpdates();
    World::RunLateUpdates();
    World::EndFrame();
}

std::optional<BotRun::Kind> BotRun::KindNamed(std::string_view name) {
    if (name == "tutorial") return Kind::Tutorial;
    if (name == "ten") return Kind::Ten;
    if (name == "fifteen") return Kind::Fifteen;
    if (name == "nothing") return Kind::Nothing;
    return std::nullopt;
}

int BotRun::NightsOf(Kind kind) {
    switch (kind) {
    case Kind::Ten: return 10;
    case Kind::Fifteen: return 15;
    case Kind::Tutorial:
    case Kind::Nothing: return 5;
    }
    return 5;
}

void BotRun::UseDataFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

BotRun::Result BotRun::Play(Kind kind, unsigned seed, bool trace) {
    ResetProcess();
    const HandOff handOff = HandOffFor(kind);
    FreshSaves(handOff.towers);
    PrepareScenes(seed);

    // The launch as the harbor makes it; the scene is loaded here instead of behind the curtain.
    ExpeditionBridge::Switch = [](const std::string&, std::string_view) { return true; };
    ExpeditionBridge::SetRefit(handOff.gunnery, handOff.craft);
    if (!ExpeditionBridge::Launch(handOff.order)) throw std::runtime_error("the expedition did not set out");
    World::LoadSceneNow(ExpeditionBridge::RunScene);

    BotPlayer player(kind == Kind::Nothing ? BotPlayer::Policy::Nothing : BotPlayer::Policy::Sensible, trace);
    if (trace)
        if (DayNightCycle* clock = World::FindFirst<DayNightCycle>())
            clock->PhaseChanged.Connect(clock->Owner(), [](DayPhase phase) {
                const Health* beacon =
                    CorvaneTower::Current() != nullptr ? CorvaneTower::Current()->health.Get() : nullptr;
                fmt::print("  [{:7.1f} s] {} (beacon {:.0f})\n", Time::Now(),
                           phase == DayPhase::Night ? "dusk" : "dawn", beacon != nullptr ? beacon->Current() : 0.0f);
            });
    KillLedger ledger;
    Result result;
    const auto frames = static_cast<long>(MaxSecondsPerNight * static_cast<float>(NightsOf(kind) + 1) / FrameSeconds);
    int kills = 0;
    for (long frame = 0; frame < frames; ++frame) {
        player.Act();
        ledger.Before();
        Frame();
        const GameSession* session = GameSession::Current();
        if (session == nullptr) continue;
        ledger.After(session->Kills() - kills, result.killsByKind);
        kills = session->Kills();
        result.gameSeconds = static_cast<double>(frame) * static_cast<double>(FrameSeconds);
        if (!session->IsGameOver()) continue;
        result.ended = true;
        result.won = session->Victory();
        if (!result.won) {
            const DayNightCycle* clock = World::FindFirst<DayNightCycle>();
            result.nightLost = clock != nullptr ? clock->Day() : session->NightsSurvived() + 1;
        }
        break;
    }
    result.kills = kills;
    result.towersBuilt = player.TowersBuilt();
    ExpeditionBridge::Switch = {};
    ResetProcess();
    return result;
}
