/*
 * Writes the harbor part of the encyclopedia from the catalogue's records and the goods tables.
 * Append puts the goods page first, then the buildings in catalogue order, then one page for each
 * research branch. Each page builder puts its text together with the H and M markup and then fills
 * in a CodexEntry. Building and branch pages both turn research ids into names through TechName.
 * Nothing is kept between calls, so the pages follow whatever catalogue is passed in.
 */
#include "meta/codex/codex_harbor_pages.h"

#include "engine/gui/utf8_text.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "meta/codex/codex_entry.h"
#include "meta/codex/codex_format.h"
#include "meta/codex/codex_tabs.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string_view>

using CodexFormat::H;
using CodexFormat::M;

namespace {

constexpr Color GoodsColor{0.86f, 0.62f, 0.38f, 1};
constexpr Color ResearchColor{0.55f, 0.7f, 1, 1};

// The food words as the pages have always printed them; the figures come from the economy.
constexpr std::array<std::string_view, 4> FoodWords{"鱼", "面包", "奶酪", "蜜糖糕"};

// An id the catalogue does not know gives an empty name instead of a null access, and the page
// then prints empty brackets. The view refers to the catalogue's record, so use it only while the
// catalogue lives.
std::string_view TechName(const HarborCatalog& harbor, std::string_view id) {
    const HarborTechDef* tech = harbor.Tech(id);
    return tech ? std::string_view(tech->name) : std::string_view();
}

CodexEntry GoodsPage(const HarborCatalog& harbor) {
    std::string body = H("货物（基础价，实际价格随行情浮动 0.7–1.5 倍）");
    for (HarborGood good : HarborGoods::All())
        body += fmt::format("\n{}　{} 级　基础价 {} 金", HarborGoods::Name(good), HarborGoods::Tier(good),
                            HarborGoods::BasePrice(good));
    // The markup comes from the catalogue with at most two decimals, so 1.5 prints as "1.5" and
    // not "1.50".
    body += "\n\n" + M(fmt::format("进口价 = 当前价 × {} + 1。食物交税：{}。",
                                   CodexFormat::Decimals(harbor.importMarkup, 2), CodexHarborPages::FoodTaxList()));
    CodexEntry entry;
    entry.tab = CodexTabs::Harbor;
    entry.title = "货物与价格";
    // The count in this text is fixed and does not follow HarborGoods::All.
    entry.subtitle = "24 种货、基础价";
    entry.body = std::move(body);
    entry.keywords = "货物 价格 出口 进口 卖 买";
    entry.glyph = "货";
    entry.icon = "icon_trade";
    entry.color = GoodsColor;
    return entry;
}

// Gives the placement rule as a sentence, or an empty string for a need without one, which
// BuildingPage takes as a sign to add no line. The deposit field is read only for the Deposit
// case.
std::string NeedLine(const HarborBuildingDef& def) {
    switch (def.need) {
    case HarborNeed::Forest: return "要挨着森林";
    case HarborNeed::Rock: return "要挨着山石";
    case HarborNeed::Water: return "要挨着海或湖";
    case HarborNeed::Deposit:
        return "只能建在" + CodexHarborPages::DepositName(def.deposit) + "矿脉上（地上有矿石堆的格子）";
    default: return {};
    }
}

CodexEntry BuildingPage(const HarborCatalog& harbor, const HarborBuildingDef& def) {
    // The lines are joined with line breaks at the end, so an empty string here becomes a blank
    // line on the page.
    std::vector<std::string> lines{M(def.desc), ""};
    if (!def.cost.empty() || def.gold > 0) {
        std::string line = "造价：";
        for (std::size_t i = 0; i < def.cost.size(); ++i) {
            if (i > 0) line += ' ';
            line += fmt::format("{} {}", HarborGoods::Name(def.cost[i].good), def.cost[i].amount);
        }
        if (def.gold >= 1) line += fmt::format(" 金币 {}", def.gold);
        lines.push_back(line + "（从码头仓库扣）");
    }
    // Inputs are joined with " + " and followed by an arrow, as in "2 A + 1 B → 1 C，每 30 秒"; a
    // building that needs no inputs starts straight at its output.
    if (def.produces) {
        std::string line;
        if (!def.inputs.empty()) {
            for (std::size_t i = 0; i < def.inputs.size(); ++i) {
                if (i > 0) line += " + ";
                line += fmt::format("{} {}", def.inputs[i].amount, HarborGoods::Name(def.inputs[i].good));
            }
            line += " → ";
        }
        line += fmt::format("{} {}，每 {} 秒", def.outputAmount, HarborGoods::Name(def.output),
                            CodexFormat::Whole(def.interval));
        lines.push_back(line);
    }
    if (def.workers > 0) lines.push_back(fmt::format("要 {} 名工人", def.workers));
    if (def.housing > 0) lines.push_back(fmt::format("住 {} 人", def.housing));
    if (def.carriers > 0) lines.push_back(fmt::format("{} 名搬运工", def.carriers));
    if (std::string need = NeedLine(def); !need.empty()) lines.push_back(need);
    lines.emplace_back("");
    // A fixed building is there from the start, so its chapter, research and blueprint are left
    // out of this line. Otherwise the conditions add up: chapter 3 with a research and a blueprint
    // gives "第 3 章，研究「…」，还要蓝图".
    std::string unlock = def.fixedBuilding ? std::string("开局就有") : fmt::format("第 {} 章", def.chapter);
    if (!def.fixedBuilding) {
        if (!def.tech.empty()) unlock += fmt::format("，研究「{}」", TechName(harbor, def.tech));
        if (def.blueprint) unlock += "，还要蓝图";
    }
    lines.push_back(H("解锁") + "　" + unlock);

    CodexEntry entry;
    entry.tab = CodexTabs::Harbor;
    entry.title = def.name;
    if (def.produces) {
        entry.subtitle = fmt::format("产出{} · 第 {} 章", HarborGoods::Name(def.output), def.chapter);
    } else {
        entry.subtitle = def.fixedBuilding ? std::string("预置建筑") : fmt::format("第 {} 章", def.chapter);
    }
    // The break goes before each line except the first, so the body neither starts nor ends with
    // an extra one.
    for (std::size_t i = 0; i < lines.size(); ++i) entry.body += (i > 0 ? "\n" : "") + lines[i];
    // With the product's name among the keywords, searching for a good also finds the building
    // that makes it, ranked above pages that mention it only in their body.
    entry.keywords = "港口 建筑 " + def.id + " " + (def.produces ? std::string(HarborGoods::Name(def.output)) : "");
    // Utf8::Left counts characters rather than bytes; cutting one byte off a Chinese name would
    // leave a broken character in the badge.
    entry.glyph = def.produces ? std::string(HarborGoods::Glyph(def.output)) : Utf8::Left(def.name, 1);
    entry.color = def.produces ? HarborGoods::ColorOf(def.output) : CodexEntry::DefaultColor;
    // A borrowed visual takes precedence over the product's icon; a building with neither keeps an
    // empty icon.
    if (!def.borrowVisual.empty()) {
        entry.icon = "build_" + def.borrowVisual;
    } else if (def.produces) {
        entry.icon = HarborGoods::Icon(def.output);
    }
    return entry;
}

// Collects the branch's researches as pointers into the catalogue, which are used only during this
// call, and prints each with its cost, chapter, prerequisite if it has one, and description.
CodexEntry BranchPage(const HarborCatalog& harbor, const std::string& branch) {
    std::vector<const HarborTechDef*> techs;
    for (const HarborTechDef& tech : harbor.techs)
        if (tech.branch == branch) techs.push_back(&tech);
    // The sort must be stable so that researches of the same chapter stay in catalogue order:
    // chapters 2, 1, 2 become 1, then the first 2, then the second 2.
    std::ranges::stable_sort(techs, {}, &HarborTechDef::chapter);
    std::string body;
    for (const HarborTechDef* tech : techs) {
        if (!body.empty()) body += '\n';
        body += fmt::format("{}　{} 点 · 第 {} 章", H(tech->name), tech->cost, tech->chapter);
        if (!tech->prereq.empty()) body += fmt::format(" · 先研究「{}」", TechName(harbor, tech->prereq));
        body += "\n" + tech->desc;
    }
    body += "\n\n" + M("科技点从出海探险带回来，在书记屋找薇拉研究。");

    CodexEntry entry;
    entry.tab = CodexTabs::Harbor;
    entry.title = "科技 · " + branch;
    entry.subtitle = fmt::format("{} 项", techs.size());
    entry.body = std::move(body);
    entry.keywords = "科技 研究 书记屋 " + branch;
    entry.glyph = "研";
    entry.icon = "icon_research";
    entry.color = ResearchColor;
    return entry;
}

}  // namespace

void CodexHarborPages::Append(const HarborCatalog& harbor, std::vector<CodexEntry>& out) {
    out.push_back(GoodsPage(harbor));
    for (const HarborBuildingDef& def : harbor.buildings) out.push_back(BuildingPage(harbor, def));
    // Collects each branch name once, in order of first appearance: techs in branches A, B, A give
    // the pages A, B. A sorted set would lose that order.
    std::vector<std::string> branches;
    for (const HarborTechDef& tech : harbor.techs)
        if (std::ranges::find(branches, tech.branch) == branches.end()) branches.push_back(tech.branch);
    for (const std::string& branch : branches) out.push_back(BranchPage(harbor, branch));
}

// FoodWords and HarborGoods::Foods are paired by position, so a change to the order or length of
// one has to be made in the other too.
std::string CodexHarborPages::FoodTaxList() {
    std::string out;
    for (std::size_t i = 0; i < FoodWords.size(); ++i) {
        if (i > 0) out += "、";
        out += fmt::format("{} {}", FoodWords[i], HarborGoods::FoodTax(HarborGoods::Foods[i]));
    }
    return out;
}

// A deposit is named after the good listed for it here, so renaming the good changes the placement
// line as well; other values give an empty string.
std::string CodexHarborPages::DepositName(HarborDeposit deposit) {
    switch (deposit) {
    case HarborDeposit::Iron: return std::string(HarborGoods::Name(HarborGood::IronOre));
    case HarborDeposit::Coal: return std::string(HarborGoods::Name(HarborGood::Coal));
    case HarborDeposit::Clay: return std::string(HarborGoods::Name(HarborGood::Clay));
    case HarborDeposit::Gold: return std::string(HarborGoods::Name(HarborGood::GoldOre));
    default: return {};
    }
}
