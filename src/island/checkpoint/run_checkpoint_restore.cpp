/*
 * Copies the running game into a RunSave and puts such a record back into a running game. Capture
 * only reads the session, clock, waves, beacon, buildings and relics, while Restore writes to
 * those same objects. Restore's order matters: relics, buildings and survivors come first, then
 * the stocks, the beacon, the counters, the clock and the waves, so saved values stand over side
 * effects of the earlier steps. The random state goes in after them, so draws made while
 * rebuilding cannot shift the saved sequence. Problems surface as std::invalid_argument, and
 * nothing here rolls back steps already taken.
 */
#include "defence/beacon/corvane_tower.h"
#include "defence/relics/relic_catalog.h"
#include "defence/relics/relic_definition.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/loot.h"
#include "defence/towers/perk_catalog.h"
#include "defence/waves/wave_director.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/checkpoint/run_save_limits.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor_catalog.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/music.h"
#include "presentation/models/building_animator.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

constexpr float FullTurn = 360;
// The turn is kept to a hundredth of a degree, so saving a restored run again writes the turn it read.
constexpr float YawSteps = 100;
constexpr float RestoredShoutSize = 1.5f;
// Restored survivors stand beside the beacon, along world x.
constexpr Vec3 ResidentOffset{1, 0, 0};

// Turns a null pointer into an exception carrying the given text, so callers can go on with a
// reference.
template <class T>
T& Need(T* part, const char* missing) {
    if (part == nullptr) throw std::invalid_argument(missing);
    return *part;
}

float Yaw(const SceneObject& object) {
    // fmod keeps the sign of its input, so a turn of -90 stays -90 here and the next line lifts it
    // to 270.
    float yaw = std::fmod(object.LocalEuler().y, FullTurn);
    if (yaw < 0) yaw += FullTurn;
    // Rounding can climb back to a full turn: 359.997 becomes 360, which the return folds to 0, so
    // the result stays from 0 up to but not including 360.
    yaw = std::round(yaw * YawSteps) / YawSteps;
    return yaw >= FullTurn ? 0.0f : yaw;
}

}  // namespace

RunSave RunCheckpoint::Capture() const {
    const GameSession& session = Need(GameSession::Current(), "没有局内根节点");
    const HexGrid& grid = Need(HexGrid::Current(), "没有岛屿");
    const DayNightCycle& clock = Need(session.cycle.Get(), "没有昼夜时钟");

    RunSave save;
    save.id = RunId;
    save.seed = grid.Seed();
    save.day = clock.Day();
    save.phase = static_cast<int>(clock.Phase());
    save.remaining = clock.TimeRemaining();
    // The round starts at 1 and is never saved lower, even when the wave rounds report 0.
    save.round = 1;
    if (const WaveDirector* waves = World::FindFirst<WaveDirector>())
        if (const WaveRounds* rounds = waves->Rounds()) save.round = std::max(1, rounds->EndlessRound());
    save.endless = session.Endless();
    save.target = session.victoryNights;
    save.kills = session.Kills();
    save.builds = session.Builds();
    save.memories = session.BonusMemories();
    save.nights = session.NightsSurvived();
    // A missing link and a link that knows no arrival day both end as -1, the lowest value the
    // limits accept.
    const std::optional<int> arrival = links.lastArrivalDay ? links.lastArrivalDay() : std::nullopt;
    save.arrivalDay = arrival.value_or(-1);
    if (const DawnChest* chest = World::FindFirst<DawnChest>()) save.chestPity = chest->Pity();
    if (links.tutorialStep) save.tutorialStep = links.tutorialStep();
    save.randomState = RunSave::RandomStateText(Random::GetState());

    if (const Health* beacon = session.corvane.Get()) {
        save.hp = beacon->Current();
        save.maxHp = beacon->maxHealth;
    }
    // Level 0, the field's own default, would be refused by the limits, so a run without a tower
    // object records 1.
    save.corvaneLevel = 1;
    if (const CorvaneTower* tower = CorvaneTower::Current()) {
        save.baseHp = tower->BaseMaxHealth();
        save.corvaneLevel = tower->Level();
        // The tower reports charge, the record keeps what is still to run: a charge of 0.75 is
        // saved as 0.25.
        save.flash = 1 - tower->FlashCharge();
    }
    const std::array<int, 4> pity = Loot::CapturePity();
    save.lootPity.assign(pity.begin(), pity.end());

    const ExpeditionBridge::Context context = ExpeditionBridge::CurrentContext();
    save.fromHarbor = context.fromHarbor;
    save.destination = context.destination;
    save.tutorial = context.tutorial;
    save.gunnery = context.gunnery;
    save.craft = context.craft;

    const ResourceBank* bank = session.bank.Get();
    // Each resource type gets an entry, with 0 when there is no bank, because the limits demand
    // the full list in the order of AllResources.
    for (ResourceType type : AllResources) save.resources.emplace_back(type, bank != nullptr ? bank->Get(type) : 0);

    for (const Building* building : Building::Active()) {
        const BuildingDefinition* def = building->Definition();
        const HexTile* tile = building->Tile();
        const Health* health = building->HealthOf();
        // Restoring needs both a definition id and a tile, so a building lacking either is left
        // out, as is a dead one.
        if (def == nullptr || tile == nullptr || building->IsDead()) continue;
        RunBuildingSave entry;
        entry.id = def->id;
        entry.coord = tile->Coord();
        entry.level = building->Level();
        entry.hp = health != nullptr ? health->Current() : 0;
        entry.maxHp = health != nullptr ? health->maxHealth : 0;
        entry.yaw = Yaw(building->Owner());
        entry.production = building->ProductionTimer();
        if (links.towerPerks && def->IsTower())
            for (const PerkPick& pick : links.towerPerks(*building))
                if (pick.def != nullptr) entry.perks.push_back({pick.def->name, pick.tier});
        save.buildings.push_back(std::move(entry));
    }
    if (links.residents) save.residents = links.residents();
    if (const RelicInventory* relics = RelicInventory::Current())
        for (const RelicDefinition* relic : relics->Owned()) save.relics.push_back(relic->id);
    return save;
}

void RunCheckpoint::Restore(const RunSave& data) {
    // Runs before anything is changed, so a record with a value out of range throws while the
    // current run is still untouched.
    if (std::optional<std::string> fault = RunSaveLimits::Fault(data)) throw std::invalid_argument(*fault);
    GameSession& session = Need(GameSession::Current(), "没有局内根节点");

    Loot::ResetRun();
    if (RelicInventory* relics = RelicInventory::Current()) {
        for (const std::string& id : data.relics) {
            // A missing catalogue counts the same as an unknown id: both give null and end the
            // restore.
            const RelicDefinition* relic = relics->catalog != nullptr ? relics->catalog->Find(id) : nullptr;
            if (relic == nullptr) throw std::invalid_argument("遗物不存在：" + id);
            relics->Add(*relic, true);
        }
    }
    // Buildings have to stand before the survivors arrive, since RestoreResidents finds a job
    // through the occupant of its tile. The other way round, employed survivors would come back
    // out of work.
    RestoreBuildings(data);
    RestoreResidents(data);

    // Set after the buildings are placed, so the saved amounts hold whatever placing did to the
    // bank.
    if (ResourceBank* bank = session.bank.Get()) bank->SetAll(data.resources);
    if (CorvaneTower* tower = CorvaneTower::Current()) tower->RestoreRun(data.corvaneLevel, data.flash, data.baseHp);
    // After the beacon's run state, so the saved values win over what its relics would give it.
    if (Health* beacon = session.corvane.Get()) beacon->Restore(data.maxHp, data.hp);
    // Also after placing, so the saved build count replaces anything counted during the restore.
    session.RestoreCounters(data.kills, data.builds, data.memories, data.nights);
    // The limits let only 0 and 1 through, so the cast meets no other number.
    const auto phase = static_cast<DayPhase>(data.phase);
    // The clock and the wave director receive the same day and phase, so they agree on where the
    // run resumes.
    if (DayNightCycle* clock = session.cycle.Get()) clock->RestoreRun(data.day, phase, data.remaining);
    if (WaveDirector* waves = World::FindFirst<WaveDirector>()) waves->RestoreRun(data.round, data.day, phase);
    Loot::RestorePity(data.lootPity);
    if (DawnChest* chest = World::FindFirst<DawnChest>()) chest->SetPity(data.chestPity);
    if (data.tutorial && !data.tutorialStep.empty() && links.resumeTutorial)
        links.resumeTutorial(session.Owner(), data.tutorialStep);
    // The limits have already parsed it.
    if (std::optional<Random::State> state = RunSave::ParseRandomState(data.randomState)) Random::SetState(*state);

    // Endless takes precedence over the phase: an endless run resumed at night plays the endless
    // track.
    if (data.endless)
        Music::Play(MusicTrack::Endless);
    else
        Music::Play(phase == DayPhase::Night ? MusicTrack::Night : MusicTrack::Day);
    Time::SetScale(1);
    GameHUD::Shout("已恢复探险", UiSkin::Good, RestoredShoutSize, Description(data));
}

void RunCheckpoint::RestoreBuildings(const RunSave& data) const {
    // With nothing to place, neither the placer nor the island is required, so their absence does
    // not fail the restore.
    if (data.buildings.empty()) return;
    BuildingPlacer& placer = Need(World::FindFirst<BuildingPlacer>(), "没有建造工具");
    const HexGrid& grid = Need(HexGrid::Current(), "没有岛屿");
    for (const RunBuildingSave& entry : data.buildings) {
        const BuildingDefinition* def = placer.catalog != nullptr ? placer.catalog->Find(entry.id) : nullptr;
        // Null when the island has no tile there. The limits cannot tell, as they only bound q and
        // r.
        HexTile* tile = grid.TryGetTile(entry.coord);
        // The beacon's tile and a tile already built on take no second building.
        if (def == nullptr || tile == nullptr || tile->Occupant() != nullptr || entry.coord == CorvaneTower::Coord())
            throw std::invalid_argument("建筑或地块不存在");

        Building& building = placer.Place(*def, *tile, true);
        building.Owner().SetLocalEuler(Vec3(0, entry.yaw, 0));
        // The level goes in before the health, so the saved hit points stand over any maximum the
        // level sets.
        building.RestoreLevel(entry.level, entry.production);
        if (Health* health = building.HealthOf()) health->Restore(entry.maxHp, entry.hp);
        // The model takes its pose now, turned as saved and standing on its tile: the island lowers it under
        // the sea for the rise only after this, and the animator would otherwise keep the lowered pose.
        if (BuildingAnimator* animator = building.Animator()) animator->TakeBasePose();

        // Perks go back in the order they were taken. The lookup needs the tower kind as well as
        // the name, so def must be the definition this entry was placed from.
        for (const RunPerkSave& saved : entry.perks) {
            const PerkDef* perk = perks != nullptr ? perks->Find(def->tower, saved.name) : nullptr;
            if (perk == nullptr) throw std::invalid_argument("强化不存在：" + saved.name);
            // Capture merely leaves perks out when its link is missing, but a perk already in the
            // record fails the restore rather than vanishing unnoticed.
            if (!links.addPerk) throw std::invalid_argument("防御塔无法接受强化：" + saved.name);
            links.addPerk(building, PerkPick{perk, saved.tier});
        }
    }
}

void RunCheckpoint::RestoreResidents(const RunSave& data) const {
    // Both links are needed. With either one unset, the saved survivors and the arrival day are
    // skipped without an error.
    if (!links.setLastArrivalDay || !links.spawnResident) return;
    links.setLastArrivalDay(data.arrivalDay);
    const HexGrid* grid = HexGrid::Current();
    const CorvaneTower* tower = CorvaneTower::Current();
    // With the tower at (10, 0, 4) survivors land at (11, 0, 4); without a tower they land at (1,
    // 0, 0).
    const Vec3 landing = (tower != nullptr ? tower->Owner().Position() : Vec3(0)) + ResidentOffset;
    for (const RunResidentSave& resident : data.residents) {
        std::vector<TraitDefinition> traits;
        for (const std::string& id : resident.traits) {
            // Unlike a lost job, an unknown trait ends the restore, and survivors spawned earlier
            // in the loop remain.
            const TraitDefinition* trait = survivors != nullptr ? survivors->FindTrait(id) : nullptr;
            if (trait == nullptr) throw std::invalid_argument("居民词条不存在");
            traits.push_back(*trait);
        }
        // A job whose building is gone leaves the survivor out of work rather than failing the restore.
        Building* job = nullptr;
        // The employed flag decides, not the coordinate: (0, 0) means no job in the record but is
        // also the beacon's own tile. An empty tile, or an occupant that is not a Building, leaves
        // job null through the cast.
        if (resident.employed && grid != nullptr)
            if (const HexTile* tile = grid->TryGetTile(resident.job)) job = dynamic_cast<Building*>(tile->Occupant());
        // job can be null here while resident.employed is still true.
        links.spawnResident(resident, std::move(traits), landing, job);
    }
}
