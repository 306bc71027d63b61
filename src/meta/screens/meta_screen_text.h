#pragma once

#include <string>
#include <string_view>
#include <vector>

class MetaProgression;
struct Blueprint;
struct RunResult;
struct TalentDefinition;

/// The texts of the camp, results and talent pages, made from the meta state as it stands. Numbers are whole;
/// the defeat share prints as a percentage rounded half away from zero.
namespace MetaScreenText {

/// The refusal that a talent card words as the price it still needs.
inline constexpr std::string_view ShortOfMemories = "灯塔记忆不足";
/// When the gained memories start counting up after the run's end, and how long they take, in seconds.
inline constexpr float CountUpDelay = 1.6f;
inline constexpr float CountUpDuration = 1.2f;

/// One line of the results: what was done, and what it paid.
struct Row {
    std::string left;
    std::string right;
};

/// What a talent card's button says, and whether pressing it buys the next rank.
struct CardAction {
    std::string text;
    bool buys = false;
};

/// The memories counted so far and the balance beside them.
struct Tally {
    int gain = 0;
    int balance = 0;
};

/// "天赋树", or "天赋树（{0} 项可升级）" while that many talents of the catalogue can be bought now. Without
/// meta progression or a catalogue "天赋树".
std::string TalentButton(const MetaProgression* meta);
/// "{name}  {rank}/{max}".
std::string CardTitle(const MetaProgression& meta, const TalentDefinition& talent);
/// "升级（{0} 记忆）" with the price of the next rank when it can be bought; else the refusal, with a shortage
/// of memories worded as "需要 {0} 记忆".
CardAction CardButton(const MetaProgression& meta, const TalentDefinition& talent);

/// "灯塔记忆 {0}".
std::string Memories(int memories);
/// "已完成 {0} 局 · 最远守住第 {1} 夜 · 累计击杀 {2}" from the save's records.
std::string Records(const MetaProgression& meta);
/// An unlocked blueprint as "[已解锁] " and its target, a locked one with its condition and progress.
std::string BlueprintLine(const MetaProgression& meta, const Blueprint& blueprint);

/// "探险暂告一段落" after a withdrawal, "黎明终于到来" after a victory, else "灯塔熄灭了".
std::string ResultTitle(bool withdrew, bool victory);
/// "守住了 {0} 夜", with "（新纪录）" after a new best.
std::string Held(int nights, bool newBest);
/// The payment line by line: nights, kills and buildings; the victory bonus or the defeat share; and the
/// loot memories when there were any.
std::vector<Row> ResultRows(const RunResult& result);
/// The gain counts from 0 to the run's total between CountUpDelay and CountUpDelay + CountUpDuration after
/// the end, and the balance climbs with it to the memories after the payment.
Tally CountUp(const RunResult& result, float secondsSinceEnd);
/// "获得灯塔记忆 +{0}（现有 {1}）".
std::string Gained(const Tally& tally);

}  // namespace MetaScreenText
