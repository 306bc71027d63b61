#pragma once

#include <string>

/// One research entry of the catalogue.
struct HarborTechDef {
    std::string id;
    std::string name;
    std::string desc;
    /// Tech points it takes.
    int cost = 0;
    /// A tech that must be researched first; empty for none.
    std::string prereq;
    /// First chapter in which the tech panel lists it.
    int chapter = 1;
    /// Display group: 生产, 物流, 贸易, 军械 or 探险.
    std::string branch;
    /// The run tower it unlocks; empty for none.
    std::string unlockTower;
    /// The tower also needs its blueprint.
    bool towerNeedsBlueprint = false;

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "harbor_techs");
        f("name", name);
        f("desc", desc);
        f("cost", cost);
        f.Ref("prereq", prereq, "harbor_techs");
        f("chapter", chapter);
        f("branch", branch);
        f("unlockTower", unlockTower);
        f("towerNeedsBlueprint", towerNeedsBlueprint);
    }
};
