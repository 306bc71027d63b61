/*
 * Runs the quest book kept in the save: a fixed tutorial chain, one step at a time, and random
 * requests beside it. Tick drives it all: it makes sure the current tutorial quest is listed,
 * measures each quest against the world, completes those that are done, and lets the request timer
 * add new ones. Progress made by events comes in through AddForGood and is paid out by the next
 * Tick. Quests are addressed by their index in the save's list, which shifts whenever one is
 * completed, dismissed or inserted in front.
 */
#include "harbor/story/harbor_quests.h"

#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/storage/json_record.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/economy/harbor_research.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_outbox.h"
#include "harbor/world/harbor_unlocks.h"
#include "harbor/world/harbor_world_view.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

// The shares of the request kinds: each threshold ends a kind's slice of one roll in 0..1.
constexpr float BuildShare = 0.35f;
// The thresholds are cumulative: build gets 35% of the rolls, export the next 30%, import 17% and
// stock the remaining 18%.
constexpr float ExportShare = 0.65f;
constexpr float ImportShare = 0.82f;
constexpr float ResidentGiverChance = 0.7f;
constexpr float TechRewardChance = 0.25f;
constexpr float BlueprintRewardChance = 0.08f;
// A kind is asked for again only while fewer than this many stand.
constexpr int BuildRequestBelow = 2;
constexpr int BuildRewardBase = 25;
constexpr float ExportRewardPerPrice = 0.8f;
constexpr int ExportRewardBase = 15;
constexpr float ImportRewardPerPrice = 1.6f;
constexpr int ImportRewardBase = 20;
constexpr int StockRewardBase = 20;
constexpr int HighestImportTier = 3;
constexpr float CompleteSoundVolume = 0.6f;
constexpr float RequestSoundVolume = 0.2f;
constexpr float RequestSoundPitch = 0.4f;

constexpr std::array<std::string_view, 6> TownsfolkGivers{"码头老住户", "渔夫老汤", "面包师娜娜",
                                                          "搬运工小石", "莫船长",   "薇拉"};

// Names for the event log, looked up by the enum's value, so their order must match QuestKind. A
// value outside the range gives "Unknown" instead of reading past the array.
std::string_view KindName(QuestKind kind) {
    static constexpr std::array<std::string_view, QuestKindCount> Names{
        "Road", "Build", "Export", "Import", "Stock", "Expedition", "Research", "Filter", "Assign", "Deliver"};
    const int index = static_cast<int>(kind);
    return index >= 0 && index < QuestKindCount ? Names[static_cast<std::size_t>(index)] : "Unknown";
}

// The integer Random::Range leaves out its upper end, which the index picks below rely on; here
// both ends can come up.
int RangeInclusive(int low, int high) {
    return Random::Range(low, high + 1);
}

}  // namespace

HarborQuests::HarborQuests(HarborSave& s, const HarborCatalog& c, const HarborUnlocks& u, HarborResearch& r,
                           const HarborWorldView& w, HarborOutbox& o)
    : save(s), catalog(c), unlocks(u), research(r), world(w), outbox(o) {}

// Builds one chain entry. The tutorial mark is what keeps Dismiss off it and makes Complete move
// the chain on.
HarborQuest HarborQuests::T(QuestKind kind, std::string giver, std::string text, std::string hint, int amount,
                            std::string target, int good, int gold, int tech) {
    HarborQuest quest;
    quest.kind = kind;
    quest.giver = std::move(giver);
    quest.text = std::move(text);
    quest.hint = std::move(hint);
    quest.amount = amount;
    quest.target = std::move(target);
    quest.good = good;
    quest.rewardGold = gold;
    quest.rewardTech = tech;
    quest.tutorial = true;
    return quest;
}

// The save's tutorialStep is an index into this array, so reordering or inserting entries changes
// which quest a saved game stands at.
const std::array<HarborQuest, HarborQuests::ChainLength>& HarborQuests::Chain() {
    static const std::array<HarborQuest, ChainLength> chain{
        T(QuestKind::Road, "薇拉", "从码头修 3 格路出去", "建造栏选「道路」，按住在地上拖动铺路", 3, "", -1, 10, 0),
        T(QuestKind::Build, "薇拉", "建一座伐木营地", "要挨着森林，门口要挨着路", 1, "lumber", -1, 15, 0),
        T(QuestKind::Build, "薇拉", "建一座渔屋", "要挨着海或湖，也要通路", 1, "fishery", -1, 15, 0),
        T(QuestKind::Build, "薇拉", "建一座小屋", "多 4 个居民，就能多开工一座建筑", 1, "house", -1, 20, 0),
        T(QuestKind::Deliver, "莫船长", "让搬运工往码头运 10 件货",
          "看推车的小人：建筑门口的货箱会被推去码头，码头的鱼再分给小屋", 10, "", -1, 20, 0),
        T(QuestKind::Research, "薇拉", "在书记屋研究一项科技", "走到书记屋旁，点「研究」。军械科技能解锁新的防御塔", 1,
          "", -1, 20, 0),
        T(QuestKind::Export, "莫船长", "卖 10 件货给商船", "商船靠岸时，在码头找莫船长交易；看准行情卖", 10, "", -1, 30,
          0),
        T(QuestKind::Build, "薇拉", "建一座运输中心", "多 3 名搬运工。路网大了，货就运得过来", 1, "depot", -1, 30, 1),
        T(QuestKind::Filter, "莫船长", "在码头仓库设一次过滤器",
          "顶栏「仓库」：把不想送码头的货设成「不收」（比如小麦，直接送面包房）", 1, "", -1, 20, 0),
        T(QuestKind::Assign, "薇拉", "把一位带回来的居民派到建筑里", "轻点一座建筑，在信息面板里「派驻」，产出 ×1.5", 1,
          "", -1, 30, 1),
    };
    return chain;
}

// Copies by way of the JSON form, so only fields listed in HarborQuest::Describe carry over; one
// left out there would come back with its default.
HarborQuest HarborQuests::Clone(const HarborQuest& quest) {
    HarborQuest copy;
    JsonRecord::FromJson(JsonRecord::ToJson(quest), copy);
    return copy;
}

// The pointer leads into the save's list and is good only until that list changes.
const HarborQuest* HarborQuests::Tutorial() const {
    for (const HarborQuest& quest : save.quests)
        if (quest.tutorial) return &quest;
    return nullptr;
}

// Does nothing while a tutorial quest is listed or once the step has reached ChainLength, the mark
// of a finished chain, so it can be called freely. The new quest goes to the front, which moves
// every other index up by one.
void HarborQuests::EnsureTutorial() {
    if (Tutorial() || save.tutorialStep < 0 || save.tutorialStep >= ChainLength) return;
    save.quests.insert(save.quests.begin(), Clone(Chain()[static_cast<std::size_t>(save.tutorialStep)]));
}

// Sets progress from how things stand now, so it can fall again, for example when stock is sold
// before the quest is done. Kinds that land in the default case keep the progress they have.
void HarborQuests::Measure(HarborQuest& quest) const {
    switch (quest.kind) {
    case QuestKind::Road: quest.progress = std::min(quest.amount, world.RoadCount()); break;
    case QuestKind::Build: quest.progress = std::min(quest.amount, world.CountOf(quest.target)); break;
    case QuestKind::Stock:
        if (IsHarborGood(quest.good))
            quest.progress = std::min(quest.amount, save.Goods(static_cast<HarborGood>(quest.good)));
        break;
    case QuestKind::Assign:
        // Without residents nobody can be assigned, and the chain must not stall on it.
        if (quest.tutorial && save.residents.empty()) quest.progress = quest.amount;
        break;
    default: break;
    }
}

void HarborQuests::Tick(float dt) {
    EnsureTutorial();
    // Complete erases from the list and may insert the next tutorial quest, which would break a
    // loop over the list itself. The loop walks a copy and finds each quest again by value; a
    // quest inserted on the way is first measured on the next tick.
    const std::vector<HarborQuest> snapshot = save.quests;
    for (const HarborQuest& before : snapshot) {
        const auto it = std::ranges::find(save.quests, before);
        if (it == save.quests.end()) continue;
        Measure(*it);
        if (it->Done()) Complete(static_cast<std::size_t>(it - save.quests.begin()));
    }
    // Until the chain gets this far the request timer stands still as well.
    if (save.tutorialStep < RequestsFromStep) return;
    save.questTimer -= dt;
    if (save.questTimer > 0) return;
    // Drawn anew even when the book is full or no request can be made, so the next try comes a
    // whole interval later, not on the next tick.
    save.questTimer = Random::Range(catalog.questInterval.x, catalog.questInterval.y);
    if (OpenRequests() < catalog.maxQuests) AddRequest();
}

void HarborQuests::Complete(std::size_t index) {
    if (index >= save.quests.size()) return;
    // A copy, because the reward, the event and the toast still need the quest after it is erased.
    const HarborQuest quest = save.quests[index];
    save.quests.erase(save.quests.begin() + static_cast<std::ptrdiff_t>(index));
    save.gold = Numbers::AddSaturating(save.gold, quest.rewardGold);
    save.techPoints = Numbers::AddSaturating(save.techPoints, quest.rewardTech);
    std::string blueprintText;
    // The blueprint is named in the toast only when one was really granted.
    if (quest.rewardBlueprint)
        if (const auto name = research.GrantRandomBlueprint()) blueprintText = "、蓝图「" + *name + "」";
    // Has to come before EnsureTutorial below, which would otherwise list the same quest again.
    // The event also reports the raised step: finishing the first quest sends 1.
    if (quest.tutorial) save.tutorialStep = std::min(save.tutorialStep + 1, ChainLength);
    outbox.Event({"quest_complete",
                  {{"kind", std::string(KindName(quest.kind))},
                   {"tutorial", quest.tutorial},
                   {"step", quest.tutorial ? save.tutorialStep : 0},
                   {"gold", quest.rewardGold}}});
    const std::string techText = quest.rewardTech > 0 ? fmt::format(" +{} 科技点", quest.rewardTech) : "";
    outbox.Toast(fmt::format("完成：{}\u3000+{} 金{}{}", quest.text, quest.rewardGold, techText, blueprintText),
                 HarborTone::Accent);
    outbox.Sound(HarborSound::Collect, CompleteSoundVolume, 0);
    EnsureTutorial();
}

bool HarborQuests::Dismiss(std::size_t index) {
    if (index >= save.quests.size() || save.quests[index].tutorial) return false;
    save.quests.erase(save.quests.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

int HarborQuests::OpenRequests() const {
    return static_cast<int>(std::ranges::count_if(save.quests, [](const HarborQuest& q) { return !q.tutorial; }));
}

// With residents at home, about 70% of requests come from one of them and the rest from the
// townsfolk; without any, all come from the townsfolk.
std::string HarborQuests::RandomGiver() const {
    if (!save.residents.empty()) {
        const float roll = Random::Value();
        if (roll < ResidentGiverChance) {
            const int pick = Random::Range(0, static_cast<int>(save.residents.size()));
            return save.residents[static_cast<std::size_t>(pick)].name;
        }
    }
    const int pick = Random::Range(0, static_cast<int>(TownsfolkGivers.size()));
    return std::string(TownsfolkGivers[static_cast<std::size_t>(pick)]);
}

// The quest is put together apart from the save, so giving up early leaves the book as it was,
// with no toast or sound.
void HarborQuests::AddRequest() {
    HarborQuest quest;
    quest.giver = RandomGiver();
    const float roll = Random::Value();
    std::vector<HarborGood> producible;
    for (HarborGood good : HarborGoods::All())
        if (unlocks.CanProduce(good)) producible.push_back(good);

    // One roll is held against all thresholds. When nothing can be produced, the export slice
    // falls through to import: a roll of 0.5 then asks for an import. A build roll without
    // candidates does not fall through but ends the attempt.
    if (roll < BuildShare) {
        if (!MakeBuildRequest(quest)) return;
    } else if (roll < ExportShare && !producible.empty()) {
        MakeExportRequest(quest, producible);
    } else if (roll < ImportShare) {
        if (!MakeImportRequest(quest, producible)) return;
    } else {
        if (producible.empty()) return;
        MakeStockRequest(quest, producible);
    }
    // The two extras are rolled separately, so a request can carry both, one or neither.
    const float techRoll = Random::Value();
    quest.rewardTech = techRoll < TechRewardChance ? 1 : 0;
    const float blueprintRoll = Random::Value();
    quest.rewardBlueprint = blueprintRoll < BlueprintRewardChance;
    save.quests.push_back(quest);
    outbox.Toast(quest.giver + "：「" + quest.text + "」", HarborTone::TextSoft);
    outbox.Sound(HarborSound::Hit, RequestSoundVolume, RequestSoundPitch);
}

// Chooses among unlocked, non-fixed buildings of which fewer than two stand; false when there are
// none.
bool HarborQuests::MakeBuildRequest(HarborQuest& quest) {
    std::vector<const HarborBuildingDef*> candidates;
    for (const HarborBuildingDef& def : catalog.buildings)
        if (!def.fixedBuilding && !unlocks.LockReason(def) && world.CountOf(def.id) < BuildRequestBelow)
            candidates.push_back(&def);
    if (candidates.empty()) return false;
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    const HarborBuildingDef& def = *candidates[static_cast<std::size_t>(pick)];
    int costSum = 0;
    for (const GoodAmount& cost : def.cost) costSum = Numbers::AddSaturating(costSum, cost.amount);
    quest.kind = QuestKind::Build;
    quest.target = def.id;
    // Measure counts every such building standing, not just new ones, so the goal is one more than
    // now: with 1 standing the amount is 2 and progress starts from 1.
    quest.amount = world.CountOf(def.id) + 1;
    quest.text = "再建一座" + def.name;
    quest.hint = def.desc;
    // Halved in whole numbers: a cost of 31 goods gives 15 + 25 = 40 gold. The halving also leaves
    // room for the base when the sum is saturated.
    quest.rewardGold = costSum / 2 + BuildRewardBase;
    return true;
}

// Needs at least one producible good, as AddRequest makes sure, because the front of the list is
// taken unchecked.
void HarborQuests::MakeExportRequest(HarborQuest& quest, const std::vector<HarborGood>& producible) {
    std::vector<std::pair<float, HarborGood>> keyed;
    for (HarborGood good : producible) {
        const float draw = Random::Value();
        // Each good's key is its tier plus up to 2, which favours high tiers without shutting out
        // low ones: tier 1 with a draw of 0.9 gets 2.8 and beats tier 2 with 0.2, at 2.4. Drawing
        // before the sort keeps the comparison consistent.
        keyed.emplace_back(static_cast<float>(HarborGoods::Tier(good)) + 2 * draw, good);
    }
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first > b.first; });
    const HarborGood good = keyed.front().second;
    quest.kind = QuestKind::Export;
    quest.good = GoodIndex(good);
    quest.amount = HarborGoods::Tier(good) == 1 ? RangeInclusive(10, 20) : RangeInclusive(4, 8);
    quest.text = fmt::format("出口 {} 件{}", quest.amount, HarborGoods::Name(good));
    quest.hint = "大陆上的亲戚等着呢。码头仓库里有货，商船靠岸时卖";
    // Ten pieces at a base price of 5 give 50 * 0.8 + 15 = 55 gold.
    quest.rewardGold = Numbers::AddSaturating(
        Numbers::RoundToEven(static_cast<float>(quest.amount * HarborGoods::BasePrice(good)) * ExportRewardPerPrice),
        ExportRewardBase);
}

bool HarborQuests::MakeImportRequest(HarborQuest& quest, const std::vector<HarborGood>& producible) {
    std::vector<HarborGood> candidates;
    // The chapter opens one tier at a time up to 3, so chapter 4 asks for nothing higher than
    // chapter 3 does.
    const int highestTier = std::min(save.chapter, HighestImportTier);
    for (HarborGood good : HarborGoods::All())
        if (!unlocks.CanProduce(good) && HarborGoods::Tier(good) <= highestTier) candidates.push_back(good);
    // When no good within the tier limit is beyond the island's own production, the request falls
    // back to goods it can make; false only when that list is empty too.
    if (candidates.empty()) candidates = producible;
    if (candidates.empty()) return false;
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    const HarborGood good = candidates[static_cast<std::size_t>(pick)];
    quest.kind = QuestKind::Import;
    quest.good = GoodIndex(good);
    quest.amount = RangeInclusive(3, 6);
    quest.text = fmt::format("从大陆进口 {} 件{}", quest.amount, HarborGoods::Name(good));
    quest.hint = "岛上做不出来，只能从商船买（进口价贵一些）";
    // Four pieces at a base price of 10 give 40 * 1.6 + 20 = 84 gold.
    quest.rewardGold = Numbers::AddSaturating(
        Numbers::RoundToEven(static_cast<float>(quest.amount * HarborGoods::BasePrice(good)) * ImportRewardPerPrice),
        ImportRewardBase);
    return true;
}

// Like the export request, this needs a non-empty list. Progress is the dock's whole stock of the
// good, so what already lies there counts at once.
void HarborQuests::MakeStockRequest(HarborQuest& quest, const std::vector<HarborGood>& producible) {
    const int pick = Random::Range(0, static_cast<int>(producible.size()));
    const HarborGood good = producible[static_cast<std::size_t>(pick)];
    quest.kind = QuestKind::Stock;
    quest.good = GoodIndex(good);
    quest.amount = RangeInclusive(15, 30);
    quest.text = fmt::format("码头囤够 {} 件{}", quest.amount, HarborGoods::Name(good));
    quest.hint = "要过冬了，大家心里没底";
    quest.rewardGold = quest.amount + StockRewardBase;
}

// Adds to every open quest of the kind that fits, so one sale can advance several. A quest with
// good -1 takes any good, and a call without a good fits every quest of the kind. Negative counts
// add nothing, and 8 of 10 plus 5 stops at 10. Nothing is completed here, which keeps the list
// steady during the loop.
void HarborQuests::AddForGood(QuestKind kind, std::optional<HarborGood> good, int n) {
    for (HarborQuest& quest : save.quests) {
        if (quest.kind != kind) continue;
        if (good && quest.good != -1 && quest.good != GoodIndex(*good)) continue;
        quest.progress = std::min(quest.amount, Numbers::AddSaturating(quest.progress, std::max(0, n)));
    }
}
