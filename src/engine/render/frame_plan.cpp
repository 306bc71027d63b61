/*
 * Turns the scene into a draw plan per camera: target sizes, shadow cascades, chosen lights, and
 * instanced lists of opaque, shadow-casting and transparent draws. FramePlan::Build runs one
 * shared PassBuilder over the cameras in turn and counts the draws and triangles that result.
 * Inside PassBuilder::Build the order matters: cascades come before renderers are gathered,
 * because caster culling tests against their bounds; dynamic geometry comes before the transparent
 * sort; and batches are emitted before small ones are merged into runs.
 */
#include "engine/render/frame_plan.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

constexpr int MaxCascades = 4;
constexpr int MaxPointLights = 8;
// Cascade splits blend an even spread with a logarithmic one; more weight on the log keeps near shadows sharp.
constexpr float CascadeLogWeight = 0.6f;
// How far behind a cascade (towards the sun) casters are still drawn into it.
constexpr float ShadowCasterReach = 60.0f;
// Floor for the combined render scale, so a setting of zero still leaves a scene to draw: a
// viewport 1920 wide gets a scene 192 wide.
constexpr float MinRenderScale = 0.1f;
// Texels along one side of a cascade; PlanCascades derives its snapping step from this.
constexpr int ShadowTileSize = 1024;
// Without an outline colour the outline is the top colour darkened this much.
constexpr float OutlineShade = 0.4f;

using Plane = Vec4;
using Frustum = std::array<Plane, 6>;

// Reads the clip planes straight from the matrix rows. A point is inside on the left when x >= -w,
// which is dot(row3 + row0, p) >= 0, and on the right when dot(row3 - row0, p) >= 0; y and z
// follow the same pattern. The normals therefore point into the view, and the near plane relies on
// clip depth running from -w to w.
Frustum PlanesOf(const Mat4& m) {
    auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum planes{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                   row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Plane& p : planes) {
        // Scaling by the normal's length turns a plane's result into a true distance, which
        // SphereVisible needs to compare with a radius. A zero normal is left alone to avoid
        // dividing by zero.
        float length = glm::length(Vec3(p));
        if (length > 0) p /= length;
    }
    return planes;
}

bool BoxVisible(const Frustum& planes, Vec3 centre, Vec3 extents) {
    for (const Plane& p : planes) {
        // How far the box extends along the plane's normal. With normal (1, 0, 0) and extents (2,
        // 1, 1) the reach is 2, so a centre 1.5 behind the plane is kept and one 2.5 behind it is
        // rejected. The test is conservative: a box outside the view near a corner can still pass.
        float reach = std::fabs(p.x) * extents.x + std::fabs(p.y) * extents.y + std::fabs(p.z) * extents.z;
        if (glm::dot(Vec3(p), centre) + p.w < -reach) return false;
    }
    return true;
}

bool SphereVisible(const Frustum& planes, Vec3 centre, float radius) {
    for (const Plane& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

/// A world box around a mesh box under a matrix.
void WorldBox(const Mat4& m, const Bounds& b, Vec3& centre, Vec3& extents) {
    Vec3 c = b.Center(), e = b.Extents();
    centre = Vec3(m * Vec4(c, 1));
    extents = Vec3(0);
    // Adding the absolute parts of the three local axes gives the smallest world-aligned box
    // around the turned one. Extents of 0.5 turned 45 degrees about y give 0.707 * 0.5 + 0.707 *
    // 0.5 = 0.707 along x.
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 column(m[axis]);
        extents += glm::abs(column) * e[axis];
    }
}

// Material values looked up once per pass rather than once per instance. The has flags tell a
// property that is missing from one that happens to equal the fallback.
struct MaterialDefaults {
    Color base;
    Color side;
    bool hasSide;
    Color emission;
    Color outlineColor;
    bool hasOutlineColor;
    float outlineWidth;
    bool transparent;
};

class DefaultsCache {
public:
    // The returned reference stays valid while other materials are added, because an unordered_map
    // does not move its elements when it grows. Clear ends its life.
    const MaterialDefaults& Of(const Material& m) {
        auto [it, added] = cache.try_emplace(&m);
        if (added) {
            MaterialDefaults& d = it->second;
            d.base = m.GetColor("_BaseColor", Color(1));
            d.hasSide = m.HasProperty("_SideColor");
            d.side = m.GetColor("_SideColor", d.base);
            d.emission = m.GetColor("_EmissionColor", Color(0, 0, 0, 1));
            d.hasOutlineColor = m.HasProperty("_OutlineColor");
            d.outlineColor = m.GetColor("_OutlineColor", Color(0));
            d.outlineWidth = m.GetFloat("_OutlineWidth", 0);
            // Either sign is enough: an opaque blend mode with a late enough queue is still sorted
            // and drawn as transparent.
            d.transparent = m.blend != BlendMode::Opaque || m.renderQueue >= Material::TransparentQueue;
        }
        return it->second;
    }
    void Clear() { cache.clear(); }

private:
    std::unordered_map<const Material*, MaterialDefaults> cache;
};

/// The first material of the pass that draws like each material does: renderers whose materials differ only
/// in what every instance carries itself (a colour per material, as code-built models have) are batched as
/// one, and draw with that first material's state.
class AlikeMaterials {
public:
    const Material* Of(const Material& m) {
        if (!FramePlan::shareAlikeMaterials) return &m;
        // The material is first entered as its own representative; the entry is overwritten below
        // if an earlier material draws the same way. Later lookups in the pass then end here
        // without hashing the draw state.
        auto [known, added] = chosen.try_emplace(&m, &m);
        if (!added) return known->second;
        // The hash only narrows the search. DrawsLike decides, so two materials with colliding
        // hashes are not batched together by accident.
        std::vector<const Material*>& candidates = byHash[m.DrawStateHash()];
        for (const Material* first : candidates)
            if (first->DrawsLike(m)) return known->second = first;
        candidates.push_back(&m);
        return &m;
    }
    void Clear() {
        chosen.clear();
        // The lists are emptied rather than erased, so their storage serves the next pass.
        for (auto& [hash, list] : byHash) list.clear();
    }

private:
    std::unordered_map<const Material*, const Material*> chosen;
    std::unordered_map<std::size_t, std::vector<const Material*>> byHash;
};

InstanceData MakeInstance(const Mat4& model, const MaterialDefaults& d, const RendererOverrides& o, bool receive) {
    InstanceData data;
    data.model = model;
    data.base = o.baseColor.value_or(d.base);
    // The side colour comes from the override first, then from the final base colour if the base
    // is overridden or the material has no side colour, and last from the material. An overridden
    // base thus also recolours the sides instead of leaving them in the material's colour.
    if (o.sideColor) {
        data.side = *o.sideColor;
    } else if (o.baseColor || !d.hasSide) {
        data.side = data.base;
    } else {
        data.side = d.side;
    }
    data.emission = o.emission.value_or(d.emission);
    // An outline colour on neither the renderer nor the material means a darkened base: (1, 0.5,
    // 0) becomes (0.4, 0.2, 0). Only rgb is kept, because w carries the outline width that Emit
    // later reads for maxOutline.
    Color outline = o.outlineColor.value_or(d.hasOutlineColor ? d.outlineColor : data.base * OutlineShade);
    data.outline = Vec4(Vec3(outline), o.outlineWidth.value_or(d.outlineWidth));
    data.params = Vec4(receive ? 1.0f : 0.0f, 0, 0, 0);
    return data;
}

struct BatchKey {
    const Mesh* mesh;
    std::uint32_t submesh;
    const Material* material;
    bool operator==(const BatchKey&) const = default;
};

// A collision costs an extra comparison but cannot mix batches, since the map still checks
// BatchKey's equality.
struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
        std::size_t h = std::hash<const void*>()(k.mesh);
        h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h ^ (static_cast<std::size_t>(k.submesh) * 0x85ebca6bU);
    }
};

/// Instances grouped by what they share, reused from frame to frame so that gathering does not allocate.
class Buckets {
public:
    // The slots below `used` belong to the current pass. Those above it are leftovers whose
    // instance vectors keep their capacity for later keys.
    struct Bucket {
        BatchKey key;
        int queue;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        std::vector<InstanceData> instances;
    };

    void Clear() {
        for (Bucket& b : buckets) b.instances.clear();
        used = 0;
        index.clear();
        // The shortcut in Get has to be dropped as well, or the first lookup of the next pass
        // could return a slot that `used` no longer covers.
        lastKey = BatchKey{nullptr, 0, nullptr};
        last = nullptr;
    }

    Bucket& Get(const BatchKey& key, int queue, const Mesh::Submesh& range) {
        // Neighbouring renderers often share a key, and then the hash lookup is skipped.
        if (last != nullptr && key == lastKey) return *last;
        auto [it, added] = index.try_emplace(key, used);
        if (added) {
            // Growing the vector can move every bucket, so `last` is set again below, and a
            // reference returned by Get holds only until the next call.
            if (used == buckets.size()) buckets.emplace_back();
            Bucket& b = buckets[used++];
            b.key = key;
            // Queue and index range are taken from the first call for a key; later calls with the
            // same key leave them as they are.
            b.queue = queue;
            b.firstIndex = range.firstIndex;
            b.indexCount = range.indexCount;
        }
        lastKey = key;
        last = &buckets[it->second];
        return *last;
    }

    /// Appends every bucket's instances to the list as batches, lowest queue first, in order of first use.
    void Emit(std::vector<InstanceData>& instances, std::vector<DrawBatch>& out) {
        // Positions are sorted instead of the buckets, so no instance vector moves and the stored
        // positions in `index` stay right. Queues 3, 1, 3 give the order 1, 0, 2, the stable sort
        // keeping first use among equals.
        std::vector<std::size_t> order(used);
        for (std::size_t i = 0; i < used; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t a, std::size_t b) { return buckets[a].queue < buckets[b].queue; });
        for (std::size_t i : order) {
            Bucket& b = buckets[i];
            DrawBatch batch;
            batch.mesh = b.key.mesh;
            batch.material = b.key.material;
            batch.firstIndex = b.firstIndex;
            batch.indexCount = b.indexCount;
            // Each batch owns a contiguous range of the shared list: batches of 5 and 3 instances
            // appended to an empty list start at 0 and 5.
            batch.firstInstance = static_cast<std::uint32_t>(instances.size());
            batch.instanceCount = static_cast<std::uint32_t>(b.instances.size());
            for (const InstanceData& d : b.instances) batch.maxOutline = std::max(batch.maxOutline, d.outline.w);
            instances.insert(instances.end(), b.instances.begin(), b.instances.end());
            out.push_back(batch);
        }
    }

private:
    std::vector<Bucket> buckets;
    std::size_t used = 0;
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> index;
    BatchKey lastKey{nullptr, 0, nullptr};
    Bucket* last = nullptr;
};

// One submesh of a renderer or one dynamic run, so that both kinds can be sorted in a single list.
// Mesh items use `key` and `instance`; dynamic items use `dynamicDraw`, the run's position in the
// batch's draws.
struct TransparentItem {
    float depth;
    int queue;
    bool dynamic;
    BatchKey key;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    InstanceData instance;
    std::size_t dynamicDraw;
};

// The light named in the settings wins while it is active; otherwise the first active directional
// light is used. Null means that the pass has no sun and no shadows.
Light* FindSun() {
    if (Light* chosen = RenderSettings::Current().sun.Get(); chosen != nullptr && chosen->IsActiveAndEnabled())
        return chosen;
    for (Light* light : Light::Active())
        if (light->type == Light::Type::Directional) return light;
    return nullptr;
}

/// Corners of the camera's view between two depths along its forward axis.
std::array<Vec3, 8> SliceCorners(const Mat4& inverseViewProjection, Vec3 position, Vec3 forward, float from, float to) {
    std::array<Vec3, 8> corners{};
    int at = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            Vec4 n = inverseViewProjection * Vec4(x, y, -1, 1);
            Vec4 f = inverseViewProjection * Vec4(x, y, 1, 1);
            // The divide by w brings the corner back from homogeneous to world coordinates;
            // without it perspective views would give wrong positions.
            Vec3 a = Vec3(n) / n.w, b = Vec3(f) / f.w;
            float da = glm::dot(a - position, forward), db = glm::dot(b - position, forward);
            float span = std::max(1e-6f, db - da);
            // Depth along the forward axis grows linearly from a to b, so a depth maps directly to
            // a fraction of the edge. With a at depth 0.1, b at 100.1 and `from` at 10.1, the
            // fraction is 10 / 100 = 0.1.
            corners[at++] = Math::Lerp(a, b, (from - da) / span);
            corners[at++] = Math::Lerp(a, b, (to - da) / span);
        }
    }
    return corners;
}

void PlanCascades(CameraPass& pass, const Camera& camera, Vec3 sunDirection) {
    const RenderSettings& settings = RenderSettings::Current();
    int count = std::clamp(settings.shadowCascades, 1, MaxCascades);
    float nearPlane = camera.orthographic ? 0.0f : std::max(0.01f, camera.nearClip);
    // The shadow range is kept at least 0.1 deep before the camera's far clip limits it.
    float farPlane = std::min(std::max(nearPlane + 0.1f, settings.shadowDistance), camera.farClip);
    Mat4 inverseViewProjection = glm::inverse(pass.viewProjection);
    // With the sun nearly vertical, world up would be almost parallel to the view direction and
    // the look-at matrix would break down. PassBuilder::Build repeats this choice for its own
    // light view, and the two must stay the same.
    Vec3 up = std::fabs(sunDirection.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    float from = nearPlane;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i + 1) / static_cast<float>(count);
        float even = nearPlane + (farPlane - nearPlane) * t;
        // The logarithmic spread needs a start above zero, so an orthographic camera's near depth
        // of 0 is raised to 0.1 here.
        float logarithmic = std::max(nearPlane, 0.1f) * std::pow(farPlane / std::max(nearPlane, 0.1f), t);
        // With near 0.1, far 100 and four cascades, the first split has an even value of 25.075
        // and a logarithmic one of about 0.56, which blend to about 10.4.
        float to = Math::LerpUnclamped(even, logarithmic, CascadeLogWeight);
        // Both spreads reach farPlane at t = 1; assigning it outright removes the rounding error.
        if (i == count - 1) to = farPlane;
        std::array<Vec3, 8> corners = SliceCorners(inverseViewProjection, pass.position, pass.forward, from, to);
        // A sphere around the slice keeps its size when the camera turns, which a box fitted to
        // the corners would not.
        Vec3 centre(0);
        for (const Vec3& c : corners) centre += c / 8.0f;
        float radius = 0;
        for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
        // A whole-unit radius and a centre snapped to texels keep the shadows from crawling as the camera moves.
        radius = std::ceil(radius);
        // The light view sits at the world origin and depends only on the sun's direction, so the
        // texel grid used for snapping stays put while the camera moves.
        Mat4 lightView = glm::lookAtLH(Vec3(0), sunDirection, up);
        Vec3 local = Vec3(lightView * Vec4(centre, 1));
        // A radius of 32 gives texels of 64 / 1024 = 0.0625, and a local x of 10.1 snaps down to
        // 161 * 0.0625 = 10.0625.
        float texel = 2.0f * radius / static_cast<float>(ShadowTileSize);
        local.x = std::floor(local.x / texel) * texel;
        local.y = std::floor(local.y / texel) * texel;
        // Light-space z grows along the sun's direction, so the near side is the one pulled back
        // to take in casters between the sun and the slice. A radius of 32 gives a depth of 32 +
        // 60 + 32 = 124.
        Mat4 projection = glm::orthoLH_NO(local.x - radius, local.x + radius, local.y - radius, local.y + radius,
                                          local.z - radius - ShadowCasterReach, local.z + radius);
        pass.cascades.push_back(ShadowCascade{projection * lightView, to});
        // Each slice starts where the previous one ended, so the cascades leave no gap in depth.
        from = to;
    }
}

void PickLights(CameraPass& pass, const Frustum& planes) {
    // Only lights with positive intensity get as far as the comparison, so the first visible spot
    // light always beats -1.
    float bestSpot = -1;
    struct Scored {
        float score;
        PointLightData data;
    };
    std::vector<Scored> points;
    for (Light* light : Light::Active()) {
        if (light->type == Light::Type::Directional || light->intensity <= 0) continue;
        Vec3 position = light->Owner().Position();
        // The floor keeps the score below from dividing by a zero range.
        float range = std::max(0.01f, light->range);
        if (!SphereVisible(planes, position, range)) continue;
        if (light->type == Light::Type::Spot) {
            // Just one spot light is kept, the brightest in view; on a tie the earlier one stays.
            if (light->intensity <= bestSpot) continue;
            bestSpot = light->intensity;
            // The spot angle is the full cone in degrees, so half of it is used: 60 gives cos(30
            // degrees) = 0.866. The inner angle is capped by the outer one, so its cosine is never
            // the smaller of the two.
            float outer = std::clamp(light->spotAngle, 0.1f, 179.0f) * 0.5f * Math::Deg2Rad;
            float inner =
                std::clamp(std::min(light->innerSpotAngle, light->spotAngle), 0.0f, 179.0f) * 0.5f * Math::Deg2Rad;
            pass.spot = SpotLightData{true,
                                      position,
                                      light->Owner().Forward(),
                                      range,
                                      std::cos(outer),
                                      std::cos(inner),
                                      light->color * light->intensity};
            continue;
        }
        // Nearer, brighter and wider lights matter more; the ones that only touch the edge of the view lose.
        float distance = glm::length(position - pass.position);
        // With intensity 1 and range 10, a light at the camera scores 10, and one 10 units away
        // scores 10 / (1 + 0.25 + 10), about 0.89.
        float score = light->intensity * range / (1.0f + distance * distance / (range * range * 4.0f) + distance);
        points.push_back(Scored{score, PointLightData{position, range, light->color * light->intensity}});
    }
    std::stable_sort(points.begin(), points.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    for (std::size_t i = 0; i < points.size() && i < MaxPointLights; ++i) pass.points.push_back(points[i].data);
}

void PlanSizes(CameraPass& pass, const Camera& camera, int screenWidth, int screenHeight) {
    bool toTexture = camera.targetTexture != nullptr;
    pass.targetWidth = toTexture ? camera.targetTexture->Width() : screenWidth;
    pass.targetHeight = toTexture ? camera.targetTexture->Height() : screenHeight;
    // The viewport is given in fractions of the target: x and y place it, z and w are its width
    // and height. A z of 0.5 on a target 1920 wide gives 960 pixels.
    Vec4 v = glm::clamp(camera.viewport, Vec4(0), Vec4(1));
    pass.viewportX = static_cast<int>(std::lround(v.x * static_cast<float>(pass.targetWidth)));
    pass.viewportY = static_cast<int>(std::lround(v.y * static_cast<float>(pass.targetHeight)));
    pass.viewportWidth = std::max(1, static_cast<int>(std::lround(v.z * static_cast<float>(pass.targetWidth))));
    pass.viewportHeight = std::max(1, static_cast<int>(std::lround(v.w * static_cast<float>(pass.targetHeight))));
    // The global render scale applies to cameras that draw to the screen; one with a target
    // texture follows its own scale alone.
    float scale = camera.renderScale * (toTexture ? 1.0f : RenderSettings::Current().renderScale);
    scale = std::clamp(scale, MinRenderScale, 1.0f);
    pass.sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(pass.viewportWidth) * scale)));
    pass.sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(pass.viewportHeight) * scale)));
    pass.offscreen = scale < 1.0f || camera.depthOfField.enabled;
}

/// Gathers the small batches of each material into one run, placed where the first of them stood; a material
/// with a single small batch keeps it as it is. Casters all draw with the depth shader, so they merge
/// whatever their material. Runs keep the list's queue order: a run never spans two queues.
void MergeSmallBatches(std::vector<DrawBatch>& batches, std::vector<MergedRun>& runs, bool byMaterial) {
    // Both limits must hold: a light mesh with many instances, or a heavy mesh with few, stays a
    // batch of its own.
    auto small = [](const DrawBatch& b) {
        return b.instanceCount <= FramePlan::MergeMaxInstances && b.indexCount <= FramePlan::MergeMaxIndices;
    };
    auto queueOf = [](const DrawBatch& b) { return b.material != nullptr ? b.material->renderQueue : 0; };
    // Scratch kept across frames, so a steady frame does not allocate. The group of every small batch is the
    // index of the first small batch of its material and queue.
    static std::vector<std::size_t> group;
    // Group sizes, stored at the position of each group's first batch; other positions stay 0. As
    // these vectors are static, the function must not run on two threads at once.
    static std::vector<std::size_t> members;
    static std::unordered_map<const Material*, std::size_t> firstOf;
    static std::vector<DrawBatch> out;
    static std::vector<std::int32_t> runOf;
    group.assign(batches.size(), 0);
    members.assign(batches.size(), 0);
    firstOf.clear();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        // Emit delivers the list sorted by queue, so a change of queue closes all open groups and
        // stops a run from crossing it.
        if (i > 0 && queueOf(batches[i]) != queueOf(batches[i - 1])) firstOf.clear();
        group[i] = i;
        if (!small(batches[i])) continue;
        const Material* key = byMaterial ? batches[i].material : nullptr;
        // try_emplace stores i only for a new key, so later batches of the material get the
        // position of the first one.
        group[i] = firstOf.try_emplace(key, i).first->second;
        ++members[group[i]];
    }
    out.clear();
    runOf.assign(batches.size(), -1);
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const std::size_t g = group[i];
        // Large batches have a count of 0 and lone small ones a count of 1, so both are copied
        // unchanged.
        if (members[g] < 2) {
            out.push_back(batches[i]);
            continue;
        }
        if (g != i) continue;  // drawn with its group's first
        runOf[g] = static_cast<std::int32_t>(runs.size());
        MergedRun run;
        run.material = byMaterial ? batches[i].material : nullptr;
        run.firstBatch = static_cast<std::uint32_t>(out.size());
        // Pulls the remaining members forward to the first one's place. Small batches of materials
        // A, B, A have groups 0, 1, 0, so the output is A, A, B with one run of two batches
        // starting at 0. Reaching the known group size ends the scan early.
        for (std::size_t j = i; j < batches.size(); ++j) {
            if (group[j] != g) continue;
            DrawBatch b = batches[j];
            b.run = runOf[g];
            run.maxOutline = std::max(run.maxOutline, b.maxOutline);
            out.push_back(b);
            if (++run.batchCount == members[g]) break;
        }
        runs.push_back(run);
    }
    // The old list's storage ends up in `out`, where the next call reuses it.
    batches.swap(out);
}

/// Adds a list's draws to the frame's counts: a merged run is one draw, and one more for its outline.
void CountBatches(const std::vector<DrawBatch>& batches, const std::vector<MergedRun>& runs, bool outlines, int& draws,
                  long long& triangles) {
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        const bool outlined = outlines && b.maxOutline > 0;
        // An outline draws the geometry a second time. A batch of 36 indices and 10 outlined
        // instances counts as 12 * 10 * 2 = 240 triangles.
        triangles += static_cast<long long>(b.indexCount / 3) * b.instanceCount * (outlined ? 2 : 1);
        if (b.run < 0) {
            draws += outlined ? 2 : 1;
            continue;
        }
        const MergedRun& run = runs[static_cast<std::size_t>(b.run)];
        // Only the run's first batch adds to the draw count. One outlined batch is enough to give
        // the whole run a second draw, while triangles are doubled per batch.
        if (run.firstBatch == i) draws += outlines && run.maxOutline > 0 ? 2 : 1;
    }
}

class PassBuilder {
public:
    void Build(CameraPass& pass, Camera& camera, int screenWidth, int screenHeight);

private:
    void GatherRenderers(CameraPass& pass, const Camera& camera, const Frustum& view);
    void GatherDynamic(CameraPass& pass, const Camera& camera);
    void SortTransparent(CameraPass& pass);

    DefaultsCache defaults;
    AlikeMaterials alike;
    Buckets opaque;
    Buckets casters;
    std::vector<TransparentItem> transparent;
    // Light-space view and bounds of all cascades together. Build sets them only when the pass has
    // shadows, and GatherRenderers reads them under the same condition.
    Mat4 lightView{1};
    Vec2 lightMin{0};
    Vec2 lightMax{0};
    float lightNear = 0;
    float lightFar = 0;
};

void PassBuilder::Build(CameraPass& pass, Camera& camera, int screenWidth, int screenHeight) {
    // The caches hold material values by address, and camera event handlers run between passes, so
    // nothing may carry over from the previous camera.
    defaults.Clear();
    alike.Clear();
    opaque.Clear();
    casters.Clear();
    transparent.clear();

    pass.camera = &camera;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    Mat4 inverseView = glm::inverse(pass.view);
    // The inverse view matrix holds the camera's own frame: column 3 is its position and column 2
    // its forward axis.
    pass.position = Vec3(inverseView[3]);
    pass.forward = Math::Normalize(Vec3(inverseView[2]));
    PlanSizes(pass, camera, screenWidth, screenHeight);
    Frustum view = PlanesOf(camera.CullingMatrix());

    if (Light* sun = FindSun()) {
        pass.sunDirection = Math::Normalize(sun->Owner().Forward());
        pass.sunColor = sun->color * sun->intensity;
        pass.shadows = camera.renderShadows && sun->castShadows && RenderSettings::Current().shadowDistance > 0;
        if (pass.shadows) PlanCascades(pass, camera, pass.sunDirection);
    }
    if (pass.shadows) {
        // Casters are kept when they fall inside the sun's view of any cascade, however far towards the sun.
        Vec3 up = std::fabs(pass.sunDirection.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        // This is the same view PlanCascades builds, so the cascades' boxes line up with its axes
        // and their bounds can be joined without slack.
        lightView = glm::lookAtLH(Vec3(0), pass.sunDirection, up);
        // Starting with the bounds inside out lets the first corner set both ends.
        lightMin = Vec2(std::numeric_limits<float>::max());
        lightMax = Vec2(std::numeric_limits<float>::lowest());
        lightNear = std::numeric_limits<float>::max();
        lightFar = std::numeric_limits<float>::lowest();
        for (const ShadowCascade& c : pass.cascades) {
            // Sending the corners of the clip cube back through the inverse recovers each
            // cascade's volume, including the added reach towards the sun.
            Mat4 inverse = glm::inverse(c.viewProjection);
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f})
                    for (float z : {-1.0f, 1.0f}) {
                        Vec4 world = inverse * Vec4(x, y, z, 1);
                        Vec3 local = Vec3(lightView * (world / world.w));
                        lightMin = glm::min(lightMin, Vec2(local));
                        lightMax = glm::max(lightMax, Vec2(local));
                        lightNear = std::min(lightNear, local.z);
                        lightFar = std::max(lightFar, local.z);
                    }
        }
    }
    PickLights(pass, view);
    GatherRenderers(pass, camera, view);
    GatherDynamic(pass, camera);
    SortTransparent(pass);
    // SortTransparent has already put its instances into pass.instances, so opaque ones follow
    // them. Each batch records its own start, which makes the mixed list work.
    opaque.Emit(pass.instances, pass.opaque);
    casters.Emit(pass.casterInstances, pass.casters);
    // Merging reorders batches but not instances, so each batch's firstInstance stays correct.
    if (FramePlan::mergeSmallBatches) {
        MergeSmallBatches(pass.opaque, pass.opaqueRuns, true);
        MergeSmallBatches(pass.casters, pass.casterRuns, false);
    }

    // The globals are copied at this point, so values set for a later camera do not alter this
    // pass.
    pass.reflectionTexture = Shader::GetGlobalTexture("_ReflectionTex");
    pass.reflectionViewProjection = Shader::GetGlobalMatrix("_ReflectionVP");
    pass.reflectionStrength = Shader::GetGlobalFloat("_ReflectionStrength");
    pass.seaLevel = Shader::GetGlobalFloat("_SeaLevel");
    pass.seaFadeHeight = Shader::GetGlobalFloat("_SeaFadeHeight");
    pass.seaFadeColor = Shader::GetGlobalColor("_SeaFadeColor");
}

void PassBuilder::GatherRenderers(CameraPass& pass, const Camera& camera, const Frustum& view) {
    for (MeshRenderer* renderer : MeshRenderer::Active()) {
        if (!renderer->mesh || renderer->materials.empty()) continue;
        const SceneObject& owner = renderer->Owner();
        int layerBit = 1 << owner.Layer();
        if ((camera.cullingMask & layerBit) == 0) continue;
        const Mesh& mesh = renderer->mesh->Lod(renderer->forcedLod);
        if (mesh.Indices().empty() || !mesh.IsValid()) continue;
        const Mat4& model = owner.LocalToWorld();
        Vec3 centre, extents;
        WorldBox(model, mesh.GetBounds(), centre, extents);
        // Visibility and casting are judged separately, because an object outside the view can
        // still throw a shadow into it.
        bool visible = BoxVisible(view, centre, extents);
        bool casts = pass.shadows && renderer->castShadows;
        if (casts) {
            Vec3 local = Vec3(lightView * Vec4(centre, 1));
            // The extents follow the world axes, not the light's, so a sphere around the box is
            // tested, which holds for any sun direction. Extents (3, 4, 0) give a radius of 5.
            float radius = glm::length(extents);
            casts = local.x + radius >= lightMin.x && local.x - radius <= lightMax.x &&
                    local.y + radius >= lightMin.y && local.y - radius <= lightMax.y && local.z + radius >= lightNear &&
                    local.z - radius <= lightFar;
        }
        if (!visible && !casts) continue;
        const auto& submeshes = mesh.Submeshes();
        for (std::size_t s = 0; s < submeshes.size(); ++s) {
            // Submeshes beyond the material list reuse its last entry: three submeshes with two
            // materials use 0, 1, 1. The list is known not to be empty from the check above.
            const Material* material = renderer->materials[std::min(s, renderer->materials.size() - 1)].get();
            if (material == nullptr || submeshes[s].indexCount == 0) continue;
            const MaterialDefaults& d = defaults.Of(*material);
            BatchKey key{&mesh, static_cast<std::uint32_t>(s), material};
            // Opaque submeshes are batched under the material standing for all that draw alike;
            // transparent ones keep their own.
            const BatchKey shared{&mesh, static_cast<std::uint32_t>(s), d.transparent ? material : alike.Of(*material)};
            if (casts && !d.transparent) {
                // Only the matrix is filled in for a caster; colours and outline keep their
                // defaults.
                InstanceData shadow;
                shadow.model = model;
                casters.Get(shared, material->renderQueue, submeshes[s]).instances.push_back(shadow);
            }
            if (!visible) continue;
            InstanceData data = MakeInstance(model, d, renderer->Overrides(static_cast<int>(s)),
                                             renderer->receiveShadows && pass.shadows);
            if (d.transparent) {
                // Depth is measured at the centre of the whole mesh, so submeshes of one renderer
                // tie and, within a queue, the stable sort keeps their order.
                float depth = glm::dot(centre - pass.position, pass.forward);
                transparent.push_back(TransparentItem{depth, material->renderQueue, false, key, submeshes[s].firstIndex,
                                                      submeshes[s].indexCount, data, 0});
            } else {
                opaque.Get(shared, material->renderQueue, submeshes[s]).instances.push_back(data);
            }
        }
    }
}

void PassBuilder::GatherDynamic(CameraPass& pass, const Camera& camera) {
    CameraView cameraView;
    cameraView.view = pass.view;
    cameraView.projection = pass.projection;
    cameraView.position = pass.position;
    cameraView.forward = pass.forward;
    Mat4 inverseView = glm::inverse(pass.view);
    cameraView.right = Math::Normalize(Vec3(inverseView[0]));
    cameraView.up = Math::Normalize(Vec3(inverseView[1]));
    cameraView.cullingMask = camera.cullingMask;
    pass.dynamic.Clear();
    for (const DynamicProducer* producer : DynamicProducer::All()) producer->BuildGeometry(cameraView, pass.dynamic);
    std::size_t indexCount = pass.dynamic.indices.size();
    for (std::size_t i = 0; i < pass.dynamic.draws.size(); ++i) {
        const DynamicDraw& draw = pass.dynamic.draws[i];
        if (!draw.material || draw.indexCount == 0) continue;
        // The mask is applied here as well, so a producer that ignores cameraView.cullingMask
        // still cannot show a hidden layer.
        if ((camera.cullingMask & (1 << draw.layer)) == 0) continue;
        // Widening before the addition keeps the sum from wrapping at 32 bits where size_t is 64
        // bits wide.
        if (static_cast<std::size_t>(draw.firstIndex) + draw.indexCount > indexCount) continue;
        // A run that points past the vertices is a producer's fault: it is left out rather than read out of
        // bounds on the GPU.
        auto begin = pass.dynamic.indices.begin() + draw.firstIndex;
        std::size_t vertexCount = pass.dynamic.vertices.size();
        if (std::any_of(begin, begin + draw.indexCount,
                        [vertexCount](std::uint32_t index) { return index >= vertexCount; }))
            continue;
        // The queue is raised to at least the transparent one, so a run with an opaque material's
        // low queue is still sorted among the transparent draws.
        transparent.push_back(TransparentItem{
            draw.depth, std::max(draw.material->renderQueue, Material::TransparentQueue), true,
            BatchKey{nullptr, 0, draw.material.get()}, draw.firstIndex, draw.indexCount, InstanceData{}, i});
    }
}

void PassBuilder::SortTransparent(CameraPass& pass) {
    // Queue comes first, then the farthest item, so nearer surfaces blend over those behind them.
    // At equal depth the gathering order stands, with meshes before dynamic runs.
    std::stable_sort(transparent.begin(), transparent.end(), [](const TransparentItem& a, const TransparentItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
    for (const TransparentItem& item : transparent) {
        // Fetched again for each item, because push_back can move the earlier draws.
        TransparentDraw* last = pass.transparent.empty() ? nullptr : &pass.transparent.back();
        if (item.dynamic) {
            const DynamicDraw& source = pass.dynamic.draws[item.dynamicDraw];
            // A run joins only the draw directly before it. Joining an older one would skip over
            // whatever lies between and break the back-to-front order.
            if (last == nullptr || !last->dynamic || last->dynamicMaterial != source.material) {
                TransparentDraw draw;
                draw.dynamic = true;
                draw.dynamicMaterial = source.material;
                draw.firstIndex = static_cast<std::uint32_t>(pass.dynamicSorted.size());
                pass.transparent.push_back(draw);
                last = &pass.transparent.back();
            }
            // Runs are copied into one index list in drawing order, so each merged run is contiguous. Indices
            // count from the start of the batch's vertices.
            for (std::uint32_t k = 0; k < source.indexCount; ++k)
                pass.dynamicSorted.push_back(pass.dynamic.indices[source.firstIndex + k]);
            last->indexCount += source.indexCount;
            continue;
        }
        // Neighbouring items with the same mesh, material and first index become one instanced
        // draw. Nothing else adds to pass.instances during this loop, so the instances of such a
        // draw are contiguous.
        bool extends = last != nullptr && !last->dynamic && last->batch.mesh == item.key.mesh &&
                       last->batch.material == item.key.material && last->batch.firstIndex == item.firstIndex;
        if (!extends) {
            TransparentDraw draw;
            draw.batch.mesh = item.key.mesh;
            draw.batch.material = item.key.material;
            draw.batch.firstIndex = item.firstIndex;
            draw.batch.indexCount = item.indexCount;
            draw.batch.firstInstance = static_cast<std::uint32_t>(pass.instances.size());
            pass.transparent.push_back(draw);
            last = &pass.transparent.back();
        }
        pass.instances.push_back(item.instance);
        ++last->batch.instanceCount;
    }
}

}  // namespace

// Needed before each build, because PassBuilder appends to these lists and writes the sun and spot
// light only when it finds them. Matrices and sizes are left out, since Build overwrites them each
// time.
void CameraPass::Reset() {
    camera = nullptr;
    offscreen = false;
    instances.clear();
    opaque.clear();
    transparent.clear();
    dynamic.Clear();
    dynamicSorted.clear();
    shadows = false;
    sunDirection = Vec3(0, -1, 0);
    sunColor = Color(0);
    cascades.clear();
    casterInstances.clear();
    casters.clear();
    opaqueRuns.clear();
    casterRuns.clear();
    spot = SpotLightData{};
    points.clear();
    reflectionTexture.reset();
}

void FramePlan::Build(int screenWidth, int screenHeight) {
    // Shared by all calls, so its buckets keep their storage from camera to camera and frame to
    // frame.
    static PassBuilder builder;
    draws = 0;
    triangles = 0;
    Camera::SetScreenSize(screenWidth, screenHeight);
    std::vector<Camera*> cameras = Camera::AllInOrder();
    Camera::BeginFrameRendering.Emit(cameras);
    // A handler may switch cameras on or off; those it switched draw from the next frame.
    std::vector<Camera*> drawing = Camera::AllInOrder();
    // Cameras switched off are already missing from the second list; this removes those that were
    // switched on.
    std::erase_if(drawing,
                  [&cameras](Camera* c) { return std::find(cameras.begin(), cameras.end(), c) == cameras.end(); });
    // Done before references to the passes are taken, since resizing can move them. Passes that
    // remain keep their vectors' capacity.
    passes.resize(drawing.size());
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        Camera& camera = *drawing[i];
        Camera::BeginCameraRendering.Emit(camera);
        CameraPass& pass = passes[i];
        pass.Reset();
        builder.Build(pass, camera, screenWidth, screenHeight);
        Camera::EndCameraRendering.Emit(camera);

        auto count = [this](const DrawBatch& b) {
            ++draws;
            triangles += static_cast<long long>(b.indexCount / 3) * b.instanceCount;
        };
        // The caster list is drawn once per cascade and without outlines: 20 caster draws with 3
        // cascades count as 60.
        for (std::size_t c = 0; c < pass.cascades.size(); ++c)
            CountBatches(pass.casters, pass.casterRuns, false, draws, triangles);
        CountBatches(pass.opaque, pass.opaqueRuns, true, draws, triangles);
        for (const TransparentDraw& t : pass.transparent) {
            if (t.dynamic) {
                ++draws;
                triangles += t.indexCount / 3;
            } else {
                count(t.batch);
            }
        }
        if (pass.offscreen) ++draws;
    }
}
