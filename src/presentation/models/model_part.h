#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

class MeshRenderer;

/// One renderer of a model with the colour it is tinted from. The model builders only append to a list of
/// these; the caller owns it and tints the renderers (a building's tile, a monster's hit flash).
struct ModelPart {
    Handle<MeshRenderer> renderer;
    Color color{1};
};

using ModelParts = std::vector<ModelPart>;
