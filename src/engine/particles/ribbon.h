#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <span>

struct DynamicBatch;

/// The triangles of a flat band through a row of points, shared by lines and trails. Corners are mitred,
/// or rounded when asked for corner vertices; open ends are square, or rounded when asked for cap vertices.
/// Points that repeat the one before are skipped; fewer than two distinct points build nothing.
class Ribbon {
public:
    struct Point {
        Vec3 position;
        float width = 1;
        Color color{1};
        /// Texture coordinate along the band.
        float u = 0;
    };
    struct Style {
        bool loop = false;
        int cornerVertices = 0;
        int capVertices = 0;
        /// Facing the eye: the band turns at each point to face it. Otherwise it lies across `axis`.
        bool faceEye = true;
        /// Both in the points' space.
        Vec3 eye{0};
        Vec3 axis{0, 0, 1};
        /// From the points' space to the world; vertices are written in world space.
        Mat4 toWorld{1};
    };

    /// Adds the band's vertices and triangles to the batch's open run.
    static void Build(std::span<const Point> points, const Style& style, DynamicBatch& batch);
};
