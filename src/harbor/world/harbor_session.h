#pragma once

#include "harbor/economy/harbor_economy.h"
#include "harbor/economy/ship_state.h"
#include "harbor/logistics/harbor_logistics.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_build_rules.h"
#include "harbor/world/harbor_island.h"
#include "harbor/world/harbor_layout.h"
#include "harbor/world/harbor_rules.h"

#include <filesystem>
#include <functional>
#include <optional>

class IslandMap;
struct HarborCatalog;

/// A running harbor without its scene: the save, the island's deposits and presets, the placed buildings
/// and roads, the rules and the build rules. The harbor root holds one and shows it; tests drive it on a
/// hand-made island. Start-up never fails: a missing or unusable save gives a fresh harbor, and stored
/// buildings that cannot stand are dropped.
class HarborSession {
    // Declared first: the save is loaded from them before the rules are built on it.
    const HarborCatalog& catalog;
    std::filesystem::path savePath;

public:
    static constexpr float AutosaveSeconds = 15;

    /// Loads and repairs the save at once, so the rules are built on the harbor that was kept. The map and the
    /// catalogue must outlive the session. While it lives, the tower unlocks read its save.
    HarborSession(const IslandMap& map, const HarborCatalog& catalog, std::filesystem::path savePath);
    ~HarborSession();
    HarborSession(const HarborSession&) = delete;
    HarborSession& operator=(const HarborSession&) = delete;

    /// Places the deposits, sets a new harbor up or puts back its lost fixed buildings and a strayed
    /// shipyard, and rebuilds the buildings and roads.
    HarborLayout::Rebuilt Start();

    /// Told just before a demolished building is destroyed, once its porters have let go of it, so that the
    /// scene can take its model down.
    std::function<void(HarborBuildingState&)> onRemoving;

    /// One frame: the network when it changed (the porters re-sync to it and re-plan their walks),
    /// production, the porters, then the cycle, the ship, quests and story on scaled time; the autosave on
    /// unscaled time, and a write the rules asked for. Returns what the ship should do.
    HarborEconomy::ShipOrders Frame(float dt, float unscaledDt, std::optional<ShipState> ship, bool tradeOpen);
    /// Takes the live world into the save and writes it; false (logged) when the write failed or a wipe is
    /// running. Never throws.
    bool Write();

    const std::filesystem::path& SavePath() const { return savePath; }
    HexCoord DockCoord() const { return dockCoord; }
    HexCoord RecordsCoord() const { return recordsCoord; }
    HexCoord ShipyardCoord() const { return shipyardCoord; }

    HarborSave save;
    HarborIsland island;
    HarborLayout layout;
    HarborRules rules;
    HarborBuildRules build;
    HarborLogistics logistics;

private:
    static HarborSave LoadRepaired(const std::filesystem::path& path, const HarborCatalog& catalog);

    HexCoord dockCoord{0, 0};
    HexCoord recordsCoord{0, 0};
    HexCoord shipyardCoord{0, 0};
    float saveTimer = 0;
};
