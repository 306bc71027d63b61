#pragma once

#include <cstdint>

/// Where a run stands: the camp before it, play, or its end.
enum class SessionState : std::int32_t {
    /// The camp screen before a run: the island is hidden and time stands still.
    Camp = 0,
    Playing = 1,
    Over = 2,
};
