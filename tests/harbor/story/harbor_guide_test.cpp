/*
 * Checks two parts of the guide. The first is a static mapping from the current quest to the thing
 * to point at. The second is a tile suggestion that scores buildable land and holds its answer
 * between calls. The suggestion cases share one guide object, so their order and the time passed
 * to each call matter.
 */
#include "harbor/story/harbor_guide.h"

#include "harbor/save/harbor_quest.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(HarborGuideTest, AimFollowsTheTutorialQuest) {
    EXPECT_EQ(HarborGuide::AimFor(nullptr), HarborGuide::Aim::None);
    const std::pair<QuestKind, HarborGuide::Aim> table[] = {
        {QuestKind::Road, HarborGuide::Aim::Dock},           {QuestKind::Deliver, HarborGuide::Aim::Dock},
        {QuestKind::Build, HarborGuide::Aim::SuggestedTile}, {QuestKind::Export, HarborGuide::Aim::CaptainOrDock},
        {QuestKind::Research, HarborGuide::Aim::Scholar},    {QuestKind::Assign, HarborGuide::Aim::IdleProducer},
        {QuestKind::Import, HarborGuide::Aim::None},
    };
    for (const auto& [kind, aim] : table) {
        HarborQuest quest;
        quest.kind = kind;
        EXPECT_EQ(HarborGuide::AimFor(&quest), aim) << static_cast<int>(kind);
    }
}

TEST(HarborGuideTest, SuggestsTheTileNearTheRoadsAndKeepsItForASecond) {
    const std::vector<HexCoord> land{{3, 0}, {0, 2}, {1, 1}, {-2, 0}};
    std::vector<HexCoord> anchors{{0, 0}, {0, 1}};
    std::set<std::pair<int, int>> blocked;
    auto canBuild = [&](HexCoord c) { return !blocked.count({c.q, c.r}); };
    HarborGuide guide;
    // (0, 2): 2 + 3 × 1 = 5 ties with (1, 1): 2 + 3 × 1 = 5; land order keeps the first.
    EXPECT_EQ(guide.SuggestTile("house", 0, land, anchors, {0, 0}, canBuild), (HexCoord{0, 2}));
    blocked.insert({0, 2});  // No longer buildable: the cache gives way at once.
    EXPECT_EQ(guide.SuggestTile("house", 0.1f, land, anchors, {0, 0}, canBuild), (HexCoord{1, 1}));
    blocked.clear();  // The better tile is free again, but the answer stands for a second.
    EXPECT_EQ(guide.SuggestTile("house", 0.5f, land, anchors, {0, 0}, canBuild), (HexCoord{1, 1}));
    // 0.5 + 0.6 = 1.1 seconds since (1, 1) was chosen, so the land is scored again and (0, 2)
    // wins.
    EXPECT_EQ(guide.SuggestTile("house", 0.6f, land, anchors, {0, 0}, canBuild), (HexCoord{0, 2}));
    // No time passes, yet the held (0, 2) is not reused for another id and anchor. (-2, 0) scores
    // 2 + 3 × 1 = 5 against 2 + 3 × 3 = 11 for (0, 2).
    EXPECT_EQ(guide.SuggestTile("garden", 0, land, std::vector<HexCoord>{{-2, 1}}, {0, 0}, canBuild),
              (HexCoord{-2, 0}));
    for (HexCoord c : land) blocked.insert({c.q, c.r});
    guide.Reset();
    EXPECT_EQ(guide.SuggestTile("house", 0, land, anchors, {0, 0}, canBuild), std::nullopt);
}

}  // namespace
