/*
 * Holds the hand-written codex pages against the data and rules the game runs on. Most tests cut
 * names and figures out of the Chinese prose with `Between` and `Split`, look the names up in
 * `RealCodexData`, and compare; others build the expected sentence from the data and search for
 * it. Either way the exact phrases, brackets and spaces of a page serve as its format, so
 * rewording a page can fail a test although its figures are right. The first few tests cover the
 * pages' looks, tag stripping and keywords instead.
 */
#include "meta/codex/codex_text.h"

#include "codex_fixture.h"
#include "engine/gui/utf8_text.h"
#include "harbor/catalog/harbor_defaults.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/story/harbor_story.h"
#include "harbor/world/harbor_outbox.h"
#include "meta/codex/codex_format.h"
#include "meta/codex/codex_tabs.h"

#include <fmt/core.h>

#include <map>

namespace {

// Empty parts are kept, so the result has at least one element, and an empty text gives one empty
// string. `separator` must not be empty, or the search would never move forward.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        // The second argument of `substr` is a length, not an end position; the last part has no
        // separator after it and runs to the end.
        parts.emplace_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return parts;
        at = next + separator.size();
    }
}

// The text between the first `before` and the next `after` following it; empty when either is missing.
std::string Between(std::string_view text, std::string_view before, std::string_view after) {
    const std::size_t start = text.find(before);
    if (start == std::string_view::npos) return {};
    // The search starts behind `before`, so an earlier `after` does not count and both marks may
    // be the same text. With "第 " and " 夜", "第 3 夜" gives "3".
    const std::size_t end = text.find(after, start + before.size());
    if (end == std::string_view::npos) return {};
    return std::string(text.substr(start + before.size(), end - start - before.size()));
}

// Returns a copy, so callers may pass a temporary page list. A missing title records a failure but
// does not stop the test, which goes on with an empty body.
std::string BodyOf(const std::vector<CodexEntry>& pages, std::string_view title) {
    for (const CodexEntry& page : pages)
        if (page.title == title) return page.body;
    ADD_FAILURE() << "no page " << title;
    return {};
}

// Adding a half before the cut rounds to the nearest whole for shares of zero or more. As a float,
// 1 - 0.85 times 100 is slightly under 15 and would be cut to 14 without it.
int Percent(float share) {
    return static_cast<int>(share * 100 + 0.5f);
}

// The pages know buildings only by display name, so that is the key. The pointer leads into `data`
// and is null for an unknown name; callers assert on it before use.
const BuildingDefinition* BuildingNamed(const RealCodexData& data, std::string_view name) {
    for (const BuildingDefinition& b : data.buildings.buildings)
        if (b.displayName == name) return &b;
    return nullptr;
}

const EnemyDefinition* MonsterNamed(const RealCodexData& data, std::string_view name) {
    for (const EnemyDefinition& e : data.defence.monsters.monsters)
        if (e.displayName == name) return &e;
    return nullptr;
}

}  // namespace

TEST_F(CodexTest, FixedPagesAreFiledWithTheirLooks) {
    const auto mechanics = CodexText::Mechanics();
    const auto questions = CodexText::Questions();
    ASSERT_EQ(mechanics.size(), 24u);
    ASSERT_EQ(questions.size(), 25u);
    for (const CodexEntry& page : mechanics) EXPECT_EQ(page.tab, CodexTabs::Mechanics);
    EXPECT_EQ(mechanics[22].glyph, "操");
    EXPECT_EQ(mechanics[23].glyph, "操");
    // Everything up to the first line break, which must be exactly the heading with its markup.
    EXPECT_EQ(mechanics[0].body.substr(0, mechanics[0].body.find('\n')), CodexText::H("白天（约 35 秒）"));
    for (const CodexEntry& page : questions) {
        SCOPED_TRACE(page.title);
        EXPECT_EQ(page.tab, CodexTabs::Questions);
        EXPECT_EQ(page.glyph, "问");
        // Every first answer line is long enough to be cut: 26 characters and the ellipsis.
        EXPECT_EQ(Utf8::Length(page.subtitle), 27);
        EXPECT_TRUE(page.subtitle.ends_with("…"));
    }
    EXPECT_EQ(questions[23].title, "出海在哪里？");
    // The cut counts characters, not bytes: 26 of them, punctuation included, then the ellipsis.
    // In the next expectation the space, the digits and the point of ×1.25 count as one each.
    EXPECT_EQ(questions[23].subtitle, "港口顶栏的「出海」按钮，或者走到码头旁边的船坞找阿铁…");
    EXPECT_EQ(questions[7].subtitle, "场上每多一座塔，下一座 ×1.25。塔被打掉会降回来…");
    // Every walk makes new pages.
    EXPECT_NE(&CodexText::Mechanics()[0], &mechanics[0]);
}

TEST_F(CodexTest, StripDropsTagsAndCutsByCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The long cases sit on the limit: 26 characters pass whole, 27 are cut to 26 plus an
    // ellipsis. The last has 10 + 16 = 26 visible ones, so it stays whole only if the tags go
    // before the counting.
    for (const Case& c : {
             Case{"<b>灯塔</b>", "灯塔"},
             Case{"a < b", "a < b"},           // No closing bracket: text, not a tag.
             Case{"<x\n>y", "<x\n>y"},         // A tag does not run over a line end.
             Case{"<color=#fff>x<y>z", "xz"},  // Any bracketed run goes, known tag or not.
             Case{"一二三四五六七八九十一二三四五六七八九十一二三四五六",
                  "一二三四五六七八九十一二三四五六七八九十一二三四五六"},
             Case{"一二三四五六七八九十一二三四五六七八九十一二三四五六七",
                  "一二三四五六七八九十一二三四五六七八九十一二三四五六…"},
             Case{"<b>一二三四五六七八九十</b>一二三四五六七八九十一二三四五六",
                  "一二三四五六七八九十一二三四五六七八九十一二三四五六"},
         }) {
        EXPECT_EQ(CodexText::Strip(c.in), c.out) << c.in;
    }
}

TEST_F(CodexTest, PerkFindsTheUpgradePageByItsKeywords) {
    const auto mechanics = CodexText::Mechanics();
    const CodexEntry* upgrades = Find(mechanics, "升级与强化");
    ASSERT_NE(upgrades, nullptr);
    // Rank 1 is a match in the keywords; 0 would mean the title, and 3 the body of a mechanics
    // page.
    EXPECT_EQ(upgrades->MatchRank("perk"), 1);
}

// The fixed pages are written text, so nothing updates them when the data changes: these hold what they
// quote against what the game plays with.
TEST_F(CodexTest, FixedPagesQuoteTheLimitsOfTheData) {
    const RealCodexData data;
    const std::string limits = BodyOf(CodexText::Mechanics(), "数量上限");
    std::map<std::string, int> quoted;
    // Each list is the single line under its heading. The views stay valid because the strings in
    // the braces live until the loop ends.
    for (std::string_view list : {Between(limits, CodexText::H("防御塔") + "\n", "\n"),
                                  Between(limits, CodexText::H("经营建筑") + "\n", "\n")}) {
        ASSERT_FALSE(list.empty()) << limits;
        // An ideographic space parts the pairs and an ordinary one parts name from number. Taking
        // the last ordinary space lets a name contain one.
        for (const std::string& pair : Split(list, "\u3000")) {
            const std::size_t space = pair.rfind(' ');
            quoted[pair.substr(0, space)] = std::stoi(pair.substr(space + 1));
        }
    }
    for (const BuildingDefinition& b : data.buildings.buildings) {
        SCOPED_TRACE(b.displayName);
        // Checked before the lookup because `operator[]` would insert a missing name with 0 and
        // spoil the size compared below.
        ASSERT_TRUE(quoted.contains(b.displayName));
        EXPECT_EQ(quoted[b.displayName], b.maxCount);
    }
    // The loop proves that every building is quoted; equal sizes prove that the page names nothing
    // else.
    EXPECT_EQ(quoted.size(), data.buildings.buildings.size());
    const std::string answer = BodyOf(CodexText::Questions(), "为什么弩塔造不了了？");
    EXPECT_TRUE(answer.find(fmt::format("（弩塔 {} 座）", data.Building("twr_crossbow").maxCount)) !=
                std::string::npos);
}

TEST_F(CodexTest, FixedPagesQuoteTheNightsOfTheData) {
    const RealCodexData data;
    const std::string waves = BodyOf(CodexText::Mechanics(), "波次与来路");
    const std::string debuts = Between(waves, "新怪出场：", "。");
    ASSERT_FALSE(debuts.empty());
    int named = 0;
    // Each part reads "第 N 夜" followed by one or more names joined with 和, so a single night can
    // introduce several monsters.
    for (const std::string& part : Split(debuts, "，")) {
        const int night = std::stoi(Between(part, "第 ", " 夜"));
        // `find` gives the byte where 夜 starts; its own size in bytes is added to begin behind it.
        for (const std::string& name : Split(part.substr(part.find("夜") + std::string_view("夜").size()), "和")) {
            const EnemyDefinition* monster = MonsterNamed(data, name);
            ASSERT_NE(monster, nullptr) << name;
            EXPECT_EQ(monster->unlockNight, night) << name;
            ++named;
        }
    }
    // Each name on the page was checked above; the count catches a monster the page leaves out.
    EXPECT_EQ(named, static_cast<int>(data.defence.monsters.monsters.size()));

    const WaveTuning& tuning = data.defence.waves;
    EXPECT_NE(waves.find(fmt::format("每夜分 {} 波", tuning.waveCount)), std::string::npos);
    EXPECT_NE(waves.find(fmt::format("第 1 夜 {} 条来路，每 {} 夜多 1 条，最多 {} 条", tuning.lanesAtStart,
                                     tuning.nightsPerExtraLane, tuning.maxLanes)),
              std::string::npos);
    // The page spells out the first three multiples of `spikeEvery`; with a value of 5 they would
    // be 5, 10 and 15.
    EXPECT_NE(waves.find(fmt::format("第 {}、{}、{} 夜是「大潮」", tuning.spikeEvery, 2 * tuning.spikeEvery,
                                     3 * tuning.spikeEvery)),
              std::string::npos);
}

// "第 1 次守 5 夜、第 2–6 次守 10 夜、之后守 15 夜": the rule and the page, expedition by expedition.
TEST_F(CodexTest, FixedPagesQuoteTheNightsEachExpeditionHolds) {
    const std::string rules = BodyOf(CodexText::Mechanics(), "一局怎么玩");
    const std::string beacon = Codex::CorvaneEntry().body;
    // The rules page and the beacon page both state the schedule, so both are held to it.
    for (const std::string& text : {rules, beacon}) {
        // From the wording above, `first` is "守 5 ", `early` is "6 次守 10 " and `late` is "15". The
        // figures read from them are 5, then 6 and 10, then 15.
        const std::string first = Between(text, "第 1 次", "夜、");
        const std::string early = Between(text, "第 2–", "夜、");
        const std::string late = Between(text, "之后守 ", " 夜");
        ASSERT_FALSE(first.empty() || early.empty() || late.empty()) << text;
        const int firstNights = std::stoi(Between(first, "守 ", " "));
        const int lastEarly = std::stoi(early.substr(0, early.find(' ')));
        const int earlyNights = std::stoi(Between(early, "守 ", " "));
        // The argument counts expeditions already made, so 0 is the first one. With `lastEarly` at
        // 6, the loop runs from 1 to 5 and covers the second to the sixth; 6 itself is the
        // seventh.
        EXPECT_EQ(ExpeditionBridge::NightsForExpedition(0), firstNights);
        for (int done = 1; done < lastEarly; ++done)
            EXPECT_EQ(ExpeditionBridge::NightsForExpedition(done), earlyNights);
        EXPECT_EQ(ExpeditionBridge::NightsForExpedition(lastEarly), std::stoi(late)) << "the seventh sails on";
    }
}

TEST_F(CodexTest, FixedPagesQuoteTheResistancesOfTheData) {
    const RealCodexData data;
    const std::string knockback = BodyOf(CodexText::Mechanics(), "击退");
    const std::string list = Between(knockback, "大块头难推：", "，精英");
    ASSERT_FALSE(list.empty());
    for (const std::string& part : Split(list, "、")) {
        // A part reads as the name, then 抗, a space and the percentage; the name is everything
        // before that mark.
        const std::string name = part.substr(0, part.find("抗 "));
        const EnemyDefinition* monster = MonsterNamed(data, name);
        ASSERT_NE(monster, nullptr) << name;
        EXPECT_EQ(std::stoi(Between(part, "抗 ", "%") + ""), Percent(monster->knockbackResist)) << name;
    }

    const auto questions = CodexText::Questions();
    const EnemyDefinition& crab = data.Monster("enm_crab");
    // The armour is printed as stored, but the shell figure is what still gets through, hence 1
    // minus the reduction. The duration is cut to whole seconds to match the text.
    EXPECT_NE(BodyOf(questions, "打礁甲蟹好慢怎么办？")
                  .find(fmt::format("它有 {}% 护甲，掉到半血还会缩壳 {} 秒（普通攻击只剩 {}%）", Percent(crab.armor),
                                    static_cast<int>(crab.shellDuration), Percent(1 - crab.shellReduction))),
              std::string::npos);
    EXPECT_NE(BodyOf(questions, "潮尸打死了又站起来？")
                  .find(fmt::format("以 {}% 血量站起来", Percent(data.Monster("enm_drowned").reviveHealth))),
              std::string::npos);
    const EnemyDefinition& snuffer = data.Monster("enm_snuffer");
    EXPECT_NE(
        BodyOf(questions, "熄灯者怎么老咬我的火盆？")
            .find(fmt::format("在黑暗里冲刺 ×{}。让它一路都在光里（被照亮时 ×{}）",
                              CodexFormat::Decimals(snuffer.darkSpeed, 1), CodexFormat::Decimals(snuffer.litSpeed, 1))),
        std::string::npos);
    const EnemyDefinition& wisp = data.Monster("enm_wisp");
    // The factor includes the normal damage, so the extra share is what exceeds 1: a factor of 1.5
    // reads as 50% more.
    EXPECT_NE(
        BodyOf(questions, "雾影怎么越打越多？").find(fmt::format("多吃 {}%", Percent(wisp.lightVulnerability - 1))),
        std::string::npos);
    // The page says "half" in words, so there is no figure to format and the value itself is
    // pinned.
    EXPECT_FLOAT_EQ(wisp.darkResist, 0.5f);  // "只吃一半伤害"
}

TEST_F(CodexTest, FixedPagesQuoteTheChaptersOfTheData) {
    const RealCodexData data;
    const std::string answer = BodyOf(CodexText::Questions(), "怎么解锁新的防御塔？");
    const std::string researched = Between(answer, "研究「军械」：", "\n");
    ASSERT_FALSE(researched.empty()) << answer;
    int towers = 0;
    // Splitting at the closing bracket together with the comma keeps each group's bracket whole,
    // even when there is a comma inside it.
    for (const std::string& group : Split(researched, "），")) {
        const int chapter = std::stoi(Between(group, "（第 ", " 章"));
        const bool needsBlueprint = group.find("还要蓝图") != std::string::npos;
        for (const std::string& name : Split(group.substr(0, group.find("（")), "、")) {
            SCOPED_TRACE(name);
            const BuildingDefinition* tower = BuildingNamed(data, name);
            ASSERT_NE(tower, nullptr);
            // The page gives the display name, while a tech names its tower by id, so the building
            // record links the two.
            const auto tech = std::ranges::find(data.harbor.techs, tower->id, &HarborTechDef::unlockTower);
            ASSERT_NE(tech, data.harbor.techs.end());
            EXPECT_EQ(tech->chapter, chapter);
            EXPECT_EQ(tech->branch, "军械");
            EXPECT_EQ(tech->towerNeedsBlueprint, needsBlueprint);
            ++towers;
        }
    }
    EXPECT_EQ(towers, 5);
    // These towers must have no tech that unlocks them and must be on the blueprint list; both
    // together make the page's "only" true.
    for (const std::string& name : Split(Between(answer, "\n", "只能出海带回蓝图"), "、")) {
        SCOPED_TRACE(name);
        const BuildingDefinition* tower = BuildingNamed(data, name);
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(std::ranges::find(data.harbor.techs, tower->id, &HarborTechDef::unlockTower),
                  data.harbor.techs.end());
        EXPECT_NE(std::ranges::find(HarborDefaults::TowerBlueprints, tower->id), HarborDefaults::TowerBlueprints.end());
    }
    const HarborTechDef* mining = data.harbor.Tech("mining");
    ASSERT_NE(mining, nullptr);
    EXPECT_NE(BodyOf(CodexText::Questions(), "矿场建不了？")
                  .find(fmt::format("要第 {} 章研究「{}」", mining->chapter, mining->name)),
              std::string::npos);
}

TEST_F(CodexTest, TheChapterPageQuotesTheHarborsChapterRules) {
    const RealCodexData data;
    const std::string chapters = BodyOf(CodexText::Mechanics(), "港口：章节");
    const std::string third = Between(chapters, "第二章「田园」", "开启第三章");
    const std::string fourth = Between(chapters, "第三章「矿脉」", "开启第四章");
    const int thirdExpeditions = std::stoi(Between(third, "出海 ", " 次"));
    const int thirdResidents = std::stoi(Between(third, "居民 ", " 人"));
    const int fourthExpeditions = std::stoi(Between(fourth, "出海 ", " 次"));
    // This condition is written in words, not as a figure, so its presence is asserted here and
    // its effect is tried through the flag below.
    ASSERT_NE(fourth.find("建成冶炼厂"), std::string::npos);

    // The harbor moves on exactly at the quoted figures, and not one short of any of them.
    auto reaches = [&](int chapter, int expeditions, int residents, bool smelter) {
        // Each call starts from a new save, outbox and story, so one trial cannot advance the
        // chapter for the next.
        HarborSave harbor;
        harbor.chapter = chapter;
        harbor.expeditions = expeditions;
        harbor.everBuiltSmelter = smelter;
        HarborOutbox outbox;
        HarborStory story(harbor, data.harbor, outbox);
        story.CheckStory(residents);
        // `CheckStory` reports through the save, so progress is read from the chapter rising above
        // where it started.
        return harbor.chapter > chapter;
    };
    EXPECT_TRUE(reaches(2, thirdExpeditions, thirdResidents, false));
    EXPECT_FALSE(reaches(2, thirdExpeditions - 1, thirdResidents, false));
    EXPECT_FALSE(reaches(2, thirdExpeditions, thirdResidents - 1, false));
    // No residents are given here, which shows that this step depends on expeditions and the
    // smelter alone, just as the step before needs no smelter.
    EXPECT_TRUE(reaches(3, fourthExpeditions, 0, true));
    EXPECT_FALSE(reaches(3, fourthExpeditions - 1, 0, true));
    EXPECT_FALSE(reaches(3, fourthExpeditions, 0, false));
}
