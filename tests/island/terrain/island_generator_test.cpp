/*
 * Pins the island generator down to one exact map, then checks repeatable seeds and the rules that
 * must hold over many islands, for both the default and the gentle terrain. Letter turns a tile
 * into a character and HeightOfLetter gives the height that character stands for, so whole maps
 * compare as strings while heights are still checked exactly. Both have the default heights built
 * in and suit only maps made with default settings. Gentle maps are checked through GentleLevel
 * instead, which turns a height back into a whole step.
 */
#include "island/terrain/island_generator.h"

#include "engine/core/random.h"
#include "island/hex/hex_area.h"
#include "island/terrain/island_settings.h"
#include "island/terrain/path_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One tile as a letter: W water, S sand, G grass, F forest, R rock; lower case for the outer terrace.
char Letter(const IslandTile& tile) {
    // The cuts lie between the two terraces: 1.5 separates 1.2 from 1.9, and 2.1 separates rock at
    // 1.8 from rock at 2.5. A changed default height that crosses a cut changes the letter.
    switch (tile.terrain) {
    case TerrainType::Water: return 'W';
    case TerrainType::Sand: return 'S';
    case TerrainType::Grass: return tile.topHeight > 1.5f ? 'G' : 'g';
    case TerrainType::Forest: return tile.topHeight > 1.5f ? 'F' : 'f';
    case TerrainType::Rock: return tile.topHeight > 2.1f ? 'R' : 'r';
    }
    // Matches no letter in the expected map, and HeightOfLetter answers -1 for it, so an unknown
    // terrain fails the tests.
    return '?';
}

// The height each letter stands for with the default settings.
float HeightOfLetter(char letter) {
    switch (letter) {
    case 'W': return 0.12f;
    case 'S': return 0.5f;
    case 'g':
    case 'f': return 1.2f;
    case 'G':
    case 'F': return 1.9f;
    case 'r': return 1.8f;
    case 'R': return 2.5f;
    default: return -1.0f;
    }
}

std::string Letters(const IslandMap& map) {
    std::string out;
    for (const IslandTile& tile : map.Tiles()) out += Letter(tile);
    return out;
}

TEST(IslandGeneratorTest, OneSeedAlwaysBuildsThisIsland) {
    // Saves keep tiles by coordinate, so any change to the generator that moves a single tile breaks every
    // saved run. One row per q, from -8 to 8, r ascending.
    const std::vector<std::string> rows = {
        "WWWWWSSSW",       "SSWWSffgfW",      "SSSWSgggggS",      "fgffggfggggg",      "gggfgrGFGgfgg",
        "SgrgFgGFGGffgS",  "WSgGGGGGFGggfgS", "WWSffGGGGFGggfgW", "WWSggFGGGGGgGGgfW", "WWSrGGRGGFgggrgW",
        "WWSgfGGGFgggggW", "WWSffggGGggggS",  "WSgfgggRGggSS",    "WggfggGGFfgS",      "SggggggGFfg",
        "fggSgggfgg",      "SWWWWSWWS",
    };
    // The row for q holds 17 - |q| tiles, from 9 at the ends to 17 in the middle, so the rows join
    // without padding into 217 letters.
    std::string expected;
    for (const std::string& row : rows) expected += row;

    const IslandMap map = IslandGenerator::Generate(IslandSettings{}, 4242);
    EXPECT_EQ(map.Seed(), 4242);
    // Has to stop the test on a mismatch, because the loop indexes both the tiles and the string
    // by the same counter.
    ASSERT_EQ(map.Count(), expected.size());
    std::size_t i = 0;
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, 8)) {
        const IslandTile& tile = map.Tiles()[i];
        ASSERT_EQ(tile.coord, c) << i;
        EXPECT_EQ(Letter(tile), expected[i]) << c.ToString();
        // The letter only tells on which side of a cut the height lies; this pins the height
        // itself.
        EXPECT_FLOAT_EQ(tile.topHeight, HeightOfLetter(expected[i])) << c.ToString();
        ++i;
    }
}

TEST(IslandGeneratorTest, SeedsRepeatAndDiffer) {
    IslandSettings settings;
    const IslandMap first = IslandGenerator::Generate(settings, 77);
    const IslandMap again = IslandGenerator::Generate(settings, 77);
    EXPECT_EQ(Letters(first), Letters(again));
    EXPECT_NE(Letters(first), Letters(IslandGenerator::Generate(settings, 78)));

    // The grid's generator goes on from where the offsets left it, so the offsets must be its first two draws.
    SeededRandom rng(77);
    // x must be drawn before z. Separate statements fix that order, which two draws in the
    // arguments of one call would not.
    const int x = rng.Next(0, 10000);
    const int z = rng.Next(0, 10000);
    SeededRandom same(77);
    const IslandGenerator::Offsets offsets = IslandGenerator::DrawOffsets(same);
    EXPECT_EQ(offsets.x, static_cast<float>(x));
    EXPECT_EQ(offsets.z, static_cast<float>(z));
    // Equal next draws show that DrawOffsets used up exactly two numbers.
    EXPECT_EQ(same.Next(), rng.Next());
    EXPECT_EQ(Letters(IslandGenerator::Build(settings, 77, offsets)), Letters(first));

    // Seed 0 asks for a drawn seed, and any other, like 31 below, is returned as it is. Fixing the
    // random state keeps the comparison of the two draws from failing by chance.
    Random::InitState(5);
    const int drawnA = IslandGenerator::ResolveSeed(0);
    const int drawnB = IslandGenerator::ResolveSeed(0);
    EXPECT_GE(drawnA, 1);
    EXPECT_LE(drawnA, 99998);
    EXPECT_NE(drawnA, drawnB);
    EXPECT_EQ(IslandGenerator::ResolveSeed(31), 31);
}

TEST(IslandGeneratorTest, RunIslandsHaveRockForestAndARoadToTheBeacon) {
    // Over many seeds: the centre is always the beacon's grass plateau, every run island has forest, nearly
    // all have rock, and monsters can walk from every passable rim tile to the centre.
    const IslandSettings settings;
    constexpr int Seeds = 500;
    int withRock = 0;
    int withForest = 0;
    int withRoad = 0;
    for (int seed = 1; seed <= Seeds; ++seed) {
        SCOPED_TRACE(seed);
        const IslandMap map = IslandGenerator::Generate(settings, seed);
        ASSERT_EQ(map.Count(), 217u);
        bool rock = false;
        bool forest = false;
        for (const IslandTile& tile : map.Tiles()) {
            rock = rock || tile.terrain == TerrainType::Rock;
            forest = forest || tile.terrain == TerrainType::Forest;
            const int d = HexCoord::Distance(tile.coord, HexCoord::Zero);
            // Covers the centre and its six neighbours.
            if (d < 2) {
                ASSERT_EQ(tile.terrain, TerrainType::Grass);
                ASSERT_FLOAT_EQ(tile.topHeight, IslandGenerator::CenterHeight(settings));
            }
            if (d == 2) {
                ASSERT_TRUE(tile.terrain != TerrainType::Water && tile.terrain != TerrainType::Sand);
            }
            const char letter = Letter(tile);
            ASSERT_FLOAT_EQ(tile.topHeight, HeightOfLetter(letter)) << tile.coord.ToString();
            // Stricter than the check above: the second ring must also belong to the upper
            // terrace, so lower case letters fail.
            if (d == 2) {
                ASSERT_TRUE(letter == 'G' || letter == 'F' || letter == 'R') << tile.coord.ToString();
            }
        }
        withRock += rock ? 1 : 0;
        withForest += forest ? 1 : 0;

        // The field is built outward from the centre, so a tile it contains has a way there.
        const CostField field = PathField::Build(map, HexCoord::Zero);
        bool rimReached = false;
        bool allRimReached = true;
        for (const IslandTile& tile : map.Tiles()) {
            if (HexCoord::Distance(tile.coord, HexCoord::Zero) != settings.mapRadius) continue;
            if (!PathField::Passable(tile.terrain)) continue;
            const bool reached = field.Contains(tile.coord);
            rimReached = rimReached || reached;
            allRimReached = allRimReached && reached;
        }
        // Both flags are needed. On an island without a passable rim tile allRimReached would stay
        // true although nothing was tested.
        withRoad += rimReached && allRimReached ? 1 : 0;
    }
    RecordProperty("islands_with_rock", withRock);
    RecordProperty("islands_with_forest", withForest);
    // Whole-number form of at least nine in ten, here 450 of 500 islands.
    EXPECT_GE(withRock * 10, Seeds * 9);
    EXPECT_EQ(withForest, Seeds);
    EXPECT_EQ(withRoad, Seeds);
}

// The gentle level of a land tile, from its height.
int GentleLevel(const IslandSettings& s, const IslandTile& tile) {
    // Level 0 lies 1.1 steps above the beach height of 0.5. Plain grass at 0.5 plus 3.1 steps
    // therefore comes out as level 2.
    float h = tile.topHeight - (s.gentleStep * 1.1f + 0.5f);
    if (tile.terrain == TerrainType::Rock) h -= s.rockRise;
    if (tile.steep) h -= s.bluffRise;
    // Rounding absorbs float error, but it also hides a height that is off by less than half a
    // step.
    return static_cast<int>(std::lround(h / s.gentleStep));
}

TEST(IslandGeneratorTest, GentleTerrainStepsDownToTheBeach) {
    IslandSettings settings;
    settings.gentleTerrain = true;
    settings.inlandLakes = true;
    settings.mountainRange = true;
    settings.gentleBluffs = true;
    settings.mapRadius = 11;
    int bluffs = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const IslandMap map = IslandGenerator::Generate(settings, seed);
        // Radius 11 gives 3 * 11 * 12 + 1 = 397 tiles.
        ASSERT_EQ(map.Count(), static_cast<std::size_t>(3 * 11 * 12 + 1));
        for (const IslandTile& tile : map.Tiles()) {
            const int d = HexCoord::Distance(tile.coord, HexCoord::Zero);
            if (d < 2) {
                ASSERT_EQ(tile.terrain, TerrainType::Grass);
            }
            if (tile.terrain == TerrainType::Water) {
                ASSERT_FLOAT_EQ(tile.topHeight, 0.12f);
                continue;
            }
            if (tile.terrain == TerrainType::Sand) {
                ASSERT_FLOAT_EQ(tile.topHeight, 0.5f);
                continue;
            }
            if (tile.steep) {
                ++bluffs;
                // Since a bluff is never rock, the two rises taken off in GentleLevel do not add
                // up on one tile.
                ASSERT_NE(tile.terrain, TerrainType::Rock);
                ASSERT_GE(d, 5);
            }
            const int level = GentleLevel(settings, tile);
            ASSERT_GE(level, tile.steep ? 1 : 0);
            ASSERT_LT(level, settings.gentleLevels);
            // Larger than any level, so it still being there afterwards means that no neighbour
            // counted.
            int lowest = 99;
            for (int dir = 0; dir < 6; ++dir) {
                const IslandTile* n = map.Find(tile.coord.Neighbor(dir));
                if (n == nullptr || n->terrain == TerrainType::Water) continue;
                // Sand counts as level -1, so a tile beside a beach must be level 0, and a bluff,
                // which needs at least level 1, cannot touch one. Water was skipped above, so the
                // drop to a lake or the sea is not limited.
                lowest = std::min(lowest, n->terrain == TerrainType::Sand ? -1 : GentleLevel(settings, *n));
            }
            if (lowest != 99) {
                ASSERT_LE(level, lowest + 1) << tile.coord.ToString();
            }
        }
    }
    // Makes sure the bluff checks in the loop ran at least once.
    EXPECT_GT(bluffs, 0);

    settings.gentleBluffs = false;
    const IslandMap plain = IslandGenerator::Generate(settings, 3);
    EXPECT_TRUE(std::none_of(plain.Tiles().begin(), plain.Tiles().end(), [](const IslandTile& t) { return t.steep; }));
}

}  // namespace
