#pragma once

#include "engine/core/math.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Texture;

/// How a material's colour meets what is already drawn.
enum class BlendMode { Opaque, Alpha, Additive };

/// A shader by name with its properties. Materials are shared through Resources (for instance
/// "FX/M_FxAdditive"); a renderer's own colours go in its overrides, not in a copy of the material.
///
/// Shaders: "Corvane/StylizedLit" (lit, top and side colour, emission, outline, build reveal and scan line),
/// "Corvane/Unlit" (vertex colour x "_BaseColor" x "_MainTex") and "Corvane/Additive" (the same, added).
/// An unknown shader name draws as the lit shader and is logged once.
///
/// Besides the names the game sets, the lit shader takes "_MainTex" (a texture), "_Reflect" (1 for the sea:
/// it shows the globals "_ReflectionTex" through "_ReflectionVP" at "_ReflectionStrength") and "_SeaFade" (1 for
/// island tiles: they sink into the global "_SeaFadeColor" over "_SeaFadeHeight" above "_SeaLevel").
class Material {
public:
    static constexpr int OpaqueQueue = 2000;
    static constexpr int TransparentQueue = 3000;

    explicit Material(std::string shader = "Corvane/StylizedLit", std::string name = {});
    /// A copy with its own properties, as for a construction variant of a shared material.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& ShaderName() const { return shader; }

    void SetColor(std::string_view property, Color value);
    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, Vec4 value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);
    /// The value, or the fallback when the material has no such property.
    Color GetColor(std::string_view property, Color fallback = Color(1)) const;
    float GetFloat(std::string_view property, float fallback = 0) const;
    Vec4 GetVector(std::string_view property, Vec4 fallback = Vec4(0)) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    BlendMode blend = BlendMode::Opaque;
    /// Lower queues draw first; at TransparentQueue and above the renderer sorts back to front.
    int renderQueue = OpaqueQueue;
    /// Both faces drawn, for thin things such as the beam cone.
    bool doubleSided = false;

    /// True when the two draw alike but for the values each instance carries itself (its base, side and
    /// emission colours and its outline's colour and width), so their renderers can share one instanced draw.
    bool DrawsLike(const Material& other) const;
    /// Agrees with DrawsLike: materials that draw alike have the same hash.
    std::size_t DrawStateHash() const;

    /// The number of the last change, so the renderer can cache what it derives.
    std::uint64_t Version() const { return version; }

private:
    std::string shader;
    std::string name;
    std::map<std::string, Vec4, std::less<>> vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, bool, std::less<>> keywords;
    std::uint64_t version = 1;
};
