#pragma once

#include <memory>
#include <string>
#include <vector>

struct BuildingCatalog;
struct CodexCatalog;
struct DefenceCatalogs;
struct HarborCatalog;
struct SurvivorCatalog;

/// Every definition the game plays with, read from data/ once at start so that one start reports every
/// fault of every file. The codex's catalogue is registered with Resources, where the encyclopedia looks
/// for it. Read-only once loaded; the scenes hand the catalogues to their components.
class GameData {
public:
    /// Reads all of it. Each fault is logged with its file, JSON path and reason; then the game exits with
    /// status 1 rather than play with half its data.
    static void Load();
    /// As Load, but the faults are returned for the caller (tests) and the data is kept only when there are
    /// none; true when everything loaded.
    static bool TryLoad(std::vector<std::string>* faults = nullptr);
    static bool Loaded();

    /// The loaded catalogues; loading first when nothing is loaded yet.
    static const BuildingCatalog& Buildings();
    static const SurvivorCatalog& Survivors();
    static const DefenceCatalogs& Defence();
    static std::shared_ptr<const HarborCatalog> Harbor();
};
