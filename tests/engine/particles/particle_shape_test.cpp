/*
 * Samples each shape in a table 300 times and checks where particles begin and which way they fly.
 * A row pairs a configured shape with a check for one position and direction. One loop feeds the
 * rows through Sample and adds the tests they share: directions of unit length and starts that are
 * spread out. The random source is seeded afresh for each row, so adding or reordering rows leaves
 * the others' draws unchanged.
 */
#include "engine/particles/particle_shape.h"

#include "engine/core/random.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr float Tolerance = 1e-4f;

TEST(ParticleShapeTest, StartsInsideTheShapeAndFliesItsWay) {
    struct Case {
        const char* name;
        ParticleShape shape;
        std::function<void(Vec3 position, Vec3 direction)> check;
        /// Some direction must stray from this axis by more than `spread` degrees; none when zero.
        Vec3 axis{0};
        float spread = 0;
    };
    auto shapeOf = [](ParticleShape::Type type, float radius, float angle, Quat rotation) {
        ParticleShape shape;
        shape.type = type;
        shape.radius = radius;
        shape.angle = angle;
        shape.rotation = rotation;
        return shape;
    };
    ParticleShape box = shapeOf(ParticleShape::Type::Box, 1, 0, Quat(1, 0, 0, 0));
    box.boxSize = Vec3(2, 4, 6);
    box.position = Vec3(10, 0, 0);
    // Radius and rotation still matter here: with the shape off, the radius of 5 must be ignored
    // and starts sit at the origin, yet the rotation still turns the direction from +z to +y.
    ParticleShape disabled = shapeOf(ParticleShape::Type::Sphere, 5, 0, Math::Euler(-90, 0, 0));
    disabled.enabled = false;
    const float cone25 = std::cos(25 * Math::Deg2Rad);

    const Case cases[] = {
        {"sphere", shapeOf(ParticleShape::Type::Sphere, 0.3f, 0, Quat(1, 0, 0, 0)),
         [](Vec3 p, Vec3 d) {
             EXPECT_LE(glm::length(p), 0.3f + Tolerance);
             EXPECT_GE(glm::dot(p, d), -Tolerance);
         }},
        {"hemisphere", shapeOf(ParticleShape::Type::Hemisphere, 1, 0, Quat(1, 0, 0, 0)),
         [](Vec3 p, Vec3 d) {
             EXPECT_LE(glm::length(p), 1 + Tolerance);
             EXPECT_GE(p.z, 0);
             EXPECT_GE(d.z, -Tolerance);
         }},
        {"cone turned up", shapeOf(ParticleShape::Type::Cone, 0.2f, 25, Math::Euler(-90, 0, 0)),
         [cone25](Vec3 p, Vec3 d) {
             EXPECT_NEAR(p.y, 0, Tolerance);
             EXPECT_LE(glm::length(p), 0.2f + Tolerance);
             // The cosine falls as the angle grows, so staying within 25 degrees of the axis means
             // a cosine of at least about 0.906.
             EXPECT_GE(d.y, cone25 - Tolerance);
             // Tilted outward: a start right of the axis flies right.
             EXPECT_GE(d.x * p.x + d.z * p.z, -Tolerance);
         },
         Vec3(0, 1, 0), 20},
        {"box", box,
         [](Vec3 p, Vec3 d) {
             EXPECT_LE(std::abs(p.x - 10), 1 + Tolerance);
             EXPECT_LE(std::abs(p.y), 2 + Tolerance);
             EXPECT_LE(std::abs(p.z), 3 + Tolerance);
             EXPECT_EQ(d, Vec3(0, 0, 1));
         }},
        {"circle laid flat", shapeOf(ParticleShape::Type::Circle, 0.35f, 0, Math::Euler(90, 0, 0)),
         [](Vec3 p, Vec3 d) {
             EXPECT_NEAR(p.y, 0, Tolerance);
             EXPECT_NEAR(d.y, 0, Tolerance);
             EXPECT_LE(glm::length(p), 0.35f + Tolerance);
             EXPECT_GE(glm::dot(p, d), -Tolerance);
         }},
        {"disabled", disabled,
         [](Vec3 p, Vec3 d) {
             EXPECT_EQ(p, Vec3(0));
             EXPECT_NEAR(d.y, 1, Tolerance);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeededRandom random(3);
        Vec3 reach(0);
        // Holds the smallest cosine seen, which belongs to the direction furthest from the axis; 1
        // means no stray yet.
        float nearestToAxis = 1;
        for (int i = 0; i < 300; ++i) {
            Vec3 position;
            Vec3 direction;
            c.shape.Sample(random, position, direction);
            EXPECT_NEAR(glm::length(direction), 1, Tolerance);
            c.check(position, direction);
            // Measured from the shape's own position, or the box's offset of 10 would pass for
            // spread.
            reach = glm::max(reach, glm::abs(position - c.shape.position));
            nearestToAxis = std::min(nearestToAxis, glm::dot(direction, c.axis));
        }
        if (c.spread > 0) {
            // For the cone some cosine must fall below cos 20, about 0.940, so directions fill the
            // cone instead of hugging its axis.
            EXPECT_LT(nearestToAxis, std::cos(c.spread * Math::Deg2Rad));
        }
        // The starts spread over the shape rather than piling up in one spot.
        if (c.shape.enabled) {
            EXPECT_GT(reach.x, 0.5f * std::min(c.shape.radius, 1.0f));
        }
    }
}

}  // namespace
