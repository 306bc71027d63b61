/*
 * Ties the save, island, layout, rules and porters into one harbor that can be started, stepped
 * and written. The constructor loads the save, Start turns it into live buildings and roads, and
 * Frame then advances everything in a fixed order. Write goes the other way, copying the live
 * layout back into the save before it reaches the disk.
 */
#include "harbor/world/harbor_session.h"

#include "harbor/save/harbor_save_file.h"
#include "harbor/save/tower_unlocks.h"

#include <vector>

HarborSession::HarborSession(const IslandMap& map, const HarborCatalog& c, std::filesystem::path path)
    : catalog(c), savePath(std::move(path)), save(LoadRepaired(savePath, c)), island(map), layout(island),
      rules(save, c, layout), build(rules, layout, island), logistics(rules, layout, map) {
    TowerUnlocks::SetLive(&save);
    // The inner onRemoving is the session's own member, read at the time of the call, so the scene
    // may set it after construction.
    build.onRemoving = [this](HarborBuildingState& b) {
        logistics.OnBuildingRemoved(b);
        if (onRemoving) onRemoving(b);
    };
}

HarborSession::~HarborSession() {
    TowerUnlocks::SetLive(nullptr);
}

HarborSave HarborSession::LoadRepaired(const std::filesystem::path& path, const HarborCatalog& catalog) {
    HarborSave loaded = HarborSaveFile::Load(path);
    HarborSaveFile::Repair(loaded, catalog);
    return loaded;
}

HarborLayout::Rebuilt HarborSession::Start() {
    island.GenerateDeposits();
    // Both branches edit only the save, so they must finish before Rebuild reads it into the
    // layout.
    if (save.initialized) {
        const std::vector<HarborStoredBuilding> presets = island.PresetBuildings();
        HarborSaveFile::RepairPresets(save, presets);
        island.MoveShipyardNearDock(save);
    } else {
        island.FirstTimeSetup(save);
    }
    const HarborLayout::Rebuilt rebuilt = layout.Rebuild(save, catalog);
    if (rebuilt.dock) dockCoord = *rebuilt.dock;
    if (rebuilt.records) recordsCoord = *rebuilt.records;
    if (rebuilt.shipyard) shipyardCoord = *rebuilt.shipyard;
    rules.economy.MarkNetworkDirty();
    return rebuilt;
}

HarborEconomy::ShipOrders HarborSession::Frame(float dt, float unscaledDt, std::optional<ShipState> ship,
                                               bool tradeOpen) {
    rules.Produce(dt);
    if (rules.NetworkRecomputed()) {
        // Done before Update, so the porters do not walk this frame on plans from the old network.
        logistics.Sync();
        logistics.OnRoadsChanged();
    }
    logistics.Update(dt);
    const HarborEconomy::ShipOrders orders = rules.Advance(dt, ship, tradeOpen);
    saveTimer += unscaledDt;
    // The limit must be passed, not just met: at 0.5 s a frame, 30 frames give exactly 15 and the
    // 31st asks for the write.
    if (saveTimer > AutosaveSeconds) {
        saveTimer = 0;
        rules.outbox.RequestWrite();
    }
    if (rules.outbox.writeRequested) {
        // One write answers however many requests were made since the last.
        rules.outbox.writeRequested = false;
        Write();
    }
    return orders;
}

bool HarborSession::Write() {
    std::vector<const HarborBuildingState*> buildings(layout.Buildings().begin(), layout.Buildings().end());
    HarborSaveFile::TakeWorld(save, buildings, layout.Roads());
    return HarborSaveFile::Write(savePath, save);
}
