#include "app/run_scene.h"

#include "app/island_scene.h"
#include "app/rise_at_start.h"
#include "app/scene_links.h"
#include "defence/defence_catalogs.h"
#include "defence/monsters/enemy_links.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/loot.h"
#include "defence/rewards/reward_links.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/waves/wave_links.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/storage/content_folder.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_hooks.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "meta/progression/meta_catalog.h"
#include "meta/progression/meta_progression.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/music.h"
#include "presentation/effects/fx_kit.h"
#include "ui/kit/floating_text.h"
#include "ui/state/game_hud.h"

#include <memory>

namespace {

// What the rewards read from data/: the relics and perks, the buildings the blueprints name, and the camp's
// talents and blueprints. Read once for the process; a fault is logged with its place and leaves that
// part out of every run.
struct RewardData {
    DefenceCatalogs defence;
    BuildingCatalog buildings;
    MetaCatalog meta;
    bool defenceReady = false;
    bool metaReady = false;
};

bool Report(const std::vector<DataError>& errors) {
    for (const DataError& error : errors) Log::Error("{}", error.ToString());
    return errors.empty();
}

const RewardData& Rewards() {
    static const std::unique_ptr<RewardData> data = [] {
        auto loaded = std::make_unique<RewardData>();
        loaded->defenceReady = Report(DefenceCatalogs::Load(ContentFolder::Of("defence"), loaded->defence));
        const bool buildings = Report(BuildingCatalog::Load(ContentFolder::Of("run"), loaded->buildings));
        loaded->metaReady = loaded->defenceReady && buildings &&
                            Report(MetaCatalog::Load(ContentFolder::Of("meta"), loaded->buildings,
                                                     loaded->defence.relics, loaded->meta));
        return loaded;
    }();
    return *data;
}

// The loot, the dawn chest, the upgrades and the meta progression, and what they ask of the rest of the run.
// Parts of the run that are not in the scene yet (the session, survivors, towers, the beacon) stay unwired.
void BuildRewards(HexGrid& grid, DayNightCycle& cycle, ResourceBank& bank) {
    const RewardData& data = Rewards();
    auto& text = World::CreateObject("Floating Text").AddComponent<FloatingText>();

    SceneObject& rewards = World::CreateObject("Rewards");
    auto& chest = rewards.AddComponent<DawnChest>();
    chest.cycle = &cycle;
    chest.floatingText = &text;
    chest.grid = &grid;
    chest.glowMaterial = FxKit::Additive();
    chest.dustMaterial = FxKit::SmokeMaterial();
    auto& upgrades = rewards.AddComponent<UpgradeManager>();
    upgrades.grid = &grid;
    upgrades.bank = &bank;
    upgrades.cycle = &cycle;
    upgrades.perks = data.defenceReady ? &data.defence.perks : nullptr;
    upgrades.ringMaterial = FxKit::LineMaterial();
    auto& relics = rewards.AddComponent<RelicInventory>();
    relics.catalog = data.defenceReady ? &data.defence.relics : nullptr;
    relics.bankGrant = [stock = Handle<ResourceBank>(bank)](ResourceType type, int amount) {
        if (ResourceBank* b = stock.Get()) b->Add(type, amount);
    };
    chest.inventory = &relics;
    auto& meta = World::CreateObject("Meta Progression").AddComponent<MetaProgression>();
    meta.catalog = data.metaReady ? &data.meta : nullptr;

    RewardLinks& links = RewardLinks::Current();
    links = RewardLinks{};
    links.bank = [stock = Handle<ResourceBank>(bank)] { return stock.Get(); };
    World::SceneUnloading.Connect(rewards, [] { RewardLinks::Current() = RewardLinks{}; });

    EnemyLinks::Current().lootOnKill = [](Enemy& monster, Vec3 point) { Loot::OnKill(monster, point); };
    EnemyLinks::Current().lootBossDown = [](Enemy& boss, Vec3 point) { Loot::BossDown(boss, point); };
    WaveLinks::Current().openDawnChest = [box = Handle<DawnChest>(chest)] {
        if (DawnChest* c = box.Get()) c->Open();
    };
    // The wave director plans each night at dawn without telling the loot, so the loot takes the night's
    // number at dusk, before the first monster can fall.
    cycle.PhaseChanged.Connect(rewards, [clock = Handle<DayNightCycle>(cycle)](DayPhase phase) {
        const DayNightCycle* c = clock.Get();
        if (phase == DayPhase::Night && c != nullptr) Loot::ResetNight(c->Day());
    });
    Loot::ResetRun();

    GameHUD::SetOpenChoices({[] { return DawnChest::IsChoosing(); }, [] { return UpgradeManager::IsChoosing(); }});
    BuildingHooks& hooks = BuildingHooks::Scene();
    // A perk key or a map click the upgrades took this frame is not the build tool's too.
    hooks.choiceOpen = [] {
        return DawnChest::IsChoosing() || UpgradeManager::IsChoosing() || UpgradeManager::TookInputThisFrame();
    };
    hooks.blueprintUnlocked = [](const BuildingDefinition& def) { return MetaProgression::Unlocked(def); };
}

}  // namespace

// The run's island with what a run needs of it so far: the clock turning day into night, the stock, the
// rewards of the nights, the heavy moments' freeze and the rise out of the sea. The session, the HUD and the
// checkpoint join later.
void RunScene::Build() {
    HexGrid& grid = IslandScene::BuildRun();

    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);
    cycle.PhaseChanged.Connect(
        [](DayPhase phase) { Music::Play(phase == DayPhase::Night ? MusicTrack::Night : MusicTrack::Day); });

    auto& bank = World::CreateObject("Resources").AddComponent<ResourceBank>();
    BuildRewards(grid, cycle, bank);

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    World::CreateObject("Island Rise").AddComponent<RiseAtStart>();
    Music::Play(MusicTrack::Day);
}
