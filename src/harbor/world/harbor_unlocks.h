#pragma once

#include "harbor/catalog/harbor_good.h"

#include <optional>
#include <string>
#include <string_view>

struct HarborBuildingDef;
struct HarborCatalog;
struct HarborSave;

/// Which building kinds the player may see, build and pay for, from the save and the catalogue alone.
class HarborUnlocks {
public:
    HarborUnlocks(const HarborSave& s, const HarborCatalog& c) : save(s), catalog(c) {}

    /// True for an empty id; else whether it was researched.
    bool HasTech(std::string_view id) const;
    bool HasBlueprint(std::string_view id) const;
    /// Shown on the build bar: not fixed and its chapter reached.
    bool Visible(const HarborBuildingDef& def) const;
    /// Why the kind cannot be built yet, for the player; nothing when it can.
    std::optional<std::string> LockReason(const HarborBuildingDef& def) const;
    /// Some unlocked kind of the catalogue makes the good.
    bool CanProduce(HarborGood good) const;
    /// The dock holds the whole price and the gold is there.
    bool CanAfford(const HarborBuildingDef& def) const;
    /// The price as "木20 石5 金30", or "免费".
    static std::string CostText(const HarborBuildingDef& def);

private:
    const HarborSave& save;
    const HarborCatalog& catalog;
};
