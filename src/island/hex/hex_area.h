#pragma once

#include "island/hex/hex_coord.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

/// The coordinates within a radius of a centre, produced one at a time: q ascending, then r ascending.
/// Each begin() starts the sweep again from its first coordinate.
class HexArea {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = HexCoord;
        using difference_type = std::ptrdiff_t;
        using pointer = const HexCoord*;
        using reference = HexCoord;

        Iterator() = default;
        HexCoord operator*() const { return {center.q + dq, center.r + dr}; }
        Iterator& operator++() {
            if (++dr > RowEnd()) {
                ++dq;
                dr = RowStart();
            }
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.dq == b.dq && a.dr == b.dr; }

    private:
        friend class HexArea;
        Iterator(HexCoord areaCenter, int areaRadius, int startQ)
            : center(areaCenter), radius(areaRadius), dq(startQ), dr(RowStart()) {}
        int RowStart() const { return std::max(-radius, -dq - radius); }
        int RowEnd() const { return std::min(radius, -dq + radius); }

        HexCoord center;
        int radius = 0;
        int dq = 0;
        int dr = 0;
    };

    HexArea(HexCoord areaCenter, int areaRadius) : center(areaCenter), radius(areaRadius) {}

    Iterator begin() const { return radius < 0 ? end() : Iterator(center, radius, -radius); }
    Iterator end() const { return Iterator(center, std::max(radius, 0), std::max(radius, 0) + 1); }
    /// 3 R (R + 1) + 1 for a radius R of 0 or more.
    int Count() const { return radius < 0 ? 0 : 3 * radius * (radius + 1) + 1; }

private:
    HexCoord center;
    int radius;
};
