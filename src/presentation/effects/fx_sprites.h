#pragma once

#include <memory>

class Texture;

/// The effect sprites, painted in code: white shapes whose alpha carries the form, so every effect takes its
/// colour from the material's "_BaseColor" and the particle or renderer colour. Each call paints a new texture.
class FxSprites {
public:
    /// A soft round glow: a bright core fading into a wide halo.
    static std::shared_ptr<Texture> SoftGlow();
    /// A four-point star with a small glowing heart.
    static std::shared_ptr<Texture> Star();
    /// A puffy cloud of overlapping soft lobes, for smoke and dust.
    static std::shared_ptr<Texture> Smoke();
    /// A soft round mote with a firm heart, which stays readable when drawn only a few pixels wide.
    static std::shared_ptr<Texture> Dust();
    /// A band across the texture's height: full along the line, soft at both edges.
    static std::shared_ptr<Texture> Line();
};
