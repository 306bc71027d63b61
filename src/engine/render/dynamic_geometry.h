#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <vector>

class Material;

/// Where a camera looks from, for geometry that faces it (particles, billboards, lines).
struct CameraView {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    int cullingMask = ~0;
};

struct DynamicVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

/// One run of triangles with one material, drawn after the opaque world in back-to-front order of depth.
struct DynamicDraw {
    std::shared_ptr<Material> material;
    int layer = 0;
    /// Distance from the camera along its forward axis, for sorting transparent runs.
    float depth = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// What the producers built for one camera this frame. The renderer merges runs that share a material and
/// are next to each other in depth order into one draw. Indices count from the start of `vertices`, not from
/// a run's firstVertex, so runs can be merged without rewriting them.
struct DynamicBatch {
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DynamicDraw> draws;

    void Clear() {
        vertices.clear();
        indices.clear();
        draws.clear();
    }

    /// Opens a run: the triangles added until EndDraw belong to it.
    void BeginDraw(std::shared_ptr<Material> material, int layer, float depth);
    /// Closes the open run; a run without triangles is dropped.
    void EndDraw();
    /// Adds a vertex and returns its index in `vertices`.
    std::uint32_t AddVertex(Vec3 position, Vec2 uv, Color color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// A rectangle from its centre and half axes, with uv 0..1 from the corner at -right-up. It winds
    /// clockwise, so it is a front face, as seen from the side where right points right and up points up.
    void AddQuad(Vec3 center, Vec3 halfRight, Vec3 halfUp, Color color);
};

/// Anything that rebuilds its triangles on the CPU each frame for each camera: particle systems, lines,
/// trails and billboards. A producer registers itself while it is enabled.
class DynamicProducer {
public:
    virtual ~DynamicProducer();
    virtual void BuildGeometry(const CameraView& camera, DynamicBatch& batch) const = 0;

    static void Register(const DynamicProducer& producer);
    static void Unregister(const DynamicProducer& producer);
    /// The registered producers in registration order.
    static const std::vector<const DynamicProducer*>& All();
};
