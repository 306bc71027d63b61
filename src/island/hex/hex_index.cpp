#include "island/hex/hex_index.h"

#include <algorithm>

namespace {
// A side that has to grow grows by a few more columns or rows, so that a table filled ring by ring from its
// centre does not copy its slots for every tile.
constexpr std::int64_t GrowthMargin = 4;
}  // namespace

void HexIndex::Set(HexCoord coord, std::size_t position) {
    if (!SlotOf(coord)) {
        const bool none = slots.empty();
        std::int64_t q0 = coord.q, r0 = coord.r, q1 = coord.q, r1 = coord.r;
        if (!none) {
            q0 = coord.q < qMin ? coord.q - GrowthMargin : qMin;
            r0 = coord.r < rMin ? coord.r - GrowthMargin : rMin;
            q1 = coord.q >= qMin + width ? coord.q + GrowthMargin : qMin + width - 1;
            r1 = coord.r >= rMin + height ? coord.r + GrowthMargin : rMin + height - 1;
        }
        const std::int64_t newWidth = q1 - q0 + 1;
        const std::int64_t newHeight = r1 - r0 + 1;
        std::vector<std::uint32_t> grown(static_cast<std::size_t>(newWidth * newHeight), Empty);
        for (std::int64_t r = 0; r < height && !none; ++r)
            std::copy_n(slots.begin() + static_cast<std::ptrdiff_t>(r * width), width,
                        grown.begin() + static_cast<std::ptrdiff_t>((r + rMin - r0) * newWidth + (qMin - q0)));
        qMin = q0;
        rMin = r0;
        width = newWidth;
        height = newHeight;
        slots = std::move(grown);
    }
    slots[*SlotOf(coord)] = static_cast<std::uint32_t>(position);
}

void HexIndex::Clear() {
    *this = HexIndex();
}
