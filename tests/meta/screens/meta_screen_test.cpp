/*
 * Plays the meta screen frame by frame and reads the texts it draws, clicking on them where they
 * lie, from the camp through the talents to the results and the ways out. The base fixture builds
 * the run and ends it with the result held in booked, so the figures on the results page are the
 * test's own and must be set before EndRun. Open has to follow before any text is looked for,
 * since the sheet first fades in. A test that builds more than once calls Clean in between, or the
 * old objects would still be in the world.
 */
#include "meta/screens/meta_screen.h"

#include "meta/progression/meta_catalog.h"
#include "meta/screens/meta_screen_fixture.h"
#include "ui/kit/screen_transition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One talent in each branch at the default prices (20, 35, 50), and a blueprint the first run unlocks.
struct Catalogue {
    MetaCatalog catalog;

    Catalogue() {
        const std::vector<std::pair<const char*, const char*>> talents = {
            {"timber", "备用木料"}, {"walls", "石砌塔基"}, {"lens", "明净灯罩"}};
        for (int branch = 0; branch < 3; ++branch) {
            // The reference is good for this turn of the loop only, as the next emplace_back may
            // move the talents.
            TalentDefinition& t = catalog.talents.emplace_back();
            t.id = talents[static_cast<std::size_t>(branch)].first;
            t.displayName = talents[static_cast<std::size_t>(branch)].second;
            t.perRankText = "开局木材 +15";
            t.branch = branch;
        }
        // It names neither building nor relic, so its hint shows the bare id. The condition stays
        // at its default, which counts runs.
        Blueprint& first = catalog.blueprints.emplace_back();
        first.id = "bp_first";
        first.value = 1;
    }
};

// The second value arrives in a recruit as female and the third as its trait, as the expedition
// test shows.
MetaScreenLinks::Person Person(std::string name) {
    return {std::move(name), false, "勤劳", "勤劳：干活快"};
}

class MetaScreenPages : public MetaScreenTest {
protected:
    // The progression keeps a pointer into this catalogue. TearDown clears the world before the
    // fixture's members are destroyed, so the pointer never outlives it.
    Catalogue data;
};

TEST_F(MetaScreenPages, TheCampStartsTheWatchThroughTheCurtainAndGoesAway) {
    Build(&data.catalog, 25);
    Open();
    EXPECT_TRUE(screen->Visible());
    EXPECT_TRUE(Shows("守望者营地"));
    EXPECT_TRUE(Shows("灯塔记忆 25"));
    EXPECT_TRUE(Shows("已完成 0 局 · 最远守住第 0 夜 · 累计击杀 0"));
    EXPECT_TRUE(Shows("bp_first：完成 1 局（0/1）"));
    // Each first rank costs 20, and the label counts every talent that 25 memories could buy by
    // itself, though they pay for only one of the three.
    EXPECT_TRUE(Shows("天赋树（3 项可升级）"));

    ASSERT_TRUE(Click("开始守夜"));
    EXPECT_TRUE(ScreenTransition::Busy());
    EXPECT_EQ(session->State(), SessionState::Camp) << "the run starts behind the closed curtain";
    // The start is tied to the curtain being closed, so the extra tenth of a second carries the
    // frames past that moment.
    Seconds(ScreenTransition::CloseTime + 0.1f);
    EXPECT_EQ(session->State(), SessionState::Playing);
    EXPECT_FALSE(screen->Visible());
    EXPECT_FALSE(Shows("守望者营地"));
}

TEST_F(MetaScreenPages, ATalentBoughtOnItsCardShowsItsRankAndTheNextPriceAtOnce) {
    Build(&data.catalog, 20);
    Open();
    ASSERT_TRUE(Click("天赋树（3 项可升级）"));
    Seconds(0.4f);
    EXPECT_EQ(screen->CurrentPage(), MetaScreen::Page::Talents);
    EXPECT_TRUE(Shows("守望者天赋"));
    EXPECT_TRUE(Shows("备用木料  0/3"));

    ASSERT_TRUE(Click("升级（20 记忆）"));
    // The click's own frame handles the press, and one more draws the card from the new state.
    Frame();
    EXPECT_EQ(progress->Memories(), 0);
    EXPECT_EQ(progress->RankOf(&data.catalog.talents[0]), 1);
    EXPECT_TRUE(Shows("备用木料  1/3"));
    EXPECT_TRUE(Shows("需要 35 记忆"));
    EXPECT_TRUE(Shows("灯塔记忆 0 · 天赋永久生效，下一局开始时应用"));

    // A disabled card takes no click.
    ASSERT_TRUE(Click("需要 35 记忆"));
    // Click returns true once the text is found, whether or not anything reacts, so only the
    // unchanged rank shows that the press was refused.
    EXPECT_EQ(progress->RankOf(&data.catalog.talents[0]), 1);

    ASSERT_TRUE(Click("返回"));
    Seconds(0.4f);
    EXPECT_EQ(screen->CurrentPage(), MetaScreen::Page::Main);
    // With no memories left no rank can be bought, and the label drops its count.
    EXPECT_TRUE(Shows("天赋树"));
}

TEST_F(MetaScreenPages, BelowSixHundredUnitsTheTalentsComeOneBranchAtATime) {
    // A tall screen at the largest UI scale, 4: 2396 pixels are 599 units across, 2400 are 600.
    struct Case {
        int width;
        bool narrow;
    };
    for (const Case& c : std::vector<Case>{{2396, true}, {2400, false}}) {
        // Has to come before Screen and Build: it resets the interface and removes the run of the
        // pass before, whose sheet would otherwise still add its texts.
        Clean();
        Screen(c.width, 4000);
        Build(&data.catalog, 0);
        // Goes straight to the page, so the camp's button and the change of page play no part in
        // the width check.
        screen->SetPage(MetaScreen::Page::Talents);
        Open();
        EXPECT_TRUE(Shows("备用木料  0/3")) << c.width;
        EXPECT_EQ(Shows("石砌塔基  0/3"), !c.narrow) << c.width;
        // The narrow page has a shorter line about the memories, which gives a second sign of the
        // layout besides the hidden branches.
        EXPECT_EQ(Shows("灯塔记忆 0 · 下一局开始时生效"), c.narrow) << c.width;
    }
    // The narrow page's tabs switch the branch.
    Clean();
    Screen(2396, 4000);
    Build(&data.catalog, 0);
    screen->SetPage(MetaScreen::Page::Talents);
    Open();
    ASSERT_TRUE(Click("灯光"));
    Frame();
    EXPECT_EQ(screen->TalentBranch(), 2);
    EXPECT_TRUE(Shows("明净灯罩  0/3"));
    EXPECT_FALSE(Shows("备用木料  0/3"));
}

TEST_F(MetaScreenPages, TheResultsWaitForTheIslandAndCountTheDefeatsShareUp) {
    Build(&data.catalog, 0);
    // Figures that agree with each other: 24 + 9 = 33, times 0.6 is 19.8, rounded to 20. The
    // screen shows what it is given, and the rows for bonus and loot stay away because neither is
    // set.
    booked.nights = 2;
    booked.kills = 9;
    booked.fromNights = 24;
    booked.fromKills = 9;
    booked.multiplier = 0.6f;
    booked.total = 20;
    booked.memoriesAfter = 20;
    booked.nextUnlockHint = "鲸油：完成 2 局（1/2）";
    EndRun(false);
    Open();
    EXPECT_TRUE(Shows("灯塔熄灭了"));
    EXPECT_TRUE(Shows("失败结算"));
    EXPECT_TRUE(Shows("×60%"));
    EXPECT_FALSE(Shows("通关奖励"));
    EXPECT_FALSE(Shows("宝箱里的灯塔记忆（不打折）"));
    EXPECT_TRUE(Shows("下一个解锁 · 鲸油：完成 2 局（1/2）"));
    // Half a second in, the counter still stands at nothing. It runs up afterwards, and three more
    // seconds are enough for it to reach the total.
    EXPECT_TRUE(Shows("获得灯塔记忆 +0（现有 0）"));
    Seconds(3);
    EXPECT_TRUE(Shows("获得灯塔记忆 +20（现有 20）"));

    // Without an expedition the way on is another run; no survivors, no heir choice.
    EXPECT_TRUE(Shows("再来一局"));
    EXPECT_TRUE(Shows("天赋树"));
    EXPECT_FALSE(Shows("返航雾湾港"));
    EXPECT_FALSE(Shows("传承：选一名幸存者（可滚动查看全部）"));
}

TEST_F(MetaScreenPages, AVictoryIsGoldWithItsBonusAndAWithdrawalSaysSo) {
    Build(&data.catalog, 0);
    // Setting these two brings up the rows that the defeat test finds missing.
    booked.bonus = 50;
    booked.fromLoot = 4;
    EndRun(true);
    Open();
    EXPECT_TRUE(Shows("黎明终于到来"));
    EXPECT_TRUE(Shows("通关奖励"));
    EXPECT_TRUE(Shows("+50"));
    EXPECT_TRUE(Shows("宝箱里的灯塔记忆（不打折）"));
    EXPECT_FALSE(Shows("失败结算"));

    Clean();
    Build(&data.catalog, 0);
    session->StartRun();
    // The result in booked still says victory from the first half, so the title has to come from
    // the withdrawal and not from that leftover flag.
    session->Withdraw();
    Open();
    EXPECT_TRUE(Shows("探险暂告一段落"));
}

TEST_F(MetaScreenPages, AnExpeditionsFooterFitsItsButtonsToThePanel) {
    struct Case {
        int width;
        int height;
        bool endless;
        bool sailAgain;
        bool returnOnSecondRow;
    };
    // 1280 x 720 is a wide panel; a phone's is narrower than 580 units.
    const std::vector<Case> cases = {
        {1280, 720, false, true, false}, {1080, 1920, false, true, true}, {1080, 1920, true, false, false}};
    for (const Case& c : cases) {
        Clean();
        Screen(c.width, c.height);
        // Clean has just switched the expedition off, so both flags are set after it in every
        // pass.
        ExpeditionBridge::Active = true;
        ExpeditionBridge::Endless = c.endless;
        Build(&data.catalog, 0);
        EndRun(false);
        Open();
        // Both pointers lead into the current list of texts, so no frame may run before the two
        // are compared.
        const GuiTextRecord* talents = Find("天赋树");
        const GuiTextRecord* harbor = Find("返航雾湾港");
        ASSERT_NE(talents, nullptr) << c.width;
        ASSERT_NE(harbor, nullptr) << c.width;
        EXPECT_FALSE(Shows("再来一局"));
        EXPECT_EQ(Shows("领奖并再次出海"), c.sailAgain) << c.width << " " << c.endless;
        // y grows downwards: a top edge below the other's bottom edge means a second row. In the
        // endless case the phone has one button fewer, and the two share a row.
        EXPECT_EQ(harbor->rect.y > talents->rect.YMax(), c.returnOnSecondRow) << c.width << " " << c.endless;
    }
}

TEST_F(MetaScreenPages, TheWaysHomeHandTheRunBackAndOnlyTheSecondAsksToSailAgain) {
    for (const bool again : {false, true}) {
        Clean();
        // Clean leaves this alone, and the first pass's scene name would otherwise satisfy the
        // second pass's check.
        switchedTo.clear();
        ExpeditionBridge::Active = true;
        Build(&data.catalog, 0);
        // The links belong to the screen that Build has just made, so they are set again in each
        // pass.
        screen->links.survivors = [] { return std::vector<MetaScreenLinks::Person>{Person("阿青")}; };
        EndRun(false);
        Open();
        ASSERT_TRUE(Click(again ? "领奖并再次出海" : "返航雾湾港"));
        // Checked with no waiting, since the return home is carried out within the click's own
        // frame.
        EXPECT_EQ(switchedTo, ExpeditionBridge::HarborScene);
        EXPECT_EQ(ExpeditionBridge::AutoRelaunch, again);
        ASSERT_TRUE(ExpeditionBridge::Pending.has_value());
        ASSERT_TRUE(ExpeditionBridge::Pending->recruit.has_value()) << "the first survivor comes home unasked";
        EXPECT_EQ(ExpeditionBridge::Pending->recruit->name, "阿青");
        EXPECT_FALSE(ExpeditionBridge::Active);
    }
}

TEST_F(MetaScreenPages, AnotherRunReloadsTheSceneBehindTheCurtainAndWaitsInTheCampAgain) {
    int builds = 0;
    // The builder runs again on each load and points the fixture's members at the new objects. The
    // count tells a true reload from a mere reset of the session.
    World::RegisterScene("MetaScreenRun", [&] {
        ++builds;
        Place(&data.catalog);
    });
    World::LoadSceneNow("MetaScreenRun");
    // Lets the placed components start before the run is played and ended.
    Frame();
    EndRun(false);
    Open();
    ASSERT_TRUE(Click("再来一局"));
    EXPECT_TRUE(ScreenTransition::Busy());
    Seconds(ScreenTransition::CloseTime + 0.1f);
    // One build from the direct load and one from the button.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Time::Scale(), 0) << "the fresh scene stands still in its camp";
    ASSERT_NE(GameSession::Current(), nullptr);
    EXPECT_EQ(GameSession::Current()->State(), SessionState::Camp);
    EXPECT_TRUE(Shows("守望者营地"));
}

TEST_F(MetaScreenPages, TheHeirIsChosenByAPressButNotByADragThroughTheList) {
    Build(&data.catalog, 0);
    std::vector<MetaScreenLinks::Person> people;
    for (const char* name : {"阿青", "小满", "石头", "阿禾", "春生", "秋月", "大勇", "小雨"})
        people.push_back(Person(name));
    screen->links.survivors = [&people] { return people; };
    std::vector<std::size_t> chosen;
    // The screen passes back only a position in the list that survivors returned, so both links
    // must work on the same people in the same order.
    screen->links.chooseHeir = [&](std::size_t i) {
        chosen.push_back(i);
        progress->SetHeir(people[i].name, {});
    };
    EndRun(false);
    Open();
    EXPECT_TRUE(Shows("传承：选一名幸存者（可滚动查看全部）"));
    EXPECT_EQ(FindStarting("大勇"), nullptr) << "rows below the viewport are clipped away";

    // A press that carries on into a drag scrolls the list and chooses nobody.
    const Vec2 row = Find("传承")->rect.Center();
    Frame({GuiEvent::PointerDown(row)});
    constexpr int Steps = 12;
    constexpr float StepPixels = 15;
    // Twelve frames of 15 pixels carry the pointer 180 pixels up. The move is spread over frames
    // so that it is taken for a drag, and it brings the later rows into view.
    for (int step = 1; step <= Steps; ++step)
        Frame({GuiEvent::PointerMove(row - Vec2(0, StepPixels * static_cast<float>(step)))});
    Frame({GuiEvent::PointerUp(row - Vec2(0, StepPixels * Steps))});
    EXPECT_TRUE(chosen.empty());
    // Gives the list time to come to rest before positions are read from it.
    Seconds(1);

    // The scrolled list now holds later rows; a plain press on one chooses it.
    const GuiTextRecord* name = FindStarting("小雨");
    ASSERT_NE(name, nullptr) << "the drag scrolled the list";
    // Every row's button has the same label, so the right one is found by its height: the button
    // whose y lies nearest to the name's.
    std::vector<const GuiTextRecord*> buttons;
    for (const GuiTextRecord& t : Gui::Texts())
        if (t.text == "传承") buttons.push_back(&t);
    ASSERT_FALSE(buttons.empty());
    const GuiTextRecord* nearest = buttons.front();
    for (const GuiTextRecord* b : buttons)
        if (std::abs(b->rect.y - name->rect.y) < std::abs(nearest->rect.y - name->rect.y)) nearest = b;
    const Vec2 at = nearest->rect.Center();
    Frame({GuiEvent::PointerDown(at), GuiEvent::PointerUp(at)});
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(people[chosen.front()].name, "小雨");
    Frame();
    EXPECT_TRUE(Shows("已选择"));
}

TEST_F(MetaScreenPages, DuringAnExpeditionTheChosenSurvivorSailsHomeAsARecruit) {
    ExpeditionBridge::Active = true;
    Build(&data.catalog, 0);
    // No chooseHeir link is set, because during an expedition the choice goes to the bridge's
    // recruit instead.
    screen->links.survivors = [] {
        return std::vector<MetaScreenLinks::Person>{Person("阿青"), {"小满", true, "夜猫子 巧手", "夜猫子：夜里干活"}};
    };
    EndRun(false);
    Open();
    EXPECT_TRUE(Shows("带回港口：选一位居民（可滚动查看全部）"));
    std::vector<const GuiTextRecord*> buttons;
    for (const GuiTextRecord& t : Gui::Texts())
        if (t.text == "带回") buttons.push_back(&t);
    ASSERT_EQ(buttons.size(), 2U);
    // The second button belongs to the second survivor. Taking the first would prove little, as
    // the first one comes home without being chosen.
    const Vec2 at = buttons[1]->rect.Center();
    Frame({GuiEvent::PointerDown(at), GuiEvent::PointerUp(at)});
    // Set by the press itself, before any way home is taken.
    ASSERT_TRUE(ExpeditionBridge::Recruit.has_value());
    EXPECT_EQ(ExpeditionBridge::Recruit->name, "小满");
    EXPECT_TRUE(ExpeditionBridge::Recruit->female);
    EXPECT_EQ(ExpeditionBridge::Recruit->trait, "夜猫子 巧手");
    Frame();
    EXPECT_TRUE(Shows("已选择"));
}

TEST_F(MetaScreenPages, WithoutMetaProgressionOrASessionNothingIsDrawn) {
    Build(&data.catalog, 0);
    Open();
    ASSERT_TRUE(Shows("守望者营地"));
    // The session is still there, so this shows that a missing progression alone is enough to keep
    // the sheet from being drawn.
    screen->meta = nullptr;
    Frame();
    EXPECT_FALSE(Shows("守望者营地"));
    screen->session = nullptr;
    EXPECT_FALSE(screen->Visible());
}

}  // namespace
