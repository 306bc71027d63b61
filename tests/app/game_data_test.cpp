#include "app/game_data.h"

#include "island/buildings/building_catalog.h"
#include "meta/codex/codex.h"
#include "meta/codex/codex_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every file under data/ reads strictly and every id between them resolves, which is what a start needs;
// the encyclopedia then finds its catalogue where it looks.
TEST(GameDataTest, TheShippedDataLoadsWholeAndTheCodexFindsItsCatalogue) {
    ASSERT_EQ(GameData::Problems(), "");
    EXPECT_TRUE(GameData::Loaded());
    EXPECT_FALSE(GameData::Buildings().buildings.empty());
    ASSERT_NE(CodexCatalog::Load(), nullptr);
    EXPECT_FALSE(CodexCatalog::Load()->enemies.empty());
    Codex::Invalidate();
}
