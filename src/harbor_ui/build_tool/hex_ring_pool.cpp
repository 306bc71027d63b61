/*
 * Draws hexagon outlines with line renderers that are reused from one frame to the next. Begin
 * resets the count, each Add takes the next renderer or creates one, and End hides those beyond
 * the count. Without End, rings left from a larger frame would stay on show. The rings take one
 * alpha-blended copy of the effects kit's line material.
 */
#include "harbor_ui/build_tool/hex_ring_pool.h"

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "presentation/effects/fx_kit.h"

#include <cmath>
#include <utility>

namespace {
constexpr int CornerCount = 6;
constexpr float CornerStepDegrees = 60;

// The effects kit's line adds its colour to what lies below, which turns a red or green ring white on pale
// sand; the rings blend it over instead, so the verdict reads on every ground. A line material registered
// later is picked up.
std::shared_ptr<Material> RingMaterial() {
    // The source remembers which line material the copy was made from, so a new copy is made only
    // when that changes, not once per ring.
    static std::shared_ptr<Material> source;
    static std::shared_ptr<Material> blended;
    const std::shared_ptr<Material> line = FxKit::LineMaterial();
    if (line != source) {
        source = line;
        blended = nullptr;
        if (line != nullptr) {
            blended = std::make_shared<Material>(*line);
            blended->SetName("HexRing");
            blended->blend = BlendMode::Alpha;
        }
    }
    return blended;
}
}  // namespace

HexRingPool::HexRingPool(SceneObject& owner, std::string ringName, float ringWidth)
    : parent(&owner), name(std::move(ringName)), width(ringWidth) {}

std::vector<Vec3> HexRingPool::Corners(Vec3 centre, float radius) {
    std::vector<Vec3> corners;
    corners.reserve(CornerCount);
    for (int k = 0; k < CornerCount; ++k) {
        // The first corner lies along +x. With radius 2, k = 1 gives 60 degrees, an offset of
        // about 1 in x and 1.73 in z. The first corner is not repeated at the end, because
        // Configure sets loop.
        const float angle = static_cast<float>(k) * CornerStepDegrees * Math::Deg2Rad;
        corners.push_back(centre + Vec3(radius * std::cos(angle), 0, radius * std::sin(angle)));
    }
    return corners;
}

void HexRingPool::Configure(LineRenderer& ring, float ringWidth) {
    ring.useWorldSpace = true;
    ring.loop = true;
    ring.material = RingMaterial();
    ring.SetWidth(ringWidth);
    ring.SetPositionCount(CornerCount);
    ring.SetEnabled(false);
}

void HexRingPool::Add(Vec3 centre, float radius, Color color) {
    // The pool grows by one exactly when all its rings are in use, so used never passes Size() and
    // the index below stays in range.
    if (used == Size()) {
        auto& ring = parent->CreateChild(name).AddComponent<LineRenderer>();
        Configure(ring, width);
        rings.emplace_back(ring);
    }
    LineRenderer* ring = rings[static_cast<std::size_t>(used++)].Get();
    if (ring == nullptr) return;
    ring->SetPositions(Corners(centre, radius));
    ring->SetColors(color, color);
    ring->SetEnabled(true);
}

void HexRingPool::End() {
    for (int i = used; i < Size(); ++i)
        if (LineRenderer* ring = At(i); ring != nullptr && ring->Enabled()) ring->SetEnabled(false);
}

void HexRingPool::HideAll() {
    Begin();
    End();
}

int HexRingPool::Shown() const {
    int shown = 0;
    for (const auto& ring : rings)
        if (const LineRenderer* r = ring.Get(); r != nullptr && r->Enabled()) ++shown;
    return shown;
}

LineRenderer* HexRingPool::At(int index) const {
    if (index < 0 || index >= Size()) return nullptr;
    return rings[static_cast<std::size_t>(index)].Get();
}
