#pragma once

#include "engine/core/math.h"
#include "engine/render/dynamic_geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class Camera;
class Material;
class Mesh;
class Texture;

/// What one instance of an instanced draw carries: its pose and the colours the lit shader takes from it.
struct InstanceData {
    Mat4 model{1};
    Color base{1};
    Color side{1};
    Color emission{0, 0, 0, 1};
    /// Outline colour in rgb, width in a.
    Vec4 outline{0};
    /// x: receives shadows (1) or not (0).
    Vec4 params{1, 0, 0, 0};
};

/// One instanced draw of a submesh with a material.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    float maxOutline = 0;
    /// The merged run this batch belongs to, or -1 when it draws on its own.
    std::int32_t run = -1;
};

/// Small batches of different meshes drawn as one: the batches firstBatch.. of the pass's list, each
/// instance's copy of its mesh in one buffer that carries the instance's data on every vertex. Islands are
/// built of many tiles that differ in shape, one or two of each; drawn one batch at a time they would cost
/// a draw each, and another for the outline.
struct MergedRun {
    const Material* material = nullptr;  // null for shadow casters, which draw with the depth shader
    std::uint32_t firstBatch = 0;
    std::uint32_t batchCount = 0;
    float maxOutline = 0;
};

/// A transparent draw, from a mesh renderer (instanced) or from the frame's dynamic geometry.
struct TransparentDraw {
    bool dynamic = false;
    DrawBatch batch;  // for mesh renderers
    std::shared_ptr<Material> dynamicMaterial;
    std::uint32_t firstIndex = 0;  // into the pass's sorted dynamic indices
    std::uint32_t indexCount = 0;
};

struct PointLightData {
    Vec3 position{0};
    float range = 1;
    Color color{0};  // already times intensity
};

struct SpotLightData {
    bool enabled = false;
    Vec3 position{0};
    Vec3 direction{0, 0, 1};
    float range = 1;
    float cosOuter = 1;
    float cosInner = 1;
    Color color{0};
};

struct ShadowCascade {
    Mat4 viewProjection{1};
    /// Far edge of the cascade in view depth.
    float splitFar = 0;
};

/// Everything one camera will draw this frame, gathered on the CPU before any GL call.
struct CameraPass {
    Camera* camera = nullptr;
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    /// Where it draws, in pixels of its target, and the size of the scaled world image.
    int targetWidth = 0;
    int targetHeight = 0;
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    bool offscreen = false;  // drawn into its own image first (render scale or depth of field)

    std::vector<InstanceData> instances;
    std::vector<DrawBatch> opaque;
    std::vector<MergedRun> opaqueRuns;
    std::vector<TransparentDraw> transparent;
    DynamicBatch dynamic;
    std::vector<std::uint32_t> dynamicSorted;

    bool shadows = false;
    Vec3 sunDirection{0, -1, 0};
    Color sunColor{0};
    std::vector<ShadowCascade> cascades;
    std::vector<InstanceData> casterInstances;
    std::vector<DrawBatch> casters;
    std::vector<MergedRun> casterRuns;

    SpotLightData spot;
    std::vector<PointLightData> points;

    // The globals as they stood while this camera was being prepared.
    std::shared_ptr<Texture> reflectionTexture;
    Mat4 reflectionViewProjection{1};
    float reflectionStrength = 0;
    float seaLevel = 0;
    float seaFadeHeight = 0;
    Color seaFadeColor{0};

    /// Empties the pass for a new frame but keeps the lists' memory, so a steady frame does not allocate.
    void Reset();
};

/// The frame's cameras, in drawing order.
struct FramePlan {
    /// Batches of at most this many instances and indices are merged with others of their material; larger
    /// ones gain little, as their draw is already worth its cost, and would make merged buffers big.
    static constexpr std::uint32_t MergeMaxInstances = 4;
    static constexpr std::uint32_t MergeMaxIndices = 4096;
    /// Off draws every batch on its own; tests compare the two.
    static inline bool mergeSmallBatches = true;
    /// Off keeps every material's renderers apart even when another material draws just like it; tests
    /// compare the two.
    static inline bool shareAlikeMaterials = true;

    std::vector<CameraPass> passes;
    int draws = 0;
    long long triangles = 0;

    /// Gathers, culls and batches every camera's view. Makes no GL call.
    void Build(int screenWidth, int screenHeight);
};
