#include "app/run_scene.h"

#include "app/beacon_scene.h"
#include "app/game_data.h"
#include "app/island_scene.h"
#include "app/scene_links.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/defence_catalogs.h"
#include "defence/monsters/enemy_links.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/loot.h"
#include "defence/rewards/reward_links.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/waves/wave_director.h"
#include "defence/waves/wave_links.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "meta/progression/meta_progression.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "ui/kit/floating_text.h"
#include "ui/state/game_hud.h"

#include <memory>

namespace {

// The lit material of the grey-box models and the production piles; the code-built templates bring their
// own. Outlines as thin as the island's.
constexpr float ModelOutline = 1.0f;

std::shared_ptr<Material> LitMaterial(const char* name) {
    auto material = std::make_shared<Material>("Corvane/StylizedLit", name);
    material->SetFloat("_OutlineWidth", ModelOutline);
    return material;
}

// What the run's root and the rewards ask of the beacon, and it of the session; after the rewards' links.
void WireBeacon(GameSession& session, CorvaneTower& beacon) {
    const Handle<CorvaneTower> tower(beacon);
    session.links.raiseBeaconBase = [tower](float bonus) {
        if (CorvaneTower* t = tower.Get()) t->RaiseBaseMaxHealth(bonus);
    };
    session.links.beaconDawnRepair = [tower] {
        if (CorvaneTower* t = tower.Get()) t->DawnRepair();
    };
    beacon.links.sessionIdle = [run = Handle<GameSession>(session)] {
        const GameSession* s = run.Get();
        return s != nullptr && s->State() != SessionState::Playing;
    };
    RewardLinks& rewards = RewardLinks::Current();
    rewards.beaconPosition = [tower]() -> std::optional<Vec3> {
        if (const CorvaneTower* t = tower.Get()) return t->Owner().Position();
        return std::nullopt;
    };
    rewards.beaconLevel = [tower]() -> std::optional<int> {
        if (const CorvaneTower* t = tower.Get()) return t->Level();
        return std::nullopt;
    };
    rewards.beaconLevelUp = [tower] {
        if (CorvaneTower* t = tower.Get()) t->LevelUp();
    };
    rewards.refillFlash = [tower] {
        if (CorvaneTower* t = tower.Get()) t->RefillFlash();
    };
}

// The loot, the dawn chest and the upgrades, and what they ask of the session and the clock. The survivors,
// the towers and the beacon fill their own links when they join.
void WireRewards(GameSession& session, DawnChest& chest, DayNightCycle& cycle, ResourceBank& bank, SceneObject& owner) {
    RewardLinks& links = RewardLinks::Current();
    links = RewardLinks{};
    links.bank = [stock = Handle<ResourceBank>(bank)] { return stock.Get(); };
    const Handle<GameSession> run(session);
    links.sessionNotPlaying = [run] {
        const GameSession* s = run.Get();
        return s != nullptr && s->State() != SessionState::Playing;
    };
    links.runOver = [run] {
        const GameSession* s = run.Get();
        return s != nullptr && s->IsGameOver();
    };
    links.finalDawn = [run](int day) {
        const GameSession* s = run.Get();
        return s != nullptr && s->IsFinalDawn(day);
    };
    links.addBonusMemories = [run](int amount) {
        if (GameSession* s = run.Get()) s->AddBonusMemories(amount);
    };
    World::SceneUnloading.Connect(owner, [] { RewardLinks::Current() = RewardLinks{}; });

    EnemyLinks::Current().lootOnKill = [](Enemy& monster, Vec3 point) { Loot::OnKill(monster, point); };
    EnemyLinks::Current().lootBossDown = [](Enemy& boss, Vec3 point) { Loot::BossDown(boss, point); };
    WaveLinks::Current().openDawnChest = [box = Handle<DawnChest>(chest)] {
        if (DawnChest* c = box.Get()) c->Open();
    };
    // The wave director plans each night at dawn without telling the loot, so the loot takes the night's
    // number at dusk, before the first monster can fall.
    cycle.PhaseChanged.Connect(owner, [clock = Handle<DayNightCycle>(cycle)](DayPhase phase) {
        const DayNightCycle* c = clock.Get();
        if (phase == DayPhase::Night && c != nullptr) Loot::ResetNight(c->Day());
    });

    GameHUD::SetOpenChoices({[] { return DawnChest::IsChoosing(); }, [] { return UpgradeManager::IsChoosing(); }});
    BuildingHooks& hooks = BuildingHooks::Scene();
    // A perk key or a map click the upgrades took this frame is not the build tool's too.
    hooks.choiceOpen = [] {
        return DawnChest::IsChoosing() || UpgradeManager::IsChoosing() || UpgradeManager::TookInputThisFrame();
    };
    hooks.blueprintUnlocked = [](const BuildingDefinition& def) { return MetaProgression::Unlocked(def); };
}

// What the run's root asks of meta progression.
void WireMeta(GameSession& session, MetaProgression& meta) {
    const Handle<MetaProgression> progress(meta);
    session.links.previewMemories = [progress](int nights, int kills, int builds, bool victory) {
        const MetaProgression* m = progress.Get();
        return m != nullptr ? m->Preview(nights, kills, builds, victory) : 0;
    };
    session.links.recordRun = [progress](int nights, int kills, int builds, bool victory, int loot) {
        MetaProgression* m = progress.Get();
        return m != nullptr ? m->RecordRun(nights, kills, builds, victory, loot) : RunResult{};
    };
    session.links.resetLoot = [] { Loot::ResetRun(); };
}

}  // namespace

// The run, in the order its parts run. The build tool and the beacon start before the session: the tool sets
// the starting stock and the beacon its health, and the session's talent grants, supplies and health bonus
// add to both. Later parts (the chest, upgrades, survivors, meta progression, the screens) join after the
// waves, in the order of the run's root list.
void RunScene::Build() {
    HexGrid& grid = IslandScene::BuildRun();
    const DefenceCatalogs* night = &GameData::Defence();

    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);

    auto& bank = World::CreateObject("Resources").AddComponent<ResourceBank>();
    auto& texts = World::CreateObject("Floating Text").AddComponent<FloatingText>();
    const std::shared_ptr<Material> dust = Resources::Load<Material>(FxMaterials::Dust);
    const std::shared_ptr<Material> glow = Resources::Load<Material>(FxMaterials::Glow);

    auto& placer = World::CreateObject("Build Mode").AddComponent<BuildingPlacer>();
    placer.grid = &grid;
    placer.bank = &bank;
    placer.cycle = &cycle;
    placer.floatingText = &texts;
    placer.catalog = &GameData::Buildings();
    placer.buildingMaterial = LitMaterial("RunBuildings");
    placer.dustMaterial = dust;
    placer.glowMaterial = glow;

    CorvaneTower& beacon = BeaconScene::Place(grid, cycle, bank, &texts);
    BeaconScene::WireSouls();

    auto& session = World::CreateObject("Game Session").AddComponent<GameSession>();
    session.cycle = &cycle;
    session.bank = &bank;
    session.corvane = beacon.health;
    // No camp screen is in the scene yet, so the run starts at once instead of waiting in a camp.
    session.showCamp = false;
    // The towers, survivors and guide are not in the scene yet, so the checkpoint's links to them stay empty.
    auto& checkpoint = session.Owner().AddComponent<RunCheckpoint>();
    checkpoint.perks = night != nullptr ? &night->perks : nullptr;
    checkpoint.survivors = &GameData::Survivors();

    auto& waves = World::CreateObject("Wave Director").AddComponent<WaveDirector>();
    if (night != nullptr) {
        waves.tuning = night->waves;
        waves.kinds = night->monsters.Kinds();
    }
    waves.endless = GameSession::BeginsEndless();
    waves.corvane = beacon.health;
    waves.grid = &grid;
    waves.cycle = &cycle;
    waves.bank = &bank;
    waves.floatingText = &texts;
    waves.bodyMaterial = LitMaterial("Monsters");
    waves.glowMaterial = glow;
    waves.dustMaterial = dust;

    SceneObject& rewards = World::CreateObject("Rewards");
    auto& chest = rewards.AddComponent<DawnChest>();
    chest.cycle = &cycle;
    chest.floatingText = &texts;
    chest.grid = &grid;
    chest.glowMaterial = FxKit::Additive();
    chest.dustMaterial = FxKit::SmokeMaterial();
    auto& upgrades = rewards.AddComponent<UpgradeManager>();
    upgrades.grid = &grid;
    upgrades.bank = &bank;
    upgrades.cycle = &cycle;
    upgrades.placer = &placer;
    upgrades.perks = night != nullptr ? &night->perks : nullptr;
    upgrades.ringMaterial = FxKit::LineMaterial();

    auto& relics = World::CreateObject("Relics").AddComponent<RelicInventory>();
    relics.catalog = night != nullptr ? &night->relics : nullptr;
    relics.bankGrant = [stock = Handle<ResourceBank>(bank)](ResourceType type, int amount) {
        if (ResourceBank* b = stock.Get()) b->Add(type, amount);
    };
    chest.inventory = &relics;

    auto& meta = World::CreateObject("Meta Progression").AddComponent<MetaProgression>();
    meta.catalog = &GameData::Meta();

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    SceneLinks::WireRun(session, placer, waves, cycle);
    WireRewards(session, chest, cycle, bank, rewards);
    WireBeacon(session, beacon);
    WireMeta(session, meta);
}
