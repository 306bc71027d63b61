/*
 * Builds and reads rotations in the game's space and adds small helpers for scalars, vectors and
 * colours. The functions keep no state. Angles come in as degrees and are turned into radians for
 * glm. Normalize gives zero for a vector of almost no length, and LookRotation relies on that to
 * notice directions it cannot use.
 */
#include "engine/core/math.h"

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Math {

Quat Euler(Vec3 degrees) {
    Quat qx = glm::angleAxis(degrees.x * Deg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(degrees.y * Deg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(degrees.z * Deg2Rad, Vec3(0, 0, 1));
    // The rightmost factor acts on a vector first. ToEuler is derived from this order, so the two
    // must change together.
    return qy * qx * qz;
}

Vec3 ToEuler(Quat q) {
    // Inverse of qy * qx * qz: read pitch from the forward axis, then yaw and roll.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[2] is the third column, the image of +z, and its y is minus the sine of the pitch.
    // Rounding can push it slightly past 1, where asin would give NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, yaw and roll turn about the same line. Roll stays 0
        // and yaw takes the whole turn, read from the image of +x.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return Vec3(x * Rad2Deg, wrap(y * Rad2Deg), wrap(z * Rad2Deg));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalize(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalize(forward);
    if (glm::length(f) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 r = Normalize(glm::cross(up, f));
    // A forward parallel to up leaves no sideways direction, so z stands in for up; if forward
    // lies along z as well, x becomes right.
    if (glm::length(r) < 1e-6f) r = Normalize(glm::cross(Vec3(0, 0, 1), f));
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Vec3 Forward(Quat q) {
    return q * Vec3(0, 0, 1);
}
Vec3 Right(Quat q) {
    return q * Vec3(1, 0, 0);
}
Vec3 Up(Quat q) {
    return q * Vec3(0, 1, 0);
}

Vec3 Normalize(Vec3 v) {
    float len = glm::length(v);
    return len > 1e-20f ? v / len : Vec3(0);
}

Vec2 Normalize(Vec2 v) {
    float len = glm::length(v);
    return len > 1e-20f ? v / len : Vec2(0);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target within the last step keeps the value from swinging around it: 9
    // towards 10 by 3 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: -30 with length 360 gives -30 + 360 =
    // 330. The clamp catches rounding at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // Takes the shorter way round: from 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes
    // -20.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
Color Lerp(Color a, Color b, float t) {
    return a + (b - a) * Clamp01(t);
}
Quat Slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float DistanceXZ(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
Vec3 WithY(Vec3 v, float y) {
    return Vec3(v.x, y, v.z);
}

Color Rgb(int r, int g, int b, int a) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f);
}

bool ParseHexColor(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') return false;
    size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8) return false;
    // Alpha starts at 255, so a text of six digits gives an opaque colour.
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < len / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            // Two digits make one channel: "8F" is 8 * 16 + 15 = 143.
            byte = byte * 16 + digit;
        }
        value[i] = byte;
    }
    // Reached only when every digit was valid, so a failed parse leaves out untouched.
    out = Rgb(static_cast<int>(value[0]), static_cast<int>(value[1]), static_cast<int>(value[2]),
              static_cast<int>(value[3]));
    return true;
}

}  // namespace Math
