#pragma once

#include <memory>
#include <string>
#include <vector>

struct BuildingCatalog;
struct CodexCatalog;
struct DefenceCatalogs;
struct HarborCatalog;
struct MetaCatalog;
struct SurvivorCatalog;

/// Every definition the game plays with, read from data/ once at start so that one start reports every
/// fault of every file. The codex's catalogue is registered with Resources, where the encyclopedia looks
/// for it. Read-only once loaded; the scenes hand the catalogues to their components.
class GameData {
public:
    /// Reads all of it the first time; the data is kept only when there is no fault. Each fault is returned
    /// as a line naming its file, JSON path and reason (the same lines on every later call); empty when
    /// everything is ready.
    static std::string Problems();
    /// Starts reading on a worker what the first Problems then takes, waiting only for the rest. Reading
    /// touches nothing but the files and its own records, so the main thread may meanwhile open the window.
    static void ReadAhead();
    static bool Loaded();

    /// The loaded catalogues, loading first when nothing is loaded yet. With faults in the data these throw
    /// std::runtime_error naming them: the game never starts then (Game::Start refuses), so only a test that
    /// skips the start can meet it.
    static const BuildingCatalog& Buildings();
    static const SurvivorCatalog& Survivors();
    static const DefenceCatalogs& Defence();
    static std::shared_ptr<const HarborCatalog> Harbor();
    static const MetaCatalog& Meta();
};
