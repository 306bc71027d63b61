#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <vector>

class Enemy;
class LineRenderer;
class Material;
class SceneObject;

/// The lens tower's held targets, each with the seconds it has been held, and one beam line per slot. A slot
/// keeps its monster while it stays targetable, so the ramp grows on a held target and starts again at 0 on
/// a new one. Targets and times always have the same length.
class LensBeams {
public:
    /// Drops, from the last slot to the first, every slot past the limit or whose monster the tower may no
    /// longer target.
    void Prune(int maxSlots, const std::function<bool(const Enemy*)>& targetable);
    /// Appends monsters not yet held, in the given order, until there are maxSlots slots; new slots start at 0.
    void Fill(const std::vector<Enemy*>& candidates, int maxSlots);
    int Count() const { return static_cast<int>(targets.size()); }
    Enemy* Target(int slot) const { return targets[static_cast<std::size_t>(slot)].Get(); }
    float Time(int slot) const { return times[static_cast<std::size_t>(slot)]; }
    void AddTime(int slot, float seconds) { times[static_cast<std::size_t>(slot)] += seconds; }
    void ShowUntil(float t) { visibleUntil = t; }
    float VisibleUntil() const { return visibleUntil; }

    /// Draws a beam from the origin to each slot's monster while t is before the visible-until time; ramp
    /// gives a slot's ramp from its held time, which sets the beam's width and warmth. Beams are made on
    /// demand under the tower's object; without a material none is made.
    void Draw(SceneObject& tower, const std::shared_ptr<Material>& material, Vec3 origin, float t,
              const std::function<float(float)>& ramp, int perkCount);
    void Hide();
    const std::vector<Handle<LineRenderer>>& Lines() const { return lines; }
    /// Beams shown now.
    int Shown() const;

private:
    LineRenderer* CreateBeam(SceneObject& tower, const std::shared_ptr<Material>& material);

    std::vector<Handle<Enemy>> targets;
    std::vector<float> times;
    std::vector<Handle<LineRenderer>> lines;
    float visibleUntil = -1;
};
