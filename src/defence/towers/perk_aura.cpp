/*
 * Builds a closed line circle under the tower once, then animates that same line through handles.
 * Create has to succeed before Update or Hide has an effect; until then both do nothing. A single
 * sine wave drives opacity, width and size together, so the ring swells and brightens as one.
 */
#include "defence/towers/perk_aura.h"

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"

#include <cmath>
#include <vector>

namespace {

constexpr float PulseRate = 3;
constexpr float AlphaBase = 0.45f;
constexpr float AlphaPulse = 0.35f;
constexpr float WidthBase = 0.05f;
constexpr float WidthPerPerk = 0.005f;
constexpr float WidthPulse = 0.03f;
constexpr float ScalePulse = 0.06f;

}  // namespace

void PerkAura::Create(SceneObject& tower, const std::shared_ptr<Material>& material) {
    if (object || !material) return;
    SceneObject& ring = tower.CreateChild("PerkAura");
    ring.SetLocalPosition(Vec3(0, Height, 0));
    // The circle is built in the local xy plane, so a quarter turn about x lays it flat on the
    // ground.
    ring.SetLocalEuler(Vec3(90, 0, 0));
    auto& l = ring.AddComponent<LineRenderer>();
    l.material = material;
    l.useWorldSpace = false;
    l.loop = true;
    l.alignment = LineRenderer::Alignment::TransformZ;
    std::vector<Vec3> circle;
    circle.reserve(Points);
    for (int i = 0; i < Points; ++i) {
        // The 36 points lie 10 degrees apart; the first is not repeated at the end because loop
        // closes the line.
        const float a = 2 * Math::Pi * static_cast<float>(i) / static_cast<float>(Points);
        circle.emplace_back(Radius * std::cos(a), Radius * std::sin(a), 0);
    }
    l.SetPositions(circle);
    object = &ring;
    line = &l;
}

void PerkAura::Update(bool show, Color tierColor, float time, float x, int perkCount) {
    SceneObject* ring = object.Get();
    LineRenderer* l = line.Get();
    if (ring == nullptr || l == nullptr) return;
    l->SetEnabled(show);
    if (!show) return;
    // The wave is shifted into 0..1, giving an alpha of 0.45 to 0.8 and a scale of 1 to 1.06.
    const float c = 0.5f + 0.5f * std::sin(PulseRate * time + x);
    Color color = tierColor;
    color.a = AlphaBase + AlphaPulse * c;
    l->SetColors(color, color);
    l->widthMultiplier = WidthBase + WidthPerPerk * static_cast<float>(perkCount) + WidthPulse * c;
    ring->SetLocalScale(Vec3(1 + ScalePulse * c, 1 + ScalePulse * c, 1));
}

void PerkAura::Hide() {
    if (LineRenderer* l = line.Get()) l->SetEnabled(false);
}
