#pragma once

#include <array>
#include <cstdint>

/// The 24 goods of the harbor. The value is the index into every goods array of the harbor, so the
/// members must keep this order and this count.
enum class HarborGood : std::int32_t {
    Wood,
    Stone,
    Fish,
    Wheat,
    Bread,
    Oil,
    Cotton,
    Sugarcane,
    Wool,
    Milk,
    Cloth,
    Sugar,
    Cheese,
    IronOre,
    Coal,
    Clay,
    GoldOre,
    Iron,
    Brick,
    Gold,
    Cake,
    Uniform,
    Tools,
    Jewelry,
};

inline constexpr int HarborGoodCount = 24;

/// One slot per good, indexed by the good's value.
template <typename T>
using GoodArray = std::array<T, HarborGoodCount>;

/// Whether a stored integer names a good.
constexpr bool IsHarborGood(int value) {
    return value >= 0 && value < HarborGoodCount;
}
constexpr int GoodIndex(HarborGood good) {
    return static_cast<int>(good);
}
