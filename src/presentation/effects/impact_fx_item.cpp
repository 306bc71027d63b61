/*
 * Plays one hit effect at a time as a swelling flash sphere, a growing ring or a fading line,
 * using two renderers built once and reconfigured for each effect. A Play method stores its
 * parameters through Begin, clears what the previous effect left on the object, switches one
 * renderer on and draws the first frame at once. OnUpdate then advances a 0 to 1 progress and
 * redraws until Hide frees the item. Setup must come first, since the other methods use both
 * renderers unchecked.
 */
#include "presentation/effects/impact_fx_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* BaseColor = "_BaseColor";
constexpr float MinDuration = 0.02f;
constexpr float FlashStartFraction = 0.4f;
constexpr float RingStartFraction = 0.15f;
constexpr float FlatTilt = 90;

// Points lie 9 degrees apart; the first is not repeated at the end, because the ring's loop flag
// closes the gap.
std::vector<Vec3> UnitCircle() {
    std::vector<Vec3> points;
    points.reserve(ImpactFxItem::RingSegments);
    for (int i = 0; i < ImpactFxItem::RingSegments; ++i) {
        const float a = 2 * Math::Pi * static_cast<float>(i) / ImpactFxItem::RingSegments;
        points.emplace_back(std::cos(a), std::sin(a), 0);
    }
    return points;
}

}  // namespace

void ImpactFxItem::Setup(std::shared_ptr<Material> material) {
    SceneObject& sphere = Primitives::CreateObject(Primitives::Shape::Sphere, "Flash", &Owner());
    flash = sphere.GetComponent<MeshRenderer>();
    flash->SetSharedMaterial(material);
    flash->castShadows = false;
    ring = &Owner().AddComponent<LineRenderer>();
    ring->material = std::move(material);
    RestoreRing();
    Hide();
}

// Undoes what PlayLine changes on the shared renderer, so it is needed again only when the last
// effect was a line.
void ImpactFxItem::RestoreRing() {
    ring->useWorldSpace = false;
    ring->loop = true;
    ring->alignment = LineRenderer::Alignment::TransformZ;
    static const std::vector<Vec3> circle = UnitCircle();
    ring->SetPositions(circle);
}

void ImpactFxItem::Hide() {
    busy = false;
    flash->SetEnabled(false);
    ring->SetEnabled(false);
}

void ImpactFxItem::Begin(Vec3 position, Color c, float time, bool ringOrLine) {
    busy = true;
    Owner().SetPosition(position);
    color = c;
    t = 0;
    isRing = ringOrLine;
    // The floor keeps OnUpdate's division finite for a zero or negative time.
    duration = std::max(time, MinDuration);
}

void ImpactFxItem::PlayFlash(Vec3 position, float size, Color c, float time) {
    Begin(position, c, time, false);
    if (isLine) RestoreRing();
    isLine = false;
    ring->SetEnabled(false);
    Owner().SetRotation(Quat(1, 0, 0, 0));
    // A ring leaves its size as this object's scale, which would multiply the child sphere's size.
    Owner().SetLocalScale(Vec3(1));
    startSize = FlashStartFraction * size;
    endSize = size;
    flash->SetEnabled(true);
    Draw(0);
}

void ImpactFxItem::PlayRing(Vec3 position, float radius, Color c, float time, float width) {
    Begin(position, c, time, true);
    if (isLine) RestoreRing();
    isLine = false;
    flash->SetEnabled(false);
    // The circle is built in the XY plane; this tilt lays it flat on the ground.
    Owner().SetRotation(Math::AngleAxis(FlatTilt, Vec3(1, 0, 0)));
    startSize = RingStartFraction * radius;
    endSize = radius;
    ring->widthMultiplier = width;
    ring->SetEnabled(true);
    Draw(0);
}

void ImpactFxItem::PlayLine(const std::vector<Vec3>& points, Color c, float time, float width) {
    Begin(Vec3(0), c, time, true);
    isLine = true;
    flash->SetEnabled(false);
    Owner().SetRotation(Quat(1, 0, 0, 0));
    Owner().SetLocalScale(Vec3(1));
    ring->useWorldSpace = true;
    ring->loop = false;
    ring->alignment = LineRenderer::Alignment::View;
    ring->SetPositions(points);
    lineWidth = width;
    ring->widthMultiplier = width;
    ring->SetEnabled(true);
    Draw(0);
}

void ImpactFxItem::OnUpdate() {
    if (!busy) return;
    t += Time::UnscaledDelta() / duration;
    if (t >= 1) {
        Hide();
        return;
    }
    Draw(t);
}

void ImpactFxItem::Draw(float k) {
    // Growth is fastest at the start and the fade slowest: a flash of size 2 starts at 0.8, and at
    // k = 0.5 grow is 0.75, so its size is 1.7 and its alpha 75 % of the colour's.
    const float grow = Math::Clamp01(1 - (1 - k) * (1 - k));
    const float alpha = (1 - k * k) * color.a;
    const Color faded(color.r, color.g, color.b, alpha);
    const float size = startSize + (endSize - startSize) * grow;
    // Tested before isRing, because Begin sets isRing for lines too.
    if (isLine) {
        ring->widthMultiplier = (1 - k) * lineWidth;
        ring->SetColors(faded, faded);
    } else if (isRing) {
        Owner().SetLocalScale(Vec3(size));
        ring->SetColors(faded, faded);
    } else {
        flash->Owner().SetLocalScale(Vec3(size));
        flash->SetColor(BaseColor, faded);
    }
}
