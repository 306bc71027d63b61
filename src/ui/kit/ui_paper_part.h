#pragma once

#include <memory>

class Texture;

/// One nine-slice part of a paper texture, owned by the skin.
struct UiPaperPart {
    /// The "UI/" texture, or the plain white one when it is missing.
    std::shared_ptr<Texture> tex;
    /// Corner size in texture pixels: the shorter side times the part's corner fraction.
    float cornerPx = 0;
    /// Upper bound for the scale at which the corners are drawn.
    float maxScale = 1;
};
