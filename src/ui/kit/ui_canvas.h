#pragma once

#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Texture;

/// A small painter for the kit's art: shapes given by signed distances (negative inside, in pixels),
/// drawn with smooth edges over what is already there. Coordinates are pixels from the top left.
class UiCanvas {
public:
    using Sdf = std::function<float(Vec2)>;
    using Paint = std::function<Color(Vec2)>;

    UiCanvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    /// Covers the shape in one colour; `soft` widens the edge into a blur (a shadow).
    void Fill(const Sdf& shape, Color color, float soft = 1);
    /// Covers the shape with a colour that varies over the canvas.
    void Fill(const Sdf& shape, const Paint& paint, float soft = 1);
    /// The shape with an outline of that width around it, as icons are drawn.
    void Outlined(const Sdf& shape, Color fill, Color outline, float width);
    /// Multiplies the colour of every painted pixel by 1 ± amount of a fine noise, for a paper grain.
    void Grain(float amount, float scale, float seed);

    std::shared_ptr<Texture> ToTexture(const std::string& name) const;

    // Distances of the usual shapes.
    static Sdf Circle(Vec2 centre, float radius);
    static Sdf Ring(Vec2 centre, float radius, float width);
    static Sdf Box(Vec2 centre, Vec2 half, float radius, float degrees = 0);
    static Sdf Capsule(Vec2 a, Vec2 b, float radius);
    static Sdf Polygon(std::vector<Vec2> points);
    /// A stroke along a circle from one angle to another (degrees, clockwise on screen from the right).
    static Sdf Arc(Vec2 centre, float radius, float width, float fromDegrees, float toDegrees);
    static Sdf Union(Sdf a, Sdf b);
    static Sdf Subtract(Sdf a, Sdf cut);
    static Sdf Intersect(Sdf a, Sdf b);
    /// A vertical gradient between two colours from row `top` to row `bottom`.
    static Paint Vertical(Color topColor, Color bottomColor, float top, float bottom);

private:
    int width;
    int height;
    std::vector<Color> pixels;
};
