/*
 * Pins down the arithmetic, random numbers and noise of the engine core. Roundings are tried on
 * ties and on values outside the range of int. The two random generators and the noise must repeat
 * their values exactly, the shared one from a saved state and the seeded one from its seed. The
 * remaining loops check ranges over many draws, seeds and sample points, including inputs that are
 * not finite.
 */
#include "engine/core/numbers.h"

#include "engine/core/noise.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

TEST(NumbersTest, RoundingsAndSaturation) {
    // 1.7f lies slightly above 1.7, but the float product rounds to exactly 42.5, so this is a
    // real tie and goes to the even 42.
    EXPECT_EQ(Numbers::RoundToEven(25 * 1.7f), 42);
    EXPECT_EQ(Numbers::RoundToEven(42.5f), 42);
    EXPECT_EQ(Numbers::RoundToEven(43.5f), 44);
    EXPECT_EQ(Numbers::RoundAwayFromZero(42.5f), 43);
    EXPECT_EQ(Numbers::RoundAwayFromZero(-0.5f), -1);
    // Converting a float that does not fit into int is undefined in C++, so the limit has to be
    // chosen before the conversion.
    EXPECT_EQ(Numbers::RoundToEven(1e20f), INT_MAX);
    EXPECT_EQ(Numbers::RoundAwayFromZero(-1e20f), INT_MIN);
    EXPECT_EQ(Numbers::AddSaturating(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(Numbers::MultiplySaturating(INT_MIN, 2), INT_MIN);
}

TEST(RandomTest, StateRoundTripsAndZeroStateIsReplaced) {
    Random::InitState(1234);
    const Random::State saved = Random::GetState();
    const float a = Random::Value();
    const int b = Random::Range(0, 10);
    // Putting the state back must replay both draws, and in the same order: first the float, then
    // the integer.
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 10), b);
    Random::SetState({0, 0, 0, 0});
    EXPECT_NE(Random::NextUInt(), 0u);
}

TEST(RandomTest, SeededGeneratorIsFixedForEver) {
    // Islands are saved as tile coordinates: these values must never change.
    SeededRandom r(42);
    const int first = r.Next();
    const int second = r.Next(100);
    SeededRandom again(42);
    EXPECT_EQ(again.Next(), first);
    EXPECT_EQ(again.Next(100), second);
    // Seeds above the generator's magic number wrap in their arithmetic; survivors' looks seed with name hashes.
    SeededRandom large(2000000000);
    // The draws are kept in variables because each one moves the generator on; the three values
    // are pinned as a sequence.
    const int a = large.Next();
    const int b = large.Next();
    const int c = large.Next();
    EXPECT_EQ(a, 224431583);
    EXPECT_EQ(b, 2141996799);
    EXPECT_EQ(c, 1553033465);
    SeededRandom bounded(7);
    for (int i = 0; i < 1000; ++i) {
        const int v = bounded.Next(3, 9);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 9);
    }
}

TEST(RandomTest, SeededGeneratorTakesEverySeed) {
    // Seeds above the table's magic number once overflowed while the table was set up.
    for (int seed : {626211936, 1000000000, INT_MAX, INT_MIN, -2000000000}) {
        SeededRandom r(seed);
        for (int i = 0; i < 200; ++i) {
            const int v = r.Next(1000);
            ASSERT_GE(v, 0) << seed;
            ASSERT_LT(v, 1000) << seed;
        }
    }
}

TEST(NoiseTest, SpansTheWholeRangeAndIsSmooth) {
    // Each bound starts at the opposite end of the range, so the samples themselves have to push
    // low below 0.1 and high above 0.9.
    float low = 1, high = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const float v = Noise::Perlin(x * 0.137f, y * 0.137f);
            low = std::min(low, v);
            high = std::max(high, v);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
        }
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.9f);
    EXPECT_NEAR(Noise::Perlin(3.0f, 4.0f), Noise::Perlin(3.001f, 4.0f), 0.01f);
}

TEST(NoiseTest, GivesTheSameValuesForEverAndSomethingInRangeForAnyInput) {
    // Islands are saved as tile coordinates, so these may never change.
    struct Sample {
        float x, y, value;
    };
    // Hexadecimal literals give the coordinates bit for bit: 0x1.88p+3 is 1.53125 * 8 = 12.25. The
    // results are compared with EXPECT_EQ, without tolerance, so a change in the last bit fails
    // too.
    constexpr Sample Pinned[] = {
        {0x1.333334p-2f, 0x1.666666p-1f, 0.621489048f},  {0x1.88p+3f, -0x1.cp+1f, 0.159382164f},
        {-0x1.93999ap+6f, 0x1.48ccccp+5f, 0.597089767f}, {0x1.f42666p+9f, -0x1.b8ccccp+5f, 0.404137433f},
        {-0x1.f147aep+2f, -0x1.47ae14p-7f, 0.57738781f},
    };
    for (const Sample& s : Pinned) EXPECT_EQ(Noise::Perlin(s.x, s.y), s.value) << s.x << ", " << s.y;
    const float inf = std::numeric_limits<float>::infinity();
    // Even the smallest of the large values, 1e19f, is beyond a signed 64-bit integer, so no cell
    // index can be had by a plain conversion. A NaN result would fail both comparisons below.
    for (const float odd : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 3e38f, -3e38f, 1e19f}) {
        SCOPED_TRACE(odd);
        for (const float v : {Noise::Perlin(odd, 0.25f), Noise::Perlin(0.25f, odd)}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
}

}  // namespace
