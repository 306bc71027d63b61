/*
 * Plays story scenes line by line and checks when chapters open. A scene asked for becomes active
 * or waits in a queue, and advancing past its last line marks it seen and starts the next. The
 * periodic check reads chapter, expeditions, tutorial step and the resident count passed in, and
 * it does nothing while a scene is showing. For that reason tests run the queue empty before they
 * look at what was seen.
 */
#include "harbor/story/harbor_story.h"

#include "harbor/harbor_fixture.h"

#include <gtest/gtest.h>

namespace {

StoryScene Scene(const char* id, int lines, const char* goal = "") {
    StoryScene scene;
    scene.id = id;
    scene.goal = goal;
    for (int i = 0; i < lines; ++i) scene.lines.push_back({"薇拉", "……"});
    return scene;
}

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ids must match those the chapter checks ask for. Filling the catalog here works
        // because the rules refer to this object rather than to a copy.
        catalog.story = {Scene("intro", 2, "把港口办起来"), Scene("ready", 1), Scene("chapter3", 1),
                         Scene("chapter4", 1), Scene("prosper", 1)};
    }
    // Ending a scene starts the next one waiting, so this empties the queue too.
    void Finish() {
        while (story.ActiveStory()) story.AdvanceStory();
    }

    HarborCatalog catalog;
    HarborSave save;
    FixtureWorld world;
    HarborRules rules{save, catalog, world};
    HarborStory& story = rules.story;
};

TEST_F(StoryTest, ScenesPlayInTurnAndAreSeenAtTheirEnd) {
    story.PlayStory("intro");
    story.PlayStory("ready");
    // A scene already waiting is not queued twice, and an unknown id is ignored, so one scene
    // waits.
    story.PlayStory("ready");
    story.PlayStory("nowhere");
    EXPECT_EQ(story.Waiting(), 1u);
    story.AdvanceStory();
    EXPECT_FALSE(story.Seen("intro"));
    EXPECT_EQ(story.StoryLine(), 1);
    story.AdvanceStory();
    EXPECT_TRUE(story.Seen("intro"));
    EXPECT_EQ(save.goal, "把港口办起来");
    EXPECT_TRUE(rules.outbox.writeRequested);
    ASSERT_NE(story.ActiveStory(), nullptr);
    EXPECT_EQ(story.ActiveStory()->id, "ready");
    Finish();
    EXPECT_FALSE(story.Seen("nowhere"));
    story.PlayStory("intro");
    EXPECT_EQ(story.ActiveStory(), nullptr);
}

// Chapter 2 with every condition met enters chapters 3 and 4 in one check, and queues prosper behind.
TEST_F(StoryTest, ChaptersRiseInOneCheck) {
    save.chapter = 2;
    save.expeditions = 5;
    save.everBuiltSmelter = true;
    story.CheckStory(40);
    EXPECT_EQ(save.chapter, 4);
    EXPECT_EQ(rules.outbox.LastToast(), "第4章：新的建筑和科技出现了！");
    EXPECT_EQ(rules.outbox.toasts.size(), 2u);
    EXPECT_EQ(story.ActiveStory()->id, "chapter3");
    EXPECT_EQ(story.Waiting(), 2u);
    Finish();
    EXPECT_TRUE(story.Seen("chapter4"));
    EXPECT_TRUE(story.Seen("prosper"));
    // Entering a lower chapter than the current one never takes the chapter back.
    story.EnterChapter(3, "chapter3");
    EXPECT_EQ(save.chapter, 4);
}

TEST_F(StoryTest, ReadyWaitsForTheTutorialAndNothingRunsUnderAScene) {
    // With intro already seen, it cannot start and hide whether ready does.
    save.seenStory = {"intro"};
    save.tutorialStep = 4;
    story.CheckStory(0);
    EXPECT_EQ(story.ActiveStory(), nullptr);
    save.tutorialStep = 5;
    story.Update(0.5f, 0);
    ASSERT_NE(story.ActiveStory(), nullptr);
    save.chapter = 2;
    save.expeditions = 3;
    // 3 expeditions and 16 residents are just enough for chapter 3, so only the showing scene
    // holds it back.
    story.CheckStory(16);
    EXPECT_EQ(save.chapter, 2);  // A scene is showing.
}

TEST_F(StoryTest, ChapterHints) {
    EXPECT_EQ(story.ChapterHint(0), "第一章「归港」：出海一次，开启第二章");
    save.chapter = 2;
    save.expeditions = 7;
    // Counts are shown no higher than their goal: 7 expeditions read 3/3 and 20 residents read
    // 16/16.
    EXPECT_EQ(story.ChapterHint(20), "第二章「田园」：出海 3/3 次、居民 16/16，开启第三章");
    save.chapter = 3;
    save.expeditions = 1;
    EXPECT_EQ(story.ChapterHint(0), "第三章「矿脉」：出海 1/5 次、建成冶炼厂，开启第四章");
    save.everBuiltSmelter = true;
    EXPECT_EQ(story.ChapterHint(0), "第三章「矿脉」：出海 1/5 次、建成冶炼厂 ✓，开启第四章");
    save.chapter = 4;
    EXPECT_EQ(story.ChapterHint(0), "第四章「繁荣」：造出最值钱的货，点亮通往雾心岛的航道");
}

}  // namespace
