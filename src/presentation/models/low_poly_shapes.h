#pragma once

#include "engine/core/math.h"

#include <memory>
#include <vector>

class Mesh;

/// Faceted meshes for the models made in code, beside the engine's unit primitives. Each measures 1 across
/// and 1 high, centred on its origin, and is made once per set of arguments and shared.
class LowPolyShapes {
public:
    /// A tapered prism: a bottom of radius 0.5 and a top of radius 0.5 × topShare (0 gives a cone).
    static std::shared_ptr<Mesh> Frustum(int sides, float topShare);
    /// A pitched roof: a triangular prism, its ridge along z at the top.
    static std::shared_ptr<Mesh> Gable();

    /// Boxes given by centre and size, merged into one mesh whose origin is where the caller wants the
    /// pivot: an axe held at its handle's end. Not shared.
    struct Box {
        Vec3 centre;
        Vec3 size;
    };
    static std::shared_ptr<Mesh> Boxes(const std::vector<Box>& boxes);
};
