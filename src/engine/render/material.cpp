#include "engine/render/material.h"

#include "engine/render/texture.h"

Material::Material(std::string shaderName, std::string materialName)
    : shader(std::move(shaderName)), name(std::move(materialName)) {
    if (shader == "Corvane/Additive") {
        blend = BlendMode::Additive;
        renderQueue = TransparentQueue;
    }
}

void Material::SetColor(std::string_view property, Color value) {
    SetVector(property, value);
}

void Material::SetFloat(std::string_view property, float value) {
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
    keywords[std::string(keyword)] = false;
    ++version;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    auto it = keywords.find(keyword);
    return it != keywords.end() && it->second;
}
