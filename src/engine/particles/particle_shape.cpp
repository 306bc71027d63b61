/*
 * Draws a random start point and flight direction for one particle. Sample works in the shape's
 * own frame, with +z as its axis, and then turns both results by the shape's rotation. A sphere,
 * hemisphere or box takes three draws, a cone or circle two, and None or a disabled shape takes
 * none, so changing a type shifts the random values that follow.
 */
#include "engine/particles/particle_shape.h"

#include "engine/core/random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The same constructions as the global generator's, drawn from a system's own generator so that effects
// never move the sequence that gameplay rolls from.
Vec3 OnUnitSphere(SeededRandom& random) {
    float u = random.NextFloat();
    float v = random.NextFloat();
    float z = 2 * u - 1;
    float angle = v * 2 * Math::Pi;
    // An even spread of z gives equal areas of the sphere equal chances; the max keeps a negative
    // number from under the root.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vec3(r * std::cos(angle), r * std::sin(angle), z);
}

Vec3 InsideUnitSphere(SeededRandom& random) {
    Vec3 direction = OnUnitSphere(random);
    float u = random.NextFloat();
    // Volume grows with the cube of the radius, so without the root points would crowd the centre.
    // A draw of 0.125 lands halfway out.
    return direction * std::cbrt(u);
}

Vec2 InsideUnitCircle(SeededRandom& random) {
    float u = random.NextFloat();
    float v = random.NextFloat();
    float angle = u * 2 * Math::Pi;
    // Area grows with the square, hence a square root: a draw of 0.25 lands halfway out.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(v);
}

/// The direction outward from a centre; a start exactly at the centre gets a random one instead.
Vec3 Outward(Vec3 point, Vec3 fallback) {
    Vec3 direction = Math::Normalize(point);
    return direction == Vec3(0) ? fallback : direction;
}

}  // namespace

void ParticleShape::Sample(SeededRandom& random, Vec3& outPosition, Vec3& outDirection) const {
    Vec3 point(0);
    Vec3 direction(0, 0, 1);
    if (enabled) {
        switch (type) {
        case Type::None: break;
        case Type::Sphere:
        case Type::Hemisphere: {
            Vec3 unit = InsideUnitSphere(random);
            if (type == Type::Hemisphere) unit.z = std::abs(unit.z);
            point = unit * radius;
            direction = Outward(unit, Vec3(0, 0, 1));
            break;
        }
        case Type::Cone: {
            Vec2 disc = InsideUnitCircle(random);
            // With an angle of 25, a start halfway to the rim tilts by 12.5 degrees.
            float tilt = angle * Math::Deg2Rad * std::min(1.0f, glm::length(disc));
            Vec2 outward = Math::Normalize(disc);
            point = Vec3(disc * radius, 0);
            direction = Vec3(outward * std::sin(tilt), std::cos(tilt));
            break;
        }
        case Type::Box: {
            // Separate statements fix the order of the draws, which function arguments would not.
            float x = random.NextFloat();
            float y = random.NextFloat();
            float z = random.NextFloat();
            point = (Vec3(x, y, z) - Vec3(0.5f)) * boxSize;
            break;
        }
        case Type::Circle: {
            Vec2 disc = InsideUnitCircle(random);
            point = Vec3(disc * radius, 0);
            direction = Outward(Vec3(disc, 0), Vec3(1, 0, 0));
            break;
        }
        }
    }
    // Rotating before adding the position turns the shape about its own centre, not the system's
    // origin.
    outPosition = position + rotation * point;
    outDirection = rotation * direction;
}
