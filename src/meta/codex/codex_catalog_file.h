#pragma once

#include <string>
#include <vector>

/// The codex's data file as written: which definitions the encyclopedia shows, by id, in list order.
struct CodexCatalogFile {
    std::vector<std::string> enemies;
    /// Towers and other run buildings together; the codex sorts them onto their tabs.
    std::vector<std::string> buildings;
    std::vector<std::string> relics;
    /// Whether the harbor's buildings, goods and research get pages.
    bool harbor = true;

    template <typename Fields>
    void Describe(Fields& f) {
        f("enemies", enemies);
        f("buildings", buildings);
        f("relics", relics);
        f("harbor", harbor);
    }
};
