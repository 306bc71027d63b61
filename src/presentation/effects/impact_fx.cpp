/*
 * Plays flashes, rings, lines and lightning bolts through a capped pool of items. A call asks Get
 * for an idle item and starts it, and does nothing when Get returns null. Flashes go to the
 * effects kit instead while it is ready. The items hang under one root object, and the pool starts
 * over when that root is gone.
 */
#include "presentation/effects/impact_fx.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx_item.h"

namespace {

constexpr Vec3 Up(0, 1, 0);
constexpr Color GlowBoost(2.2f, 2.2f, 2.2f, 1);
constexpr float FlashGlowSize = 1.7f;
constexpr float FlashGlowTime = 1.6f;
constexpr float FlashGlowIntensity = 2.4f;
constexpr float RingLift = 0.06f;
constexpr int BoltPoints = 8;
constexpr float BoltSideJitter = 0.25f;
constexpr float BoltUpJitter = 0.1f;

}  // namespace

std::shared_ptr<Material> ImpactFx::ItemMaterial() {
    // The glowing copy follows the kit's line material, so a material registered later is picked up.
    auto line = FxKit::LineMaterial();
    // Comparing the pointers means the copy is made only when the source changes, not on every
    // effect. With no line material the copy is dropped and `material` is used instead.
    if (glowSource != line) {
        glowLine = nullptr;
        glowSource = line;
        if (line != nullptr) {
            glowLine = std::make_shared<Material>(*line);
            glowLine->SetName("ImpactFxGlow");
            glowLine->SetColor("_BaseColor", GlowBoost);
        }
    }
    return glowLine != nullptr ? glowLine : material;
}

ImpactFxItem* ImpactFx::Get() {
    auto itemMaterial = ItemMaterial();
    if (itemMaterial == nullptr) return nullptr;
    // The items are children of the root, so once it is gone the old handles are of no use and
    // must not count against the cap.
    if (!root.IsLive()) {
        pool.clear();
        root = &World::CreateObject("ImpactFxPool");
    }
    for (const auto& handle : pool) {
        ImpactFxItem* item = handle.Get();
        if (item != nullptr && !item->IsDestroying() && !item->Busy()) return item;
    }
    if (static_cast<int>(pool.size()) >= MaxItems) return nullptr;
    auto& item = root->CreateChild("ImpactFx").AddComponent<ImpactFxItem>();
    item.Setup(std::move(itemMaterial));
    pool.emplace_back(&item);
    return &item;
}

void ImpactFx::Flash(Vec3 position, float size, Color color, float duration) {
    if (FxKit::Ready()) {
        FxKit::Glow(position, FlashGlowSize * size, color, FlashGlowTime * duration, FlashGlowIntensity);
        return;
    }
    if (ImpactFxItem* item = Get()) item->PlayFlash(position, size, color, duration);
}

void ImpactFx::Ring(Vec3 position, float radius, Color color, float duration, float width) {
    if (ImpactFxItem* item = Get()) item->PlayRing(position + Up * RingLift, radius, color, duration, width);
}

void ImpactFx::Line(Vec3 from, Vec3 to, Color color, float duration, float width) {
    if (ImpactFxItem* item = Get()) item->PlayLine({from, to}, color, duration, width);
}

void ImpactFx::Lightning(Vec3 from, Vec3 to, Color color, float duration, float width) {
    ImpactFxItem* item = Get();
    if (item == nullptr) return;
    const Vec3 span = to - from;
    const Vec3 side = Math::Normalize(glm::cross(span, Up));
    std::vector<Vec3> points;
    points.reserve(BoltPoints);
    for (int i = 0; i < BoltPoints; ++i) {
        const bool inner = i > 0 && i < BoltPoints - 1;
        // The two ends stay exactly on `from` and `to`. Inner points sit at sevenths of the span,
        // so i = 3 is 3/7 along, then move up to 0.25 sideways and 0.1 up or down. These offsets
        // do not grow with the bolt's length.
        const float h = inner ? Random::Range(-BoltSideJitter, BoltSideJitter) : 0;
        const float v = Random::Range(-BoltUpJitter, BoltUpJitter);
        Vec3 point = from + span * (static_cast<float>(i) / (BoltPoints - 1)) + side * h;
        if (h != 0) point += Up * v;
        points.push_back(point);
    }
    item->PlayLine(points, color, duration, width);
}
