#pragma once

#include "harbor/catalog/good_amount.h"
#include "harbor/catalog/harbor_category.h"
#include "harbor/catalog/harbor_deposit.h"
#include "harbor/catalog/harbor_need.h"
#include "harbor/catalog/harbor_shape.h"

#include <string>
#include <vector>

/// One kind of harbor building, as the catalogue describes it.
struct HarborBuildingDef {
    static constexpr int DefaultWorkers = 2;

    std::string id;
    std::string name;
    std::string desc;
    HarborCategory category = HarborCategory::Housing;
    HarborShape shape = HarborShape::House;
    /// A run building whose model this kind borrows; empty for the code-built shape.
    std::string borrowVisual;
    std::vector<GoodAmount> cost;
    int gold = 0;
    /// Research needed first; empty for none.
    std::string tech;
    /// Also needs its own blueprint.
    bool blueprint = false;
    /// First story chapter in which the build bar shows it.
    int chapter = 1;
    HarborNeed need = HarborNeed::None;
    HarborDeposit deposit = HarborDeposit::None;
    /// Without this the output, amount, inputs and interval mean nothing.
    bool produces = false;
    HarborGood output = HarborGood::Wood;
    int outputAmount = 1;
    std::vector<GoodAmount> inputs;
    float interval = 10;
    int workers = DefaultWorkers;
    int housing = 0;
    int carriers = 0;
    bool foodConsumer = false;
    /// Dock, records house and shipyard: never built, never demolished, always connected and working.
    bool fixedBuilding = false;

    /// Whether one of the inputs is that good.
    bool Uses(HarborGood good) const {
        for (const GoodAmount& input : inputs)
            if (input.good == good) return true;
        return false;
    }

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "harbor_buildings");
        f("name", name);
        f("desc", desc);
        f("category", category);
        f("shape", shape);
        f("borrowVisual", borrowVisual);
        f("cost", cost);
        f("gold", gold);
        f.Ref("tech", tech, "harbor_techs");
        f("blueprint", blueprint);
        f("chapter", chapter);
        f("need", need);
        f("deposit", deposit);
        f("produces", produces);
        f("output", output);
        f("outputAmount", outputAmount);
        f("inputs", inputs);
        f("interval", interval);
        f("workers", workers);
        f("housing", housing);
        f("carriers", carriers);
        f("foodConsumer", foodConsumer);
        f("fixedBuilding", fixedBuilding);
    }
};
