#include "app/run_scene.h"

#include "app/beacon_scene.h"
#include "app/game_data.h"
#include "app/island_scene.h"
#include "app/run_hud_widgets.h"
#include "app/scene_links.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/defence_catalogs.h"
#include "defence/monsters/enemy_links.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/loot.h"
#include "defence/rewards/reward_links.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/towers/perk_catalog.h"
#include "defence/towers/tower.h"
#include "defence/towers/tower_links.h"
#include "defence/towers/tower_wiring.h"
#include "defence/waves/wave_director.h"
#include "defence/waves/wave_links.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "meta/progression/meta_progression.h"
#include "meta/screens/meta_screen.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/models/model_kit.h"
#include "ui/hud/game_hud_screen.h"
#include "ui/kit/floating_text.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"
#include "ui/tutorial/run_tutorial_guide.h"

#include <memory>

namespace {

// The lit material of the grey-box models and the production piles; the code-built templates bring their
// own. Outlines as thin as the island's.
constexpr float ModelOutline = 1.0f;
constexpr float TowerPriceGrowth = 0.25f;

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
    // A tap on the map while a survivor is being assigned picks the workplace; the light stays where it is.
    beacon.links.assigningSurvivor = [] { return SurvivorManager::IsAssigning(); };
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
    // An endless night has no dusk between its rounds: each round brings its own scale and legendary cap.
    WaveLinks::Current().roundPlanned = [](int round) { Loot::ResetNight(round); };

    BuildingHooks& hooks = BuildingHooks::Scene();
    hooks.blueprintUnlocked = [](const BuildingDefinition& def) { return MetaProgression::Unlocked(def); };
}

// What the run's people ask of the session, the other choices, the checkpoint and the camp's heir, and what
// the rewards ask of them; after the rewards' links.
void WirePeople(GameSession& session, SurvivorManager& survivors, MetaProgression& meta) {
    SurvivorLinks& links = survivors.links;
    links.sessionPlaying = [run = Handle<GameSession>(session)] {
        const GameSession* s = run.Get();
        return s == nullptr || s->State() == SessionState::Playing;
    };
    links.chestChoosing = [] { return DawnChest::IsChoosing(); };
    links.perkChoosing = [] { return UpgradeManager::IsChoosing(); };
    links.checkpointPending = [] { return RunCheckpoint::Pending.has_value(); };
    const Handle<MetaProgression> progress(meta);
    links.takeHeir = [progress](std::string& name, std::vector<std::string>& traitIds) {
        MetaProgression* m = progress.Get();
        return m != nullptr && m->TakeHeir(name, traitIds);
    };
    links.setHeir = [progress](const std::string& name, const std::vector<std::string>& traitIds) {
        if (MetaProgression* m = progress.Get()) m->SetHeir(name, traitIds);
    };

    RewardLinks& rewards = RewardLinks::Current();
    const Handle<SurvivorManager> people(survivors);
    rewards.dailyFood = [people] {
        const SurvivorManager* p = people.Get();
        return p != nullptr ? p->DailyFood() : 0;
    };
    rewards.survivorChoosing = [] { return SurvivorManager::IsChoosing(); };
    rewards.survivorAssigning = [] { return SurvivorManager::IsAssigning(); };
}

// What the towers ask of the survivors' catalogue and the beacon, and the rewards of the towers.
void WireTowers(const SurvivorManager& survivors, CorvaneTower& beacon) {
    TowerLinks& links = TowerLinks::Current();
    links = TowerLinks{};
    links.mannedTowerDamage = [catalog = survivors.catalog]() -> std::optional<float> {
        if (catalog == nullptr) return std::nullopt;
        return catalog->mannedTowerDamage;
    };
    links.beaconLevel = [tower = Handle<CorvaneTower>(beacon)] {
        const CorvaneTower* t = tower.Get();
        return t != nullptr ? t->Level() : 1;
    };
    RewardLinks& rewards = RewardLinks::Current();
    rewards.towerKind = [](const Building& building) {
        const Tower* tower = building.Owner().GetComponent<Tower>();
        return tower != nullptr ? tower->Type() : TowerType::None;
    };
    rewards.addPerk = [](Building& building, const PerkPick& pick) {
        if (Tower* tower = building.Owner().GetComponent<Tower>()) tower->AddPerk(pick);
    };
    rewards.towerRanges = [](const Building& building) -> std::optional<Vec2> {
        const Tower* tower = building.Owner().GetComponent<Tower>();
        if (tower == nullptr) return std::nullopt;
        return Vec2(tower->DayRange(), tower->NightRange());
    };
    // The towers' own hooks go in last: they add to the buildings' hooks and the monsters' links.
    TowerWiring::Wire();
}

// What the HUD reads of the run's parts that it does not hold itself.
void WireHud(GameHudScreen& hud, GameSession& session, CorvaneTower& beacon, SurvivorManager& survivors,
             UpgradeManager& upgrades) {
    HudLinks& links = hud.sources.links;
    links.session = [run = Handle<GameSession>(session)]() -> std::optional<SessionReadout> {
        const GameSession* s = run.Get();
        if (s == nullptr) return std::nullopt;
        return SessionReadout{.present = true,
                              .playing = s->State() == SessionState::Playing,
                              .endless = s->Endless(),
                              .victoryNights = s->victoryNights,
                              .nightsSurvived = s->NightsSurvived(),
                              .previewMemories = s->PreviewMemories(),
                              .restoring = RunCheckpoint::Pending.has_value()};
    };
    links.finalDawn = [run = Handle<GameSession>(session)](int day) {
        const GameSession* s = run.Get();
        return s != nullptr && s->IsFinalDawn(day);
    };
    links.beacon = [tower = Handle<CorvaneTower>(beacon)]() -> std::optional<BeaconReadout> {
        const CorvaneTower* t = tower.Get();
        if (t == nullptr) return std::nullopt;
        BeaconReadout readout;
        readout.present = true;
        readout.hurtPulse = t->HurtPulse();
        readout.flashAlpha = t->FlashAlpha();
        readout.radius = t->EffectiveRadius();
        readout.level = t->Level();
        return readout;
    };
    links.beaconUpgrade = [manager = Handle<UpgradeManager>(upgrades)]() -> std::optional<float> {
        const UpgradeManager* m = manager.Get();
        if (m == nullptr || !m->CorvaneUpgrading()) return std::nullopt;
        return m->CorvaneUpgradeProgress();
    };
    links.survivors = [people = Handle<SurvivorManager>(survivors)]() -> std::optional<SurvivorReadout> {
        const SurvivorManager* p = people.Get();
        if (p == nullptr) return std::nullopt;
        return SurvivorReadout{.present = true,
                               .count = static_cast<int>(p->Survivors().size()),
                               .capacity = p->Capacity(),
                               .dailyFood = p->DailyFood()};
    };
    links.towerDamagePerSecond = [] {
        float total = 0;
        for (const Tower* tower : World::FindAll<Tower>()) total += tower->EstimatedDps();
        return total;
    };
    links.tierColor = [](const Building& building) -> std::optional<Color> {
        const Tower* tower = building.Owner().GetComponent<Tower>();
        const std::optional<PerkTier> tier = tower != nullptr ? tower->BestTier() : std::nullopt;
        if (!tier) return std::nullopt;
        return PerkCatalog::TierColor(*tier, Time::UnscaledNow());
    };
}

// What the checkpoint asks of the towers and the survivors.
void WireCheckpoint(RunCheckpoint& checkpoint, SurvivorManager& survivors) {
    CheckpointLinks& links = checkpoint.links;
    links.towerPerks = [](const Building& building) {
        const Tower* tower = building.Owner().GetComponent<Tower>();
        return tower != nullptr ? tower->Perks() : std::vector<PerkPick>{};
    };
    links.addPerk = [](Building& building, const PerkPick& pick) {
        if (Tower* tower = building.Owner().GetComponent<Tower>()) tower->AddPerk(pick);
    };
    const Handle<SurvivorManager> people(survivors);
    links.survivorChoosing = [] { return SurvivorManager::IsChoosing(); };
    links.lastArrivalDay = [people]() -> std::optional<int> {
        const SurvivorManager* p = people.Get();
        if (p == nullptr) return std::nullopt;
        return p->LastArrivalDay();
    };
    links.residents = [people] {
        std::vector<RunResidentSave> saved;
        const SurvivorManager* p = people.Get();
        if (p == nullptr) return saved;
        for (const Survivor* survivor : p->Survivors()) {
            RunResidentSave resident;
            resident.name = survivor->DisplayName();
            resident.traits = survivor->TraitIds();
            resident.hungry = survivor->Hungry();
            resident.hungryDays = survivor->HungryDays();
            if (const Building* job = survivor->Job()) {
                resident.employed = true;
                if (const HexTile* tile = job->Tile()) resident.job = tile->Coord();
            }
            saved.push_back(std::move(resident));
        }
        return saved;
    };
    links.setLastArrivalDay = [people](int day) {
        if (SurvivorManager* p = people.Get()) p->SetLastArrivalDay(day);
    };
    links.spawnResident = [people](const RunResidentSave& saved, std::vector<TraitDefinition> traits, Vec3 at,
                                   Building* job) {
        SurvivorManager* p = people.Get();
        if (p == nullptr) return;
        Survivor& survivor = p->Spawn(saved.name, std::move(traits), at);
        survivor.SetHunger(saved.hungry, saved.hungryDays);
        if (job != nullptr) p->Assign(&survivor, job);
    };
    links.tutorialStep = [] { return std::string(RunTutorial::StepName()); };
    links.resumeTutorial = [](SceneObject& owner, const std::string& step) { RunTutorialGuide::AddTo(owner, step); };
}

// The first-run guide joins the session's object for a tutorial expedition; the clock's tower guard and the
// beacon's light hint stand down while one exists, since the guide teaches both itself.
void WireTutorial(GameSession& session, DayNightCycle& cycle, CorvaneTower& beacon) {
    session.links.addTutorial = [](SceneObject& owner) { RunTutorialGuide::AddTo(owner); };
    cycle.links.tutorialRunning = [] { return RunTutorial::Present(); };
    beacon.links.tutorialRunning = [] { return RunTutorial::Present(); };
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
    session.links.talentGrant = [progress](ResourceType resource) {
        const MetaProgression* m = progress.Get();
        return m != nullptr ? m->Sum(RelicStat::GrantResource, ModifierFilter{.resource = resource, .tower = {}})
                            : 0.0f;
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
    // The HUD's frame comes before the clock's, so that a panel closed this frame has given the time back
    // before the clock reads its keys.
    auto& hud = World::CreateObject("Game HUD").AddComponent<GameHudScreen>();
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
    // The codex tells the player that each standing tower makes the next one a quarter dearer.
    placer.towerPriceGrowth = TowerPriceGrowth;

    CorvaneTower& beacon = BeaconScene::Place(grid, cycle, bank, &texts);
    BeaconScene::WireSouls();

    auto& session = World::CreateObject("Game Session").AddComponent<GameSession>();
    session.cycle = &cycle;
    session.bank = &bank;
    session.corvane = beacon.health;
    // Without an expedition the run waits in the camp, whose screen starts it.
    session.showCamp = true;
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

    auto& survivors = World::CreateObject("Survivors").AddComponent<SurvivorManager>();
    survivors.catalog = &GameData::Survivors();
    survivors.grid = &grid;
    survivors.cycle = &cycle;
    survivors.bank = &bank;
    survivors.placer = &placer;
    survivors.corvane = &beacon.Owner();
    survivors.floatingText = &texts;
    survivors.bodyMaterial = ModelKit::Lit(Color(1));
    survivors.dustMaterial = dust;
    SceneLinks::WireSurvivors(survivors);

    auto& meta = World::CreateObject("Meta Progression").AddComponent<MetaProgression>();
    meta.catalog = &GameData::Meta();

    auto& metaScreen = World::CreateObject("Meta Screen").AddComponent<MetaScreen>();
    metaScreen.session = &session;
    metaScreen.meta = &meta;
    hud.sources.links.metaScreen = true;
    metaScreen.links.survivors = [people = Handle<SurvivorManager>(survivors)] {
        std::vector<MetaScreenLinks::Person> list;
        if (const SurvivorManager* p = people.Get())
            for (const Survivor* survivor : p->Survivors())
                list.push_back(
                    {survivor->DisplayName(), survivor->IsFemale(), survivor->TraitText(), survivor->TraitDetail()});
        return list;
    };
    metaScreen.links.chooseHeir = [people = Handle<SurvivorManager>(survivors)](std::size_t index) {
        SurvivorManager* p = people.Get();
        if (p == nullptr) return;
        const std::vector<Survivor*> list = p->Survivors();
        if (index < list.size()) p->ChooseHeir(list[index]);
    };

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    SceneLinks::WireRun(session, placer, waves, cycle);
    WireRewards(session, chest, cycle, bank, rewards);
    WireBeacon(session, beacon);
    WirePeople(session, survivors, meta);
    WireMeta(session, meta);
    WireTowers(survivors, beacon);
    WireCheckpoint(checkpoint, survivors);
    WireTutorial(session, cycle, beacon);

    hud.sources.cycle = &cycle;
    hud.sources.grid = &grid;
    hud.sources.corvane = beacon.health;
    hud.sources.bank = &bank;
    hud.sources.placer = &placer;
    hud.sources.waves = &waves;
    hud.sources.relics = &relics;
    WireHud(hud, session, beacon, survivors, upgrades);
    auto& widgets = hud.Owner().AddComponent<RunHudWidgets>();
    widgets.placer = &placer;
    widgets.bank = &bank;
    widgets.cycle = &cycle;
    widgets.survivors = &survivors;
    widgets.chest = &chest;
    widgets.upgrades = &upgrades;
    widgets.relics = &relics;
    widgets.beacon = &beacon;
    widgets.session = &session;
    widgets.grid = &grid;
    widgets.waves = &waves;
    widgets.buttons.checkpointDescription = [] { return RunCheckpoint::Description(RunCheckpoint::Available()); };
    // A fight in progress is not a safe moment: the last checkpoint then stands, and it is the one returned to.
    // A write that fails at a safe moment keeps the run here: the last checkpoint would lose what came since.
    widgets.buttons.saveForHarbor = [] {
        RunCheckpoint::LastError.reset();
        if (!RunCheckpoint::TrySave() && RunCheckpoint::LastError) return RunButtons::HarborSave::WriteFailed;
        return RunCheckpoint::Available() ? RunButtons::HarborSave::Kept : RunButtons::HarborSave::NotYet;
    };
    widgets.buttons.suspend = [] { RunCheckpoint::Leave(); };
    widgets.Attach(hud);
}
