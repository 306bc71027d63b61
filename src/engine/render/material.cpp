/*
 * Stores a material's properties by name and decides which materials can share a draw. Floats,
 * colours and vectors live in one map, textures and keywords in two others, and each setter raises
 * the version. DrawsLike compares everything except the per-instance properties, while
 * DrawStateHash condenses part of the same state, so a matching hash still needs DrawsLike to
 * confirm it.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// What every instance of a draw carries itself, so materials that differ only here draw alike.
constexpr std::array<std::string_view, 5> InstanceProperties{"_BaseColor", "_SideColor", "_EmissionColor",
                                                             "_OutlineColor", "_OutlineWidth"};

bool PerInstance(std::string_view property) {
    return std::ranges::find(InstanceProperties, property) != InstanceProperties.end();
}

// Walks both sorted maps in step, skipping per-instance names on either side. For example,
// {_BaseColor, _Reflect = 1} matches {_Reflect = 1}, because _BaseColor is passed over before the
// names are compared. This relies on both maps having the same ordering.
template <typename Map>
bool SameExceptInstance(const Map& a, const Map& b) {
    auto ia = a.begin();
    auto ib = b.begin();
    for (;;) {
        while (ia != a.end() && PerInstance(ia->first)) ++ia;
        while (ib != b.end() && PerInstance(ib->first)) ++ib;
        // Both must run out together; a property left over on one side makes them differ, even if
        // its value equals a shader default.
        if (ia == a.end() || ib == b.end()) return ia == a.end() && ib == b.end();
        if (ia->first != ib->first || ia->second != ib->second) return false;
        ++ia;
        ++ib;
    }
}

void Mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

}  // namespace

Material::Material(std::string shaderName, std::string materialName)
    : shader(std::move(shaderName)), name(std::move(materialName)) {
    // Only this shader name changes the defaults. Both fields are public, so a caller can still
    // override them afterwards.
    if (shader == "Corvane/Additive") {
        blend = BlendMode::Additive;
        renderQueue = TransparentQueue;
    }
}

void Material::SetColor(std::string_view property, Color value) {
    SetVector(property, value);
}

void Material::SetFloat(std::string_view property, float value) {
    // Shares the vector map: setting a float over a colour of the same name replaces all four
    // components, and GetFloat reads back x.
    SetVector(property, Vec4(value, 0, 0, 0));
}

void Material::SetVector(std::string_view property, Vec4 value) {
    auto it = vectors.find(property);
    if (it == vectors.end()) {
        vectors.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
    ++version;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    auto it = textures.find(property);
    if (it == textures.end()) {
        textures.emplace(std::string(property), std::move(value));
    } else {
        it->second = std::move(value);
    }
    ++version;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    return GetVector(property, fallback);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = vectors.find(property);
    return it == vectors.end() ? fallback : it->second.x;
}

Vec4 Material::GetVector(std::string_view property, Vec4 fallback) const {
    auto it = vectors.find(property);
    return it == vectors.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return vectors.find(property) != vectors.end() || textures.find(property) != textures.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords[std::string(keyword)] = true;
    ++version;
}

void Material::DisableKeyword(std::string_view keyword) {
    // Stores false rather than erasing the entry, so DrawsLike and DrawStateHash must both skip
    // keywords that are off.
    keywords[std::string(keyword)] = false;
    ++version;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    auto it = keywords.find(keyword);
    return it != keywords.end() && it->second;
}

bool Material::DrawsLike(const Material& other) const {
    if (this == &other) return true;
    // Textures compare by pointer, so two separate textures with equal contents keep their
    // materials apart.
    if (shader != other.shader || blend != other.blend || renderQueue != other.renderQueue ||
        doubleSided != other.doubleSided || textures != other.textures)
        return false;
    if (!SameExceptInstance(vectors, other.vectors)) return false;
    // A keyword switched off is the same as one never switched on.
    auto enabled = [](const Material& m) {
        std::map<std::string, bool, std::less<>> on;
        for (const auto& [keyword, value] : m.keywords)
            if (value) on.emplace(keyword, true);
        return on;
    };
    return enabled(*this) == enabled(other);
}

// Hashes property names but not their values, and leaves textures out. Materials that differ only
// there collide, which is allowed; the reverse, alike materials with different hashes, is not.
// Anything added here must therefore also be compared in DrawsLike. Mix depends on order, and the
// sorted maps supply a stable one.
std::size_t Material::DrawStateHash() const {
    std::size_t hash = std::hash<std::string>()(shader);
    Mix(hash, static_cast<std::size_t>(blend));
    Mix(hash, static_cast<std::size_t>(renderQueue));
    Mix(hash, doubleSided ? 1 : 0);
    for (const auto& [property, value] : vectors)
        if (!PerInstance(property)) Mix(hash, std::hash<std::string>()(property));
    for (const auto& [keyword, value] : keywords)
        if (value) Mix(hash, std::hash<std::string>()(keyword));
    return hash;
}
