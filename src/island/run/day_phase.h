#pragma once

#include <cstdint>

/// The run's two phases. The values are saved, so they never change.
enum class DayPhase : std::int32_t { Day = 0, Night = 1 };
