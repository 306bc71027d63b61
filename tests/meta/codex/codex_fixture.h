/*
 * Loads the game's real definitions for tests and gives codex tests a fixture that resets the
 * shared codex state around them. RealCodexData fills its catalogues in its constructor, the codex
 * one last because it is read against the other three. CodexTest makes its own save the live one
 * for TowerUnlocks during a test, and its static helpers pick entries and titles out of a list the
 * test passes in.
 */
#pragma once

#include "defence/defence_catalogs.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/save/harbor_save.h"
#include "harbor/save/tower_unlocks.h"
#include "island/buildings/building_catalog.h"
#include "meta/codex/codex.h"
#include "meta/codex/codex_catalog.h"
#include "meta/codex/codex_entry.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline std::filesystem::path GameDataFolder() {
    return SourceTree() / "data";
}

/// The game's own definitions, loaded strictly, with the codex catalogue read from data/codex over them.
struct RealCodexData {
    BuildingCatalog buildings;
    DefenceCatalogs defence;
    HarborCatalog harbor;
    CodexCatalog codex;

    RealCodexData() {
        // Only the first error is reported. The throw leaves the constructor, so no test gets hold
        // of a half-loaded object.
        auto fail = [](const std::vector<DataError>& errors) {
            if (!errors.empty()) throw std::runtime_error(errors.front().ToString());
        };
        fail(BuildingCatalog::Load(GameDataFolder() / "run", buildings));
        fail(DefenceCatalogs::Load(GameDataFolder() / "defence", defence));
        fail(HarborCatalog::Load(GameDataFolder() / "harbor", harbor));
        fail(CodexCatalog::Read(GameDataFolder() / "codex", defence.monsters, buildings, defence.relics, &harbor,
                                codex));
    }

    // The id must be in the loaded data, since the result of Find is dereferenced directly.
    const EnemyDefinition& Monster(std::string_view id) const { return *defence.monsters.Find(id); }
    const BuildingDefinition& Building(std::string_view id) const { return *buildings.Find(id); }
};

/// Every test starts from a dropped cache and a harbor that has unlocked nothing but what it names.
class CodexTest : public ::testing::Test {
protected:
    void SetUp() override {
        Codex::Invalidate();
        TowerUnlocks::SetLive(&save);
    }
    void TearDown() override {
        // TowerUnlocks was given a pointer to this fixture's own member, so it has to be withdrawn
        // before the fixture is destroyed.
        TowerUnlocks::SetLive(nullptr);
        Codex::Invalidate();
        CodexCatalog::Forget();
    }

    // Gives the first entry with that title, or null. The pointer reaches into the vector, so it
    // holds only while entries lives unchanged.
    static const CodexEntry* Find(const std::vector<CodexEntry>& entries, std::string_view title) {
        auto found = std::ranges::find(entries, title, &CodexEntry::title);
        return found == entries.end() ? nullptr : &*found;
    }
    static std::vector<std::string> Titles(const std::vector<CodexEntry>& entries, std::string_view tab) {
        std::vector<std::string> titles;
        for (const CodexEntry& entry : entries)
            if (entry.tab == tab) titles.push_back(entry.title);
        return titles;
    }
    static bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

    HarborSave save;
};
