/*
 * Pairs held monsters with their held times by index and draws them with a pool of lines that uses
 * the same index. Prune frees slots and closes the gaps, Fill then appends newcomers at the end,
 * and Draw turns each held time into a beam's width and colour. The pool grows to the largest
 * number of slots drawn; surplus lines are switched off and kept for later.
 */
#include "defence/towers/lens_beams.h"

#include "defence/monsters/enemy.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/projectile.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Flicker = 0.2f;
constexpr float FlickerBase = 0.8f;
constexpr float FlickerRate = 40;
constexpr float WidthBase = 0.06f;
constexpr float WidthPerRamp = 0.03f;
constexpr float WidthPerPerk = 0.01f;
constexpr float HeatPerRamp = 0.5f;
constexpr float StartAlpha = 0.85f;
constexpr float EndAlpha = 0.6f;

}  // namespace

void LensBeams::Prune(int maxSlots, const std::function<bool(const Enemy*)>& targetable) {
    // Walking backwards keeps the indices still to be visited valid after an erase. With a limit
    // of 2 and four held, slots 3 and 2 go without asking targetable.
    for (auto i = targets.size(); i-- > 0;) {
        if (static_cast<int>(i) < maxSlots && targetable(targets[i].Get())) continue;
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
        times.erase(times.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void LensBeams::Fill(const std::vector<Enemy*>& candidates, int maxSlots) {
    for (Enemy* e : candidates) {
        if (Count() >= maxSlots) return;
        // One monster may hold only one slot, so a candidate already held is passed over and keeps
        // its time.
        const bool held = std::any_of(targets.begin(), targets.end(), [e](const Handle<Enemy>& h) { return h == e; });
        if (held) continue;
        targets.emplace_back(e);
        times.push_back(0);
    }
}

LineRenderer* LensBeams::CreateBeam(SceneObject& tower, const std::shared_ptr<Material>& material) {
    if (!material) return nullptr;
    SceneObject& beam = tower.CreateChild("LensBeam");
    auto& line = beam.AddComponent<LineRenderer>();
    line.material = material;
    line.useWorldSpace = true;
    line.SetPositionCount(2);
    // The line starts disabled; Draw enables it once it knows that the slot has something to show.
    line.SetEnabled(false);
    lines.emplace_back(&line);
    return &line;
}

void LensBeams::Draw(SceneObject& tower, const std::shared_ptr<Material>& material, Vec3 origin, float t,
                     const std::function<float(float)>& ramp, int perkCount) {
    // Running over the longer list both creates lines for new slots and reaches lines whose slot
    // is gone, which must be disabled.
    const std::size_t n = std::max(lines.size(), targets.size());
    for (std::size_t i = 0; i < n; ++i) {
        LineRenderer* line = i < lines.size() ? lines[i].Get() : CreateBeam(tower, material);
        if (line == nullptr) continue;
        const Enemy* e = i < targets.size() ? targets[i].Get() : nullptr;
        const bool show = t < visibleUntil && LiveMonster(e);
        line->SetEnabled(show);
        if (!show) continue;
        line->SetPosition(0, origin);
        line->SetPosition(1, e->Owner().Position() + Vec3(0, Projectile::AimHeight, 0));
        const float r = ramp(times[i]);
        // The factor swings between 0.6 and 1, and the slot index shifts the phase so neighbouring
        // beams do not flicker in step.
        const float flicker = FlickerBase + Flicker * std::sin(FlickerRate * t + static_cast<float>(i));
        line->widthMultiplier = flicker * (WidthBase + WidthPerRamp * r + WidthPerPerk * static_cast<float>(perkCount));
        // Heat is full at a ramp of 2: green falls from 0.95 to 0.7 and blue from 0.75 to 0.35,
        // turning pale yellow to orange.
        const float h = Math::Clamp01(HeatPerRamp * r);
        const Color warm(1, 0.95f - 0.25f * h, 0.75f - 0.4f * h, 1);
        line->SetColors(Color(warm.r, warm.g, warm.b, StartAlpha), Color(warm.r, warm.g, warm.b, EndAlpha));
    }
}

void LensBeams::Hide() {
    for (const Handle<LineRenderer>& h : lines)
        if (LineRenderer* line = h.Get()) line->SetEnabled(false);
}

int LensBeams::Shown() const {
    int shown = 0;
    for (const Handle<LineRenderer>& h : lines)
        if (const LineRenderer* line = h.Get(); line != nullptr && line->Enabled()) ++shown;
    return shown;
}
