#pragma once

#include "engine/core/math.h"

/// An axis-aligned rectangle in GUI units or pixels, from its top-left corner. It contains the points
/// with x in [x, x + width) and y in [y, y + height).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float left, float top, float w, float h) : x(left), y(top), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Position() const { return Vec2(x, y); }
    constexpr Vec2 Size() const { return Vec2(width, height); }
    constexpr Vec2 Center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y;
    }
    /// The overlap of two rectangles; zero-sized when they do not meet.
    constexpr Rect Intersect(const Rect& o) const {
        float left = x > o.x ? x : o.x;
        float top = y > o.y ? y : o.y;
        float right = XMax() < o.XMax() ? XMax() : o.XMax();
        float bottom = YMax() < o.YMax() ? YMax() : o.YMax();
        if (right < left) right = left;
        if (bottom < top) bottom = top;
        return MinMax(left, top, right, bottom);
    }
    constexpr bool operator==(const Rect&) const = default;
};
