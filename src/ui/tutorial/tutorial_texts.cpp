/*
 * Answers what the first-run guide says at a step, with one switch each for the instruction, the
 * second line and the button label. A step with no entry falls to the default and gives an empty
 * text. Instructions and labels are views of literals and constants, so they stay valid for good,
 * while the second line is an owned string because the synergy body is put together at run time.
 * That body takes its two bonuses from the constants in the header.
 */
#include "ui/tutorial/tutorial_texts.h"

#include "engine/core/numbers.h"

#include <fmt/format.h>

namespace {

std::string Percent(float share) {
    return fmt::format("{}%", Numbers::RoundAwayFromZero(share * 100));
}

}  // namespace

std::string_view TutorialTexts::Text(TutorialStep step, bool touch) {
    switch (step) {
    case TutorialStep::Intro: return "迷雾就要来了";
    case TutorialStep::CamPan: return touch ? "单指按住地面拖动：移动视角" : "按住鼠标中键拖动（或 W A S D）：移动视角";
    case TutorialStep::CamZoom: return touch ? "两根手指捏合 / 张开：缩放" : "滚动鼠标滚轮：缩放";
    case TutorialStep::CamRotate:
        return touch ? "两根手指按住一起转动：旋转视角" : "按住鼠标右键左右拖（或 Q / E）：旋转视角";
    case TutorialStep::Lumber: return "按住「伐木场」，拖到发光的地块上松手";
    case TutorialStep::Tower: return "切到「防御」页，按住「弩塔」拖到灯塔旁边";
    case TutorialStep::Tower2: return "再造一座弩塔，紧挨着第一座";
    case TutorialStep::Synergy: return "挨着放，互相加成";
    case TutorialStep::NightRules: return "入夜之前";
    case TutorialStep::Skip: return "点「跳过白天」，迎接第一夜";
    case TutorialStep::Light: return "轻点一个格子：灯光照过去";
    case TutorialStep::Focus: return "按住不动：聚光";
    case TutorialStep::Flash: return "右下角「爆闪」：推开并震晕周围的敌人";
    case TutorialStep::Fight: return "守住 3 波，天亮就熬过了这一夜！";
    // This is the text for finding the tower; the one for a tower already selected is a separate
    // constant that this switch does not return.
    case TutorialStep::Upgrade: return UpgradeFind;
    case TutorialStep::Finish: return "引导结束，接下来靠你了！";
    default: return {};
    }
}

std::string TutorialTexts::Sub(TutorialStep step) {
    switch (step) {
    case TutorialStep::Intro:
        return "白天：在灯塔照亮的地块上盖房子、造防御塔。\n夜里：迷雾里的怪物冲向灯塔，防御塔自动射击，你来指挥灯光。"
               "\n\n"
               "这一趟守住 5 夜就赢。";
    case TutorialStep::CamPan: return "先看看整座岛：中间是灯塔，周围的森林、岩石、水边都能利用";
    case TutorialStep::CamZoom: return "拉近看清建筑，拉远看全局";
    case TutorialStep::CamRotate: return "被建筑挡住的地方，转个角度就看得到";
    case TutorialStep::Lumber: return "挨着的森林越多，木材产得越多（采石场挨岩石、渔场挨水也一样）";
    case TutorialStep::Tower: return "灯塔所在的中央高台上，塔的射程 +20%";
    case TutorialStep::Tower2: return "「弩阵」：弩塔每挨着一座弩塔，攻速 +10%";
    case TutorialStep::Synergy: return SynergyBody(BellSpeed, WindRange);
    case TutorialStep::NightRules:
        return "• 只有白天能建造，入夜后建造栏会收起来\n• 夜里防御塔只看得见「被照亮」的敌人：\n   "
               "灯光里的、被光束扫到的\n"
               "• 所以夜里由你来指挥灯塔的光束";
    case TutorialStep::Light:
        return "黑暗里的敌人，塔只能在一半射程内打；\n被照亮的，塔用全部射程打。把光打在怪物来的路上！";
    case TutorialStep::Focus: return "光束收窄，照到的敌人最多多吃 60% 伤害（会消耗灯油）";
    case TutorialStep::Flash: return "充能要一段时间，留到怪物冲到灯塔脚下时用";
    case TutorialStep::Fight: return "看不懂的随时点左上角的书本查图鉴";
    case TutorialStep::Upgrade: return "塔每升一级，都能三选一挑一个强化（材料这次送你）";
    case TutorialStep::Finish: return "守住剩下的夜晚，回港口用带回的科技点解锁新防御塔";
    default: return {};
    }
}

std::string_view TutorialTexts::Button(TutorialStep step) {
    switch (step) {
    case TutorialStep::Intro: return "开始";
    case TutorialStep::Synergy: return "知道了";
    case TutorialStep::NightRules: return "明白了";
    default: return {};
    }
}

// Just the bell and windmill lines pass through the formatter, ending in +15% and +12% for the
// header's constants. The other pieces are joined as they stand, so a brace in them would need no
// doubling.
std::string TutorialTexts::SynergyBody(float bellSpeed, float windRange) {
    return "• 生产：伐木场挨森林、采石场挨岩石、渔场挨水，产量更高\n" +
           fmt::format("• 钟声：雾钟塔让旁边的塔攻速 +{}\n", Percent(bellSpeed)) +
           fmt::format("• 顺风：风车让旁边的塔射程 +{}\n", Percent(windRange)) +
           "• 照明 / 火光：照明弹炮、火盆也会帮旁边的塔\n• 邻里：住屋挨着住屋，多住 1 "
           "人\n\n拖建筑时预览会写出这里能得到的加成。";
}
