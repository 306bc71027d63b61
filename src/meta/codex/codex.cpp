/*
 * Assembles the in-game encyclopedia as one flat list of pages and caches it. The first call of
 * All loads the catalogue and runs Build, which turns game definitions into formatted text and
 * then appends the fixed pages on mechanics and questions; In filters the same list by tab. Texts,
 * colours and lock states are fixed when the list is built, so a later change to any of them shows
 * only after Invalidate and a rebuild.
 */
#include "meta/codex/codex.h"

#include "defence/monsters/enemy_definition.h"
#include "defence/relics/relic_definition.h"
#include "engine/gui/utf8_text.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_defaults.h"
#include "harbor/save/tower_unlocks.h"
#include "island/buildings/building_definition.h"
#include "island/run/resource_info.h"
#include "meta/codex/codex_catalog.h"
#include "meta/codex/codex_format.h"
#include "meta/codex/codex_harbor_pages.h"
#include "meta/codex/codex_tabs.h"
#include "meta/codex/codex_text.h"
#include "ui/state/game_hud.h"

#include <fmt/core.h>

#include <algorithm>

using CodexFormat::Decimals;
using CodexFormat::Percent;
using CodexFormat::Whole;

namespace {

// What the tower page quotes of the build and upgrade prices. The tower price growth and the upgrade factors
// belong to the build rules, which print them the same way on the mechanics pages.
constexpr float TowerPriceGrowth = 0.25f;
// The first upgrade is quoted as price times 2.5 and each later one as double the last: a price of
// 20 gives 50, then 100, then 200. These values only feed the text, so they must be kept equal to
// the real rules by hand.
constexpr float TowerUpgradeFirst = 2.5f;
constexpr float TowerUpgradeGrowth = 2;

constexpr Color TowerColor{0.79f, 0.45f, 0.29f, 1};
constexpr Color BeaconColor{1, 0.82f, 0.4f, 1};
constexpr Color PlainBuildingColor{0.49f, 0.54f, 0.63f, 1};
constexpr Color LegendaryColor{1, 0.75f, 0.3f, 1};
constexpr Color RareColor{0.55f, 0.7f, 1, 1};
constexpr Color CommonColor{0.75f, 0.75f, 0.72f, 1};

constexpr std::string_view Dash = "—";

// Used for the glyph on a page. Going by characters matters because a Chinese character takes
// three bytes in UTF-8, and cutting by bytes would split it.
std::string FirstCharacter(std::string_view text) {
    return Utf8::Left(text, 1);
}

std::string OrDash(std::string_view text) {
    return text.empty() ? std::string(Dash) : std::string(text);
}

// Breaks go only between lines, so an empty entry in a page's list becomes a blank line: "a", "",
// "b" gives "a\n\nb".
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string_view RarityName(RelicRarity rarity) {
    switch (rarity) {
    case RelicRarity::Legendary: return "传说";
    case RelicRarity::Rare: return "稀有";
    default: return "普通";
    }
}

Color RarityColor(RelicRarity rarity) {
    switch (rarity) {
    case RelicRarity::Legendary: return LegendaryColor;
    case RelicRarity::Rare: return RareColor;
    default: return CommonColor;
    }
}

// Drops empty places in a catalogue list and keeps the order of the rest. Build dereferences the
// results without checking them again.
template <typename T>
std::vector<const T*> NonNull(const std::vector<const T*>& list) {
    std::vector<const T*> out;
    for (const T* item : list)
        if (item) out.push_back(item);
    return out;
}

}  // namespace

const std::vector<CodexEntry>& Codex::All() {
    // The loaded catalogue is needed only during this call, since building is finished before the
    // temporary goes away. A null result still gives the mechanics and question pages.
    if (!built) return All(CodexCatalog::Load().get());
    return cache;
}

const std::vector<CodexEntry>& Codex::All(const CodexCatalog* catalog) {
    // The catalogue counts only when nothing is built yet; afterwards the cached list is returned
    // whichever one is passed.
    if (!built) {
        cache.clear();
        Build(catalog, cache);
        built = true;
    }
    return cache;
}

// Destroys the cached entries, so pointers obtained from In and references to single entries must
// not be used after this.
void Codex::Invalidate() {
    built = false;
    cache.clear();
}

std::vector<const CodexEntry*> Codex::In(std::string_view tab) {
    std::vector<const CodexEntry*> out;
    // The pointers lead into the cache rather than to copies, and keep the order in which Build
    // added the pages.
    for (const CodexEntry& entry : All())
        if (entry.tab == tab) out.push_back(&entry);
    return out;
}

void Codex::Build(const CodexCatalog* catalog, std::vector<CodexEntry>& out) {
    if (catalog) {
        std::vector<const EnemyDefinition*> enemies = NonNull(catalog->enemies);
        // Sorted by first night of appearance; the stable sort keeps the catalogue's order among
        // enemies that share a night.
        std::ranges::stable_sort(enemies, {}, &EnemyDefinition::unlockNight);
        for (const EnemyDefinition* enemy : enemies) out.push_back(Enemy(*enemy));

        const std::vector<const BuildingDefinition*> buildings = NonNull(catalog->buildings);
        for (const BuildingDefinition* tower : buildings)
            if (tower->IsTower()) out.push_back(Tower(*tower, catalog->harbor));
        // Placed before the other buildings so that the lighthouse comes first in their tab.
        out.push_back(CorvaneEntry());
        for (const BuildingDefinition* building : buildings)
            if (!building->IsTower()) out.push_back(Building(*building));

        std::vector<const RelicDefinition*> relics = NonNull(catalog->relics);
        // Follows the numeric order of the RelicRarity values, again keeping catalogue order
        // within a rarity.
        std::ranges::stable_sort(relics, {}, &RelicDefinition::rarity);
        for (const RelicDefinition* relic : relics) out.push_back(Relic(*relic));

        if (catalog->harbor) AddHarbor(*catalog->harbor, out);
    }
    for (CodexEntry& page : CodexText::Mechanics()) out.push_back(std::move(page));
    for (CodexEntry& page : CodexText::Questions()) out.push_back(std::move(page));
}

std::string Codex::H(std::string_view text) {
    return CodexFormat::H(text);
}

std::string Codex::M(std::string_view text) {
    return CodexFormat::M(text);
}

std::string Codex::TargetName(EnemyTargeting targeting) {
    switch (targeting) {
    case EnemyTargeting::LightSource: return "会发光的建筑（火盆塔、灯塔）";
    case EnemyTargeting::NearestBuilding: return "附近 5 米内的建筑，没有就打灯塔";
    default: return "直奔灯塔";
    }
}

std::string Codex::CostText(std::span<const ResourceAmount> cost) {
    std::string out;
    for (const ResourceAmount& amount : cost) {
        // A space goes before every amount but the first; an empty cost gives an empty text.
        if (!out.empty()) out += ' ';
        out += fmt::format("{} {}", ResourceInfo::Name(amount.type), amount.amount);
    }
    return out;
}

// Checks the sources in order: the tower that is there from the start, then the first tech that
// unlocks it, then the blueprint list, and a dash if none applies. Without a harbour catalogue no
// tech can be found, so the answer comes from the other cases alone.
std::string Codex::UnlockText(const BuildingDefinition& tower, const HarborCatalog* harbor) {
    if (tower.id == TowerUnlocks::AlwaysUnlocked) return "一开始就有";
    const HarborTechDef* tech = nullptr;
    if (harbor) {
        for (const HarborTechDef& candidate : harbor->techs) {
            if (candidate.unlockTower == tower.id) {
                tech = &candidate;
                break;
            }
        }
    }
    if (!tech) {
        const bool blueprint =
            std::ranges::find(HarborDefaults::TowerBlueprints, tower.id) != HarborDefaults::TowerBlueprints.end();
        return blueprint ? "只能出海探险带回蓝图（守得越久越容易拿到）" : std::string(Dash);
    }
    std::string text =
        fmt::format("在雾湾港书记屋研究「{}」（{} 科技点，第 {} 章）", tech->name, tech->cost, tech->chapter);
    // Such a tower needs both the research and the blueprint, so the text names both.
    if (tech->towerNeedsBlueprint) text += "，还要出海带回它的蓝图";
    return text;
}

CodexEntry Codex::Enemy(const EnemyDefinition& e) {
    std::vector<std::string> lines{
        H("特色 · " + OrDash(e.traitName)),
        e.traitText,
        "",
        H("怎么对付"),
        e.counterText,
        "",
        H("属性"),
        fmt::format("血量 {}（每过一夜更耐打）　速度 {}　攻击 {} / {} 秒", Whole(e.maxHealth), Decimals(e.moveSpeed, 1),
                    Whole(e.attackDamage), Decimals(e.attackInterval, 1)),
        "目标：" + TargetName(e.targeting),
        fmt::format("第 {} 夜开始出现　威胁 {}　灯油 +{}", e.unlockNight, e.threatCost, e.oilReward),
    };
    // From here on a line is added only when the trait departs from its neutral value, 0 for
    // shares and 1 for factors, so a plain enemy's page stays short.
    if (e.armor > 0)
        lines.push_back(fmt::format("护甲 {}：普通攻击伤害减少，重型攻击（捕鲸叉、投石机）无视", Percent(e.armor)));
    if (e.flies) lines.emplace_back("飞行：不走路线，捕鲸叉和投石机打不到");
    // An enemy that resists in the dark gets both figures on one line; the else branch keeps the
    // light factor from being printed a second time.
    if (e.darkResist > 0) {
        lines.push_back(
            fmt::format("没被照亮时伤害 -{}；被照亮时 ×{}", Percent(e.darkResist), Decimals(e.lightVulnerability, 1)));
    } else if (e.lightVulnerability != 1) {
        lines.push_back(fmt::format("被照亮时受到伤害 ×{}", Decimals(e.lightVulnerability, 1)));
    }
    if (e.reviveHealth > 0) lines.push_back(fmt::format("第一次倒下后以 {} 血量站起来", Percent(e.reviveHealth)));
    if (e.darkSpeed != 1 || e.litSpeed != 1)
        lines.push_back(fmt::format("黑暗中速度 ×{}，被照亮时 ×{}", Decimals(e.darkSpeed, 1), Decimals(e.litSpeed, 1)));
    // shellReduction is the part taken away, while the text quotes what remains: 0.8 is shown as
    // the share 0.2.
    if (e.shellAt > 0)
        lines.push_back(fmt::format("血量低于 {} 时缩壳 {} 秒：普通攻击只剩 {}，不移动", Percent(e.shellAt),
                                    Whole(e.shellDuration), Percent(1 - e.shellReduction)));
    lines.emplace_back("");
    // Fixed text that is the same for every enemy; the elite factor in it is not read from the
    // definition.
    lines.push_back(M("精英：体型更大、金色描边，血量 ×4，优先掉传说宝箱（每夜有上限）。"));
    if (!e.lore.empty()) lines.push_back(M("「" + e.lore + "」"));

    CodexEntry entry;
    entry.tab = CodexTabs::Monsters;
    entry.title = e.displayName;
    entry.subtitle = fmt::format("{} · 第 {} 夜出现", e.traitName, e.unlockNight);
    entry.body = Join(lines);
    entry.keywords = e.id + " 敌人 怪物 " + e.traitName;
    entry.glyph = FirstCharacter(e.displayName);
    entry.color = Color(e.color[0], e.color[1], e.color[2], e.color[3]);
    return entry;
}

CodexEntry Codex::Tower(const BuildingDefinition& b, const HarborCatalog* harbor) {
    // Read once, so the mark in the text, the subtitle and the locked flag agree with each other.
    const bool unlocked = TowerUnlocks::Unlocked(b.id);
    // The night range is the day range times nightRangeFactor: a range of 4 with a factor of 0.5
    // is quoted as 4 and 2.
    std::string damageLine =
        fmt::format("伤害 {} / {} 秒　白天射程 {}　夜晚射程 {}", Decimals(b.damage, 1), Decimals(b.attackInterval, 2),
                    Decimals(b.range, 1), Decimals(b.range * b.nightRangeFactor, 1));
    if (b.minRange > 0) damageLine += fmt::format("　最小射程 {}", Decimals(b.minRange, 1));
    std::string healthLine = fmt::format("耐久 {}", Whole(b.maxHealth));
    if (b.lightRadius > 0) healthLine += fmt::format("　照亮周围 {} 格", b.lightRadius);
    if (b.groundOnly) healthLine += "　打不到飞行的敌人";
    const std::string mark = unlocked ? fmt::format("　<color={}>✓ 已解锁</color>", CodexFormat::GoodHex)
                                      : fmt::format("　<color={}>未解锁</color>", CodexFormat::CoralHex);

    // The order here is the order on the page. A maxCount of 0 or less is printed as no limit, and
    // the lock mark follows the text on how the tower is obtained.
    const std::vector<std::string> lines{
        H("特色 · " + OrDash(b.traitName)),
        b.traitText,
        "",
        H("强项与弱项"),
        b.strengths,
        "",
        H("属性"),
        fmt::format("造价 {}（场上每多一座塔，下一座贵 {}）", CostText(b.cost), Percent(TowerPriceGrowth)),
        b.maxCount <= 0 ? std::string("数量上限：不限")
                        : fmt::format("数量上限：一局最多 {} 座（被摧毁的不算，可以补建）", b.maxCount),
        damageLine,
        healthLine,
        "",
        H("怎么获得"),
        UnlockText(b, harbor) + mark,
        "",
        M(fmt::format("升级很贵：第一次 = 造价 × {}，之后每级再 × {}，外加灯油；每升一级三选一强化（银 / 金 / 彩）。",
                      Decimals(TowerUpgradeFirst, 1), Decimals(TowerUpgradeGrowth, 1))),
        M(b.description),
    };

    CodexEntry entry;
    entry.tab = CodexTabs::Towers;
    entry.title = b.displayName;
    entry.subtitle = b.traitName + " · " + (unlocked ? "已解锁" : "未解锁");
    entry.body = Join(lines);
    entry.keywords = b.id + " 塔 防御 " + b.traitName;
    entry.glyph = FirstCharacter(b.displayName);
    entry.color = TowerColor;
    entry.icon = "build_" + b.id;
    entry.locked = !unlocked;
    return entry;
}

// The lighthouse's page is written by hand, not drawn from a definition. Its charge time, upgrade
// gains and night counts are plain text and have to be edited here when those rules change. Build
// adds it only when there is a catalogue.
CodexEntry Codex::CorvaneEntry() {
    // clang-format off
    const std::vector<std::string> lines{
        H("作用"),
        "灯塔不打怪，只照明：灯光覆盖的地块才能建造、才会生产，站在灯光里的敌人算「被照亮」，防御塔能用白天射程打到它们。",
        "光束会自动扫向离灯塔最近的敌人，扫到的敌人也算被照亮。",
        "",
        H("爆闪"),
        "充能满后（约 18 秒）点左下圆钮或按 F：击退周围的敌人、震晕 1 秒、照亮 4 秒。敌群逼近时会自动放。",
        "",
        H("升级"),
        "点选灯塔 → 升级：灯光半径 +1 格、耐久 +50。花木材、石料和灯油。",
        "",
        M("灯塔耐久归零这一局就结束。从港口出海：第 1 次守 5 夜、第 2–6 次守 10 夜、之后守 15 夜通关。"),
    };
    // clang-format on
    CodexEntry entry;
    entry.tab = CodexTabs::Buildings;
    entry.title = "灯塔";
    entry.subtitle = "大本营 · 被摧毁就输了";
    entry.body = Join(lines);
    entry.keywords = "灯塔 大本营 光束 爆闪 照明 失败";
    entry.glyph = "灯";
    entry.color = BeaconColor;
    return entry;
}

CodexEntry Codex::Building(const BuildingDefinition& b) {
    std::string costLine = fmt::format("造价 {}　耐久 {}", CostText(b.cost), Whole(b.maxHealth));
    // A building without a limit gets no note here, whereas a tower page says so explicitly.
    if (b.maxCount > 0) costLine += fmt::format("　一局最多 {} 座", b.maxCount);
    std::vector<std::string> lines{M(b.description), "", H("属性"), costLine};
    if (b.produces) {
        std::string line =
            fmt::format("每 {} 秒产出 {} {}", Whole(b.interval), b.baseAmount, ResourceInfo::Name(b.output));
        // The neighbour bonus is appended to the production line, so a building that produces
        // nothing never shows one.
        if (b.bonusPerTile > 0)
            line += fmt::format("，周围每有一格{} +{}", GameHUD::TerrainName(b.bonusTerrain), b.bonusPerTile);
        lines.push_back(line);
    }
    if (b.housing > 0) lines.push_back(fmt::format("住房 +{}（能收留更多幸存者）", b.housing));
    std::string terrains;
    for (TerrainType terrain : b.allowedTerrain) {
        // The separator goes in only once a name is present, so a single terrain stands alone.
        if (!terrains.empty()) terrains += " / ";
        terrains += GameHUD::TerrainName(terrain);
    }
    lines.push_back("只能建在：" + terrains + "，而且要在灯光里");
    lines.emplace_back("");
    // The staffing and upgrade figures are fixed text shared by all these pages.
    lines.push_back(M("有幸存者值守 ×1.5（加上词条）；升级产出 +35% / 级。建筑昼夜都生产，只看有没有灯光。"));

    CodexEntry entry;
    entry.tab = CodexTabs::Buildings;
    entry.title = b.displayName;
    // Production takes precedence: a building that both produces and houses is labelled by its
    // output, and one that does neither gets an empty subtitle.
    entry.subtitle = b.produces ? "产出" + std::string(ResourceInfo::Name(b.output)) : b.housing > 0 ? "住房" : "";
    entry.body = Join(lines);
    entry.keywords = b.id + " 建筑 经营 资源";
    entry.glyph = FirstCharacter(b.displayName);
    if (b.produces) {
        // A colour function set through UseResourceColor wins over the default resource colours.
        entry.color = resourceColor ? resourceColor(b.output) : ResourceInfo::ColorOf(b.output);
    } else {
        entry.color = PlainBuildingColor;
    }
    entry.icon = "build_" + b.id;
    return entry;
}

CodexEntry Codex::Relic(const RelicDefinition& r) {
    // The same rarity name goes into the subtitle, body and keywords, so they cannot differ.
    const std::string_view rarity = RarityName(r.rarity);
    CodexEntry entry;
    entry.tab = CodexTabs::Relics;
    entry.title = r.displayName;
    entry.subtitle = std::string(rarity) + (r.stackable ? " · 可叠加" : "");
    entry.body =
        r.description + "\n\n" + M(fmt::format("稀有度：{}。每守住一夜，黎明宝箱三选一；稀有和传说有保底。", rarity));
    entry.keywords = fmt::format("{} 遗物 宝箱 {}", r.id, rarity);
    entry.glyph = FirstCharacter(r.displayName);
    entry.color = RarityColor(r.rarity);
    return entry;
}

void Codex::AddHarbor(const HarborCatalog& harbor, std::vector<CodexEntry>& out) {
    CodexHarborPages::Append(harbor, out);
}

// Set this before the list is first built, or call Invalidate afterwards: entries already cached
// keep the colour they were built with. Passing null returns to the default colours.
void Codex::UseResourceColor(ResourceColorFn colorOf) {
    resourceColor = colorOf;
}
