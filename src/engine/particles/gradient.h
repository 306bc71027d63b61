#pragma once

#include "engine/core/math.h"

#include <vector>

/// A colour over 0..1 (a particle's life, a line's length), blended linearly between keys. Colour and alpha
/// have keys of their own. Without colour keys it is white, without alpha keys opaque; before the first key
/// and after the last it holds their values.
class Gradient {
public:
    struct ColorKey {
        float time = 0;
        /// The alpha channel of a colour key is not used.
        Color color{1};
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };

    Gradient() = default;
    /// From one colour (with its alpha) at 0 to another at 1.
    static Gradient TwoColors(Color from, Color to);

    /// Replaces the keys; each list is sorted by time, equal times keeping their order.
    void SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    const std::vector<ColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys; }

    Color Evaluate(float time) const;

private:
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
};
