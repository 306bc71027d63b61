#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

// The game's space: left-handed, x right, y up, z forward. Yaw 90 degrees turns +z to +x, positive pitch
// looks down, and Euler angles (in degrees) apply z, then x, then y.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
/// Linear RGBA with components in 0..1 (more for emission).
using Color = glm::vec4;

namespace Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// The rotation for Euler angles in degrees, applied z, then x, then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// Euler angles in degrees (x in -90..90, y and z in 0..360) that give back the rotation.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation that looks along forward with up kept as near to up as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
Vec3 Forward(Quat rotation);
Vec3 Right(Quat rotation);
Vec3 Up(Quat rotation);

/// Normalising zero gives zero, never NaN.
Vec3 Normalize(Vec3 v);
Vec2 Normalize(Vec2 v);

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t is clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Color Lerp(Color a, Color b, float t);
Quat Slerp(Quat a, Quat b, float t);

/// Horizontal distance on the ground plane, ignoring height.
float DistanceXZ(Vec3 a, Vec3 b);
Vec3 WithY(Vec3 v, float y);

/// Mixes a colour from 0..255 channels.
Color Rgb(int r, int g, int b, int a = 255);
/// Reads "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
bool ParseHexColor(const char* text, Color& out);

}  // namespace Math
