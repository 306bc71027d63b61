#include "harbor_ui/build_tool/hex_ring_pool.h"

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "presentation/effects/fx_kit.h"

#include <cmath>
#include <utility>

namespace {
constexpr int CornerCount = 6;
constexpr float CornerStepDegrees = 60;
}  // namespace

HexRingPool::HexRingPool(SceneObject& owner, std::string ringName, float ringWidth)
    : parent(&owner), name(std::move(ringName)), width(ringWidth) {}

std::vector<Vec3> HexRingPool::Corners(Vec3 centre, float radius) {
    std::vector<Vec3> corners;
    corners.reserve(CornerCount);
    for (int k = 0; k < CornerCount; ++k) {
        const float angle = static_cast<float>(k) * CornerStepDegrees * Math::Deg2Rad;
        corners.push_back(centre + Vec3(radius * std::cos(angle), 0, radius * std::sin(angle)));
    }
    return corners;
}

void HexRingPool::Configure(LineRenderer& ring, float ringWidth) {
    ring.useWorldSpace = true;
    ring.loop = true;
    ring.material = FxKit::LineMaterial();
    ring.SetWidth(ringWidth);
    ring.SetPositionCount(CornerCount);
    ring.SetEnabled(false);
}

void HexRingPool::Add(Vec3 centre, float radius, Color color) {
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
