#pragma once

#include "engine/core/math.h"

class SeededRandom;

/// Where new particles start and which way they fly, in the system's own space. The shape's position and
/// rotation move and turn it inside that space (a cone turned -90 degrees about x points up).
struct ParticleShape {
    enum class Type {
        /// From the origin along +z.
        None,
        /// Anywhere inside the sphere, flying outward from its centre.
        Sphere,
        /// Inside the half of the sphere on +z, flying outward.
        Hemisphere,
        /// From a disc of `radius` across the z axis, flying along +z, tilted outward by up to `angle`
        /// degrees at the disc's rim.
        Cone,
        /// Anywhere inside a box of `boxSize`, flying along +z.
        Box,
        /// From a disc of `radius` in the xy plane, flying outward within that plane.
        Circle,
    };

    bool enabled = true;
    Type type = Type::Cone;
    float radius = 1;
    /// Degrees, for a cone.
    float angle = 25;
    Vec3 boxSize{1};
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};

    /// Draws a start point and a unit direction. A disabled shape starts at the origin along +z.
    void Sample(SeededRandom& random, Vec3& outPosition, Vec3& outDirection) const;
};
