#pragma once

#include <string>
#include <vector>

struct BuildingCatalog;
struct DefenceCatalogs;
struct DataError;

/// The run's definitions: the building catalogue of data/run and the night's catalogues of data/defence,
/// read once for the whole process. The game reads them at start and refuses to start on any fault; a run
/// scene built without them (a test that skips the start) offers nothing to build and plans no monsters.
class RunContent {
public:
    /// Reads both folders the first time and returns every fault found then; later calls return the same.
    static const std::vector<DataError>& Load();
    /// The faults as the lines the game prints, one per fault; empty when everything is ready.
    static std::string Problems();
    /// The catalogues once loaded without faults; null otherwise.
    static const BuildingCatalog* Buildings();
    static const DefenceCatalogs* Defence();
};
