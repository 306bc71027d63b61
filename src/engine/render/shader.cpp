/*
 * Keeps one table of named shader values for the whole program, split into vectors, matrices and
 * textures. Floats, colours and vectors share the first map, so they overwrite one another under
 * the same name, and a float is stored and read back as the x of a vector. Setters go through Put;
 * getters only search, so reading an unset name leaves the table unchanged.
 */
#include "engine/render/shader.h"

#include "engine/render/texture.h"

#include <array>
#include <map>
#include <string>

namespace {
struct Globals {
    std::map<std::string, Vec4, std::less<>> vectors;
    std::map<std::string, Mat4, std::less<>> matrices;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

// Built on the first call, so it is ready even when another static initialiser sets a global.
Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

// Searches by string_view first, which std::less<> allows, so a key string is built only for a new
// name; emplace alone would leave an existing value as it was.
template <typename Map, typename Value>
void Put(Map& map, std::string_view key, Value value) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

constexpr std::array<std::string_view, 3> KnownShaders{"Corvane/StylizedLit", "Corvane/Unlit", "Corvane/Additive"};
}  // namespace

bool Shader::Exists(std::string_view name) {
    for (std::string_view known : KnownShaders)
        if (known == name) return true;
    return false;
}

void Shader::SetGlobalFloat(std::string_view property, float value) {
    Put(TheGlobals().vectors, property, Vec4(value, 0, 0, 0));
}

void Shader::SetGlobalColor(std::string_view property, Color value) {
    Put(TheGlobals().vectors, property, value);
}

void Shader::SetGlobalVector(std::string_view property, Vec4 value) {
    Put(TheGlobals().vectors, property, value);
}

void Shader::SetGlobalMatrix(std::string_view property, const Mat4& value) {
    Put(TheGlobals().matrices, property, value);
}

// The table shares ownership, so the texture lives at least until the name is overwritten or
// ClearGlobals runs.
void Shader::SetGlobalTexture(std::string_view property, std::shared_ptr<Texture> value) {
    Put(TheGlobals().textures, property, std::move(value));
}

float Shader::GetGlobalFloat(std::string_view property, float fallback) {
    return GetGlobalVector(property, Vec4(fallback, 0, 0, 0)).x;
}

Color Shader::GetGlobalColor(std::string_view property, Color fallback) {
    return GetGlobalVector(property, fallback);
}

Vec4 Shader::GetGlobalVector(std::string_view property, Vec4 fallback) {
    const auto& map = TheGlobals().vectors;
    auto it = map.find(property);
    return it == map.end() ? fallback : it->second;
}

Mat4 Shader::GetGlobalMatrix(std::string_view property, const Mat4& fallback) {
    const auto& map = TheGlobals().matrices;
    auto it = map.find(property);
    return it == map.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view property) {
    const auto& map = TheGlobals().textures;
    auto it = map.find(property);
    return it == map.end() ? nullptr : it->second;
}

void Shader::ClearGlobals() {
    TheGlobals() = Globals{};
}
