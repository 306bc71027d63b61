#pragma once

#include <cstdint>

/// The build-bar group of a building kind. Special kinds have no tab.
enum class HarborCategory : std::int32_t { Housing, Farm, Processing, Mining, Decor, Special };

inline constexpr int HarborCategoryCount = 6;
