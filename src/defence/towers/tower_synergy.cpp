/*
 * Works out what a tower or house gains from its tile and the sites around it. For and
 * HousingBonus take the receiver's side: they stop early when the rules are off, then count what
 * Neighbors returns. GivesTo takes the giver's side and turns the same constants into a hint,
 * without asking the switch. A change to a bonus therefore usually touches both sides.
 */
#include "defence/towers/tower_synergy.h"

#include "defence/towers/number_text.h"
#include "engine/storage/preferences.h"
#include "island/terrain/island_tile.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

/// A tile this little below the plateau still counts as up on it.
constexpr float HighGroundTolerance = 0.05f;
constexpr float HighGroundRange = 0.2f;
// Bonuses named Each are per neighbour and Max caps their sum, so crossbows stop adding at the
// third and bells at the second.
constexpr float CrossbowSpeedEach = 0.1f;
constexpr float CrossbowSpeedMax = 0.3f;
constexpr float BellSpeedEach = 0.15f;
constexpr float BellSpeedMax = 0.3f;
constexpr float WindRangeEach = 0.12f;
constexpr float WindRangeMax = 0.24f;
constexpr float WindSpeedMax = 0.3f;
constexpr float FlareDamage = 0.25f;
constexpr float BrazierBurnDps = 4;
// Only the hint text reads this; HousingBonus counts one bed per house by itself, so the two must
// change together.
constexpr int HousingEach = 1;

}  // namespace

// The key switches the rules off, hence the inverted test: a missing key reads as 0 and leaves
// them on.
void TowerSynergy::ReadSwitch() {
    rulesOn = Preferences::GetInt(SwitchKey, 0) == 0;
}

// With the plateau at 1.0, a land top of 0.96 passes and one of 0.94 does not. Water fails at any
// height.
bool TowerSynergy::IsHighGround(const IslandTile* tile, float centerHeight) {
    return tile != nullptr && tile->terrain != TerrainType::Water &&
           tile->topHeight >= centerHeight - HighGroundTolerance;
}

// The result points into the caller's list, so it is valid only while that vector is left
// unchanged.
std::vector<const SynergySite*> TowerSynergy::Neighbors(HexCoord at, const std::vector<SynergySite>& sites,
                                                        const void* self) {
    std::vector<const SynergySite*> found;
    for (const SynergySite& site : sites) {
        // A null self leaves nobody out, which suits a building that is not in the list yet.
        if (!site.alive || (self != nullptr && site.building == self)) continue;
        // Exactly one step: a site on the coordinate itself has distance 0 and is skipped too.
        if (HexCoord::Distance(site.at, at) == 1) found.push_back(&site);
    }
    return found;
}

TowerBonus TowerSynergy::For(TowerType kind, HexCoord at, const IslandTile* tile, float centerHeight,
                             const std::vector<SynergySite>& sites, const void* self) {
    TowerBonus bonus;
    if (kind == TowerType::None || !rulesOn) return bonus;
    if (IsHighGround(tile, centerHeight)) {
        bonus.range += HighGroundRange;
        bonus.highGround = true;
        bonus.labels.push_back("高台 射程+" + NumberText::Percent(HighGroundRange));
    }

    int crossbows = 0;
    int bells = 0;
    int windmills = 0;
    float windSpeed = 0;
    bool brazier = false;
    bool flare = false;
    for (const SynergySite* site : Neighbors(at, sites, self)) {
        if (site->tower == TowerType::Single) ++crossbows;
        if (site->tower == TowerType::Slow) ++bells;
        if (site->tower == TowerType::Windmill) {
            ++windmills;
            // Windmills bring their own speed value, so it is summed here instead of multiplied by
            // a count.
            windSpeed += site->supportSpeed;
        }
        // Braziers and flares count by presence only; a second one adds nothing.
        brazier = brazier || site->tower == TowerType::Burn;
        flare = flare || site->tower == TowerType::Flare;
    }

    if (kind == TowerType::Single && crossbows > 0) {
        const float speed = std::min(CrossbowSpeedEach * static_cast<float>(crossbows), CrossbowSpeedMax);
        bonus.speed += speed;
        bonus.labels.push_back("弩阵 攻速+" + NumberText::Percent(speed));
    }
    // A bell or a windmill does not help its own kind.
    if (kind != TowerType::Slow && bells > 0) {
        const float speed = std::min(BellSpeedEach * static_cast<float>(bells), BellSpeedMax);
        bonus.speed += speed;
        bonus.labels.push_back("钟声 攻速+" + NumberText::Percent(speed));
    }
    if (kind != TowerType::Windmill && windmills > 0) {
        const float range = std::min(WindRangeEach * static_cast<float>(windmills), WindRangeMax);
        const float speed = std::min(windSpeed, WindSpeedMax);
        bonus.range += range;
        bonus.speed += speed;
        bonus.labels.push_back("顺风 射程+" + NumberText::Percent(range) + " 攻速+" + NumberText::Percent(speed));
    }
    if ((kind == TowerType::Lens || kind == TowerType::Single) && flare) {
        bonus.damage += FlareDamage;
        bonus.labels.push_back("照明 伤害+" + NumberText::Percent(FlareDamage));
    }
    if ((kind == TowerType::Harpoon || kind == TowerType::Catapult) && brazier) {
        bonus.burnDps = BrazierBurnDps;
        bonus.labels.push_back("火光 命中点燃");
    }
    return bonus;
}

// Three neighbouring houses give 2 beds, because the count is cut at MaxHousingBonus.
int TowerSynergy::HousingBonus(int housing, HexCoord at, const std::vector<SynergySite>& sites, const void* self) {
    if (housing <= 0 || !rulesOn) return 0;
    int houses = 0;
    for (const SynergySite* site : Neighbors(at, sites, self))
        if (site->housing > 0) ++houses;
    return std::min(houses, MaxHousingBonus);
}

// One pass counts neighbouring houses, towers and favoured towers; the kind then decides which
// count the hint shows.
std::optional<std::string> TowerSynergy::GivesTo(TowerType kind, int housing, float supportSpeed, HexCoord at,
                                                 const std::vector<SynergySite>& sites) {
    int houses = 0;
    int towers = 0;
    int favoured = 0;
    for (const SynergySite* site : Neighbors(at, sites, nullptr)) {
        if (site->housing > 0) ++houses;
        if (site->tower != TowerType::None) ++towers;
        // These pairs repeat the kind tests in For, seen from the giver: flare to crossbow or
        // lens, brazier to harpoon or catapult, crossbow to crossbow.
        const bool favours =
            (kind == TowerType::Flare && (site->tower == TowerType::Single || site->tower == TowerType::Lens)) ||
            (kind == TowerType::Burn && (site->tower == TowerType::Harpoon || site->tower == TowerType::Catapult)) ||
            (kind == TowerType::Single && site->tower == TowerType::Single);
        if (favours) ++favoured;
    }
    // The numbers shown are what each neighbour gets, not the capped totals.
    if (kind == TowerType::Single) {
        if (favoured > 0)
            return fmt::format("旁边 {} 座弩塔 攻速+{}", favoured, NumberText::Percent(CrossbowSpeedEach));
    } else if (kind == TowerType::Burn) {
        if (favoured > 0) return fmt::format("旁边 {} 座重炮 命中点燃", favoured);
    } else if (kind == TowerType::Slow) {
        if (towers > 0) return fmt::format("旁边 {} 座塔 攻速+{}", towers, NumberText::Percent(BellSpeedEach));
    } else if (kind == TowerType::Windmill) {
        if (towers > 0)
            return fmt::format("旁边 {} 座塔 射程+{}、攻速+{}", towers, NumberText::Percent(WindRangeEach),
                               NumberText::Percent(supportSpeed));
    } else if (kind == TowerType::Flare) {
        if (favoured > 0)
            return fmt::format("旁边 {} 座弩塔 / 透镜塔 伤害+{}", favoured, NumberText::Percent(FlareDamage));
    } else if (housing > 0 && houses > 0) {
        // Reached only by kinds without a branch above, so a tower kind listed there never shows
        // the housing hint.
        return fmt::format("旁边 {} 座住屋 住房+{}", houses, HousingEach);
    }
    return std::nullopt;
}
