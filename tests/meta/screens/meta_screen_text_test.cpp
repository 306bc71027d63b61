/*
 * Checks the wording and the layout heights of the meta screens by calling static functions and
 * comparing exact strings and numbers, so the test bodies draw no frame. The talent tests share a
 * fixture that writes a memory balance and enters a progression over a three-talent catalog;
 * purchases then change what the labels say. The result tests fill a RunResult by hand and pass it
 * to the functions that make rows, titles and tallies. The band test feeds in content rectangles
 * and checks how their height is shared out.
 */
#include "meta/screens/meta_screen_text.h"

#include "meta/progression/meta_catalog.h"
#include "meta/progression/run_result.h"
#include "meta/screens/meta_screen.h"
#include "meta/screens/meta_screen_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Three talents at the default prices (20, 35, 50): a root, one that needs it, and a cheap one of one rank.
struct Tree {
    MetaCatalog catalog;

    Tree() {
        // The vector takes its full size before any reference is bound. Growing it later could
        // move the talents and leave timber, and the prerequisite pointer made from it, dangling.
        catalog.talents.resize(3);
        TalentDefinition& timber = catalog.talents[0];
        timber.id = "timber";
        timber.displayName = "备用木料";
        TalentDefinition& quarry = catalog.talents[1];
        quarry.id = "quarry";
        quarry.displayName = "采石图";
        quarry.prerequisite = "timber";
        // This points into this tree's own vector, so a copied Tree would still refer to the
        // talent of the one it was copied from.
        quarry.prerequisiteDef = &timber;
        TalentDefinition& lamp = catalog.talents[2];
        lamp.id = "lamp";
        lamp.displayName = "长明灯火";
        lamp.maxRank = 1;
        lamp.baseCost = 10;
    }
    const TalentDefinition& operator[](int i) const { return catalog.talents[static_cast<std::size_t>(i)]; }
};

class MetaScreenTextTest : public MetaFixture {
protected:
    // The balance is written before Enter, so the progression starts from it. The catalog is
    // passed by address and lives in the fixture, so it lasts as long as the test.
    MetaProgression& WithMemories(int memories) {
        WriteMemories(memories);
        return Enter(&tree.catalog);
    }
    Tree tree;
};

TEST_F(MetaScreenTextTest, TheTalentButtonCountsWhatCanBeBoughtNow) {
    EXPECT_EQ(MetaScreenText::TalentButton(nullptr), "天赋树");
    // 20 buys the root and the lamp; the quarry waits for the root.
    MetaProgression& meta = WithMemories(20);
    // Each talent is measured against the whole balance, not against what the others would leave:
    // 20 covers the root at 20 or the lamp at 10, though not both, and the count is still 2.
    EXPECT_EQ(MetaScreenText::TalentButton(&meta), "天赋树（2 项可升级）");
    ASSERT_TRUE(meta.Buy(tree[0]));
    EXPECT_EQ(MetaScreenText::TalentButton(&meta), "天赋树") << "no memories left";
    meta.catalog = nullptr;
    EXPECT_EQ(MetaScreenText::TalentButton(&meta), "天赋树");
}

TEST_F(MetaScreenTextTest, ACardNamesItsPriceOrWhyItCannotBeBought) {
    // The balance is exactly the lamp's 10 plus the root's first rank at 20, so both purchases
    // succeed and leave nothing.
    MetaProgression& meta = WithMemories(30);
    ASSERT_TRUE(meta.Buy(tree[2]));
    ASSERT_TRUE(meta.Buy(tree[0]));
    // 0 memories left: the root at rank 1 is short of its second rank's 35.
    const MetaScreenText::CardAction shortOf = MetaScreenText::CardButton(meta, tree[0]);
    EXPECT_EQ(shortOf.text, "需要 35 记忆");
    EXPECT_FALSE(shortOf.buys);
    EXPECT_EQ(MetaScreenText::CardTitle(meta, tree[0]), "备用木料  1/3");
    // The lamp has a single rank. With no memories left it reports the full rank rather than a
    // missing price, so that check comes first.
    EXPECT_EQ(MetaScreenText::CardButton(meta, tree[2]).text, "已满级");
    EXPECT_EQ(MetaScreenText::CardButton(meta, tree[1]).text, "需要 20 记忆") << "the prerequisite is met";

    MetaProgression& fresh = WithMemories(100);
    // 100 memories would cover the quarry's 20, so the unmet prerequisite alone decides this text.
    // It names the talent by its display name, not its id.
    EXPECT_EQ(MetaScreenText::CardButton(fresh, tree[1]).text, "需要「备用木料」1 级");
    const MetaScreenText::CardAction buy = MetaScreenText::CardButton(fresh, tree[0]);
    EXPECT_EQ(buy.text, "升级（20 记忆）");
    EXPECT_TRUE(buy.buys);
}

TEST(MetaScreenResultText, ADefeatShowsItsShareAndOnlyLootBringsTheLootRow) {
    RunResult defeat;
    defeat.nights = 3;
    defeat.kills = 14;
    defeat.builds = 5;
    defeat.fromNights = 36;
    defeat.fromKills = 14;
    defeat.fromBuilds = 10;
    // The share row prints this fraction as a percentage: 0.6 becomes ×60%.
    defeat.multiplier = 0.6f;
    const std::vector<MetaScreenText::Row> rows = MetaScreenText::ResultRows(defeat);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].left, "守住 3 夜");
    EXPECT_EQ(rows[0].right, "+36");
    EXPECT_EQ(rows[1].left, "击杀 14 个敌人");
    EXPECT_EQ(rows[2].left, "建造 5 座建筑");
    EXPECT_EQ(rows[3].left, "失败结算");
    EXPECT_EQ(rows[3].right, "×60%");

    // The copy keeps the nights, kills and builds, so the first three rows stay the same and only
    // the closing rows differ. A multiplier of 1 brings no share row, and the bonus and loot add
    // one row each, making 3 + 2 = 5.
    RunResult won = defeat;
    won.victory = true;
    won.multiplier = 1;
    won.bonus = 50;
    won.fromLoot = 7;
    const std::vector<MetaScreenText::Row> wonRows = MetaScreenText::ResultRows(won);
    ASSERT_EQ(wonRows.size(), 5U);
    EXPECT_EQ(wonRows[3].left, "通关奖励");
    EXPECT_EQ(wonRows[3].right, "+50");
    EXPECT_EQ(wonRows[4].left, "宝箱里的灯塔记忆（不打折）");
    EXPECT_EQ(wonRows[4].right, "+7");

    // A share that falls on a half rounds away from zero.
    defeat.multiplier = 0.625f;
    EXPECT_EQ(MetaScreenText::ResultRows(defeat)[3].right, "×63%");
    EXPECT_EQ(MetaScreenText::ResultTitle(false, false), "灯塔熄灭了");
    EXPECT_EQ(MetaScreenText::ResultTitle(false, true), "黎明终于到来");
    EXPECT_EQ(MetaScreenText::ResultTitle(true, false), "探险暂告一段落");
    EXPECT_EQ(MetaScreenText::Held(3, true), "守住了 3 夜（新纪录）");
}

TEST(MetaScreenResultText, TheGainCountsUpBetweenOnePointSixAndTwoPointEightSeconds) {
    RunResult result;
    result.total = 61;
    result.memoriesAfter = 100;
    struct Case {
        float seconds;
        int gain;
    };
    // Eased: a fifth of the way in, a cubic ease-out has covered about half.
    const std::vector<Case> cases = {{0, 0}, {1.6f, 0}, {1.84f, 30}, {2.8f, 61}, {10, 61}};
    for (const Case& c : cases) {
        const MetaScreenText::Tally tally = MetaScreenText::CountUp(result, c.seconds);
        EXPECT_EQ(tally.gain, c.gain) << c.seconds;
        // The 39 is the balance before the run, 100 - 61, because memoriesAfter already includes
        // the gain.
        EXPECT_EQ(tally.balance, 39 + c.gain) << "the balance climbs with the gain, at " << c.seconds;
    }
    EXPECT_EQ(MetaScreenText::Gained(MetaScreenText::CountUp(result, 3)), "获得灯塔记忆 +61（现有 100）");
}

TEST(MetaScreenBands, TheFooterGrowsForASecondRowAndTheListTakesWhatTheHeirLeaves) {
    const Rect wide(0, 0, 584, 724);
    const Rect narrow(0, 0, 450, 724);
    struct Case {
        Rect content;
        bool heir;
        bool expedition;
        float footer;
        float heirBand;
    };
    // Only a narrow content with the expedition button needs the 112 footer; either condition
    // alone keeps 54. The last case is short enough that the heir band gives way, from 210 to 102.
    const std::vector<Case> cases = {
        {wide, true, true, 54, 210},
        {narrow, true, true, 112, 210},
        {narrow, true, false, 54, 210},
        {narrow, false, true, 112, 0},
        {Rect(0, 0, 450, 300), true, false, 54, 102},
    };
    for (const Case& c : cases) {
        const MetaScreen::ResultBands bands = MetaScreen::Bands(c.content, c.heir, c.expedition);
        EXPECT_FLOAT_EQ(bands.footer, c.footer) << c.content.width << " " << c.expedition;
        EXPECT_FLOAT_EQ(bands.heir, c.heirBand) << c.content.height;
        // The list gets what remains after the footer, the heir band and 16 units of spacing. The
        // first case leaves 724 - 54 - 210 - 16 = 444, the short one 300 - 54 - 102 - 16 = 128.
        EXPECT_FLOAT_EQ(bands.list, std::max(80.0f, c.content.height - c.footer - c.heirBand - 16));
    }
    // Even without an heir band only 150 - 112 - 16 = 22 would remain here, so the minimum of 80
    // wins and the bands add up to more than the content's height.
    EXPECT_FLOAT_EQ(MetaScreen::Bands(Rect(0, 0, 450, 150), true, true).list, 80) << "the list keeps its least";
}

}  // namespace
