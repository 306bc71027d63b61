/*
 * Words the numbers of the meta state and of a run's result for the camp, results and talent
 * pages. The functions keep nothing between calls, so a page that asks on each pass shows the
 * current state. CountUp makes the Tally that Gained prints, and CardButton decides along with its
 * text whether a press may buy.
 */
#include "meta/screens/meta_screen_text.h"

#include "engine/core/numbers.h"
#include "meta/codex/codex_format.h"
#include "meta/progression/blueprint.h"
#include "meta/progression/meta_catalog.h"
#include "meta/progression/meta_progression.h"
#include "meta/progression/run_result.h"
#include "meta/progression/talent_definition.h"
#include "ui/kit/ui_anim.h"

#include <fmt/format.h>

namespace MetaScreenText {

// A talent counts as open when CannotBuyReason gives no reason, the same test CardButton uses, so
// this number agrees with the cards that offer a purchase.
std::string TalentButton(const MetaProgression* meta) {
    if (meta == nullptr || meta->catalog == nullptr) return "天赋树";
    int open = 0;
    for (const TalentDefinition& talent : meta->catalog->talents)
        if (!meta->CannotBuyReason(talent)) ++open;
    return open == 0 ? "天赋树" : fmt::format("天赋树（{} 项可升级）", open);
}

std::string CardTitle(const MetaProgression& meta, const TalentDefinition& talent) {
    return fmt::format("{}  {}/{}", talent.displayName, meta.RankOf(&talent), talent.maxRank);
}

CardAction CardButton(const MetaProgression& meta, const TalentDefinition& talent) {
    const int price = talent.CostForRank(meta.RankOf(&talent));
    const std::optional<std::string> reason = meta.CannotBuyReason(talent);
    if (!reason) return {fmt::format("升级（{} 记忆）", price), true};
    // The shortage is recognised by its exact text, so ShortOfMemories must stay equal to what
    // CannotBuyReason returns; otherwise the card shows the plain refusal without the price.
    if (*reason == ShortOfMemories) return {fmt::format("需要 {} 记忆", price), false};
    return {*reason, false};
}

std::string Memories(int memories) {
    return fmt::format("灯塔记忆 {}", memories);
}

std::string Records(const MetaProgression& meta) {
    const MetaSave& save = meta.Save();
    return fmt::format("已完成 {} 局 · 最远守住第 {} 夜 · 累计击杀 {}", save.runs, save.bestNight, save.totalKills);
}

std::string BlueprintLine(const MetaProgression& meta, const Blueprint& blueprint) {
    if (meta.IsUnlocked(&blueprint)) return "[已解锁] " + blueprint.TargetName();
    return fmt::format("{}：{}（{}/{}）", blueprint.TargetName(), blueprint.ConditionText(), meta.Progress(blueprint),
                       blueprint.value);
}

std::string ResultTitle(bool withdrew, bool victory) {
    if (withdrew) return "探险暂告一段落";
    return victory ? "黎明终于到来" : "灯塔熄灭了";
}

std::string Held(int nights, bool newBest) {
    return fmt::format("守住了 {} 夜{}", nights, newBest ? "（新纪录）" : "");
}

std::vector<Row> ResultRows(const RunResult& result) {
    std::vector<Row> rows = {
        {fmt::format("守住 {} 夜", result.nights), fmt::format("+{}", result.fromNights)},
        {fmt::format("击杀 {} 个敌人", result.kills), fmt::format("+{}", result.fromKills)},
        {fmt::format("建造 {} 座建筑", result.builds), fmt::format("+{}", result.fromBuilds)},
    };
    if (result.victory)
        rows.push_back({"通关奖励", fmt::format("+{}", result.bonus)});
    else
        rows.push_back({"失败结算", "×" + CodexFormat::Percent(result.multiplier)});
    // Loot has its own row after the defeat share, because that share does not reduce it.
    if (result.fromLoot > 0) rows.push_back({"宝箱里的灯塔记忆（不打折）", fmt::format("+{}", result.fromLoot)});
    return rows;
}

// At 2.2 seconds the count is (2.2 - 1.6) / 1.2 = half way before easing. With a total of 50 and
// 120 memories afterwards, the balance starts at 0 + 120 - 50 = 70 and ends at 120 together with
// the full gain.
Tally CountUp(const RunResult& result, float secondsSinceEnd) {
    const float k = UiAnim::OutCubic((secondsSinceEnd - CountUpDelay) / CountUpDuration);
    const int gain = Numbers::RoundToEven(k * static_cast<float>(result.total));
    return {gain, gain + result.memoriesAfter - result.total};
}

std::string Gained(const Tally& tally) {
    return fmt::format("获得灯塔记忆 +{}（现有 {}）", tally.gain, tally.balance);
}

}  // namespace MetaScreenText
