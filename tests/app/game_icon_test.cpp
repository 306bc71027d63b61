/*
 * Paints the icon once and probes single pixels for opacity and colour, so the look is held by
 * thresholds and not by an exact image.
 */
#include "app/game_icon.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Pixel {
    int r, g, b, a;
};

// Takes the place as shares of the size, which must stay below 1 to remain inside the row and the
// buffer. At size 128, (0.5, 0.33) is column 64 of row 42, four bytes to a pixel.
Pixel At(const std::vector<std::uint8_t>& icon, int size, float u, float v) {
    const auto x = static_cast<std::size_t>(u * static_cast<float>(size));
    const auto y = static_cast<std::size_t>(v * static_cast<float>(size));
    const std::size_t i = ((y * static_cast<std::size_t>(size)) + x) * 4;
    return {icon[i], icon[i + 1], icon[i + 2], icon[i + 3]};
}

TEST(GameIcon, IsARoundedSquareWithALitLampAboveTheSea) {
    constexpr int Size = 128;
    const std::vector<std::uint8_t> icon = GameIcon::Paint(Size);
    ASSERT_EQ(icon.size(), std::size_t{Size * Size * 4});

    EXPECT_EQ(At(icon, Size, 0, 0).a, 0) << "the corners are cut round";
    EXPECT_EQ(At(icon, Size, 0.5F, 0.02F).a, 255) << "the square reaches its edges between the corners";

    const Pixel lamp = At(icon, Size, 0.5F, 0.33F);
    EXPECT_GT(lamp.r, 230);
    EXPECT_GT(lamp.r, lamp.b + 60) << "the lamp burns warm";

    const Pixel sea = At(icon, Size, 0.1F, 0.9F);
    EXPECT_GT(sea.b, sea.r) << "the sea is blue";

    // Sampled edges: some pixel on the curve of a corner is neither in nor out.
    bool partial = false;
    // Walks the diagonal in from the first corner over 32 pixels, far enough to cross its curve
    // from clear to solid.
    for (int i = 0; i < Size / 4; ++i) {
        const Pixel p = At(icon, Size, static_cast<float>(i) / Size, static_cast<float>(i) / Size);
        partial = partial || (p.a > 0 && p.a < 255);
    }
    EXPECT_TRUE(partial);
}

}  // namespace
