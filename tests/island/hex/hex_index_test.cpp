#include "island/hex/hex_index.h"

#include <gtest/gtest.h>

#include <utility>

TEST(HexIndexTest, FindsWhatWasSetAcrossGrowthInEveryDirectionAndNothingElse) {
    HexIndex index;
    EXPECT_FALSE(index.Find(HexCoord(0, 0)));
    // Each one lies outside all before it, on a different side, so the slots are copied into a wider table.
    const HexCoord coords[] = {{0, 0}, {3, -1}, {-7, 2}, {1, 9}, {2, -12}, {-1, -1}, {40, 40}};
    std::size_t position = 0;
    for (HexCoord c : coords) index.Set(c, position++);
    for (std::size_t i = 0; i < std::size(coords); ++i) EXPECT_EQ(index.Find(coords[i]), i) << coords[i].ToString();
    for (HexCoord c : {HexCoord(1, 0), HexCoord(-8, 2), HexCoord(41, 40), HexCoord(-2147483647, 5)})
        EXPECT_FALSE(index.Find(c)) << c.ToString();

    index.Set(HexCoord(3, -1), 99);
    EXPECT_EQ(index.Find(HexCoord(3, -1)), 99u);

    HexIndex moved = std::move(index);
    EXPECT_EQ(moved.Find(HexCoord(-7, 2)), 2u);
    EXPECT_FALSE(index.Find(HexCoord(-7, 2)));  // NOLINT(bugprone-use-after-move): a moved-from index is empty
    index.Set(HexCoord(5, 5), 0);
    EXPECT_EQ(index.Find(HexCoord(5, 5)), 0u);

    moved.Clear();
    EXPECT_FALSE(moved.Find(HexCoord(0, 0)));
}
