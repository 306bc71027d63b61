#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string_view>

class Texture;

/// Values every shader sees, set by name: the day and night clock's colours, the sea level and the sea
/// reflection ("_ReflectionTex", "_ReflectionVP", "_ReflectionStrength"). Reading a name never set gives
/// the fallback.
class Shader {
public:
    /// Whether the renderer has a shader of that name.
    static bool Exists(std::string_view name);

    static void SetGlobalFloat(std::string_view property, float value);
    static void SetGlobalColor(std::string_view property, Color value);
    static void SetGlobalVector(std::string_view property, Vec4 value);
    static void SetGlobalMatrix(std::string_view property, const Mat4& value);
    static void SetGlobalTexture(std::string_view property, std::shared_ptr<Texture> value);

    static float GetGlobalFloat(std::string_view property, float fallback = 0);
    static Color GetGlobalColor(std::string_view property, Color fallback = Color(0));
    static Vec4 GetGlobalVector(std::string_view property, Vec4 fallback = Vec4(0));
    static Mat4 GetGlobalMatrix(std::string_view property, const Mat4& fallback = Mat4(1));
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view property);

    /// Forgets every global (between tests).
    static void ClearGlobals();
};
