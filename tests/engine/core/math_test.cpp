#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float Near = 1e-5f;
/// Angles come back through a square root and an arc tangent.
constexpr float NearDegrees = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float near = Near) {
    EXPECT_NEAR(actual.x, expected.x, near);
    EXPECT_NEAR(actual.y, expected.y, near);
    EXPECT_NEAR(actual.z, expected.z, near);
}

TEST(SpaceTest, TurnsFollowTheGamesConventions) {
    const Vec3 forward(0, 0, 1);
    // Yaw 90 degrees turns forward to the right.
    ExpectNear(Math::Euler(0, 90, 0) * forward, {1, 0, 0});
    // Positive pitch looks down.
    ExpectNear(Math::Euler(30, 0, 0) * forward, {0, -0.5f, std::sqrt(3.0f) / 2});
    // Positive roll turns right towards up.
    ExpectNear(Math::Euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
    // Euler angles apply z, then x, then y.
    const Quat combined =
        Math::AngleAxis(30, {0, 1, 0}) * Math::AngleAxis(20, {1, 0, 0}) * Math::AngleAxis(40, {0, 0, 1});
    ExpectNear(Math::Euler(20, 30, 40) * Vec3(0.3f, -0.5f, 0.8f), combined * Vec3(0.3f, -0.5f, 0.8f));
    ExpectNear(Math::ToEuler(Math::Euler(20, 30, 40)), {20, 30, 40}, NearDegrees);
    ExpectNear(Math::Forward(Math::LookRotation({1, 0, 0})), {1, 0, 0});
}

TEST(SpaceTest, DegenerateDirectionsGiveNumbersNotNaN) {
    ExpectNear(Math::Normalize(Vec3(0)), Vec3(0));
    const Vec2 flat = Math::Normalize(Vec2(0));
    EXPECT_EQ(flat, Vec2(0));
    for (const Vec3 look : {Vec3(0), Vec3(0, 1, 0), Vec3(0, -2, 0)}) {
        const Vec3 f = Math::Forward(Math::LookRotation(look));
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
    }
}

}  // namespace
