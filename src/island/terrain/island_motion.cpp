/*
 * Moves the land tiles, and what stands on them, up and down by adding one offset per tile to
 * heights remembered at collection. The public calls only set the mode, the hidden flag and the
 * start time; the late update does the work. It collects when there are no entries, then either
 * holds a hidden island down or works out each tile's offset from the time since the start. The
 * entries are the shared state: their base heights are whatever the objects had when collected, so
 * when they are cleared matters as much as when they are filled.
 */
#include "island/terrain/island_motion.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "island/hex/hex_area.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

IslandMotion* current = nullptr;

constexpr float RiseOvershoot = 1.6f;
constexpr float RiseEndPad = 0.06f;
// A sinking tile first hops up this much, over this share of its sink time.
constexpr float HopHeight = 0.06f;
constexpr float HopShare = 0.15f;
// Tiles of one ring start a little apart, by a hash of their coordinate.
constexpr float JitterQ = 12.9898f;
constexpr float JitterR = 78.233f;
// Also the largest jitter, since the hash is an absolute sine between 0 and 1.
constexpr float JitterSeconds = 0.06f;

/// Whether anything but the island may pose this object: tiles and their clutter carry only renderers.
bool Rides(const SceneObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<const MeshRenderer*>(component.get()) == nullptr &&
            dynamic_cast<const HexTile*>(component.get()) == nullptr)
            return true;
    // An object without components counts as bare ground too; components on its children are not
    // looked at.
    return false;
}

}  // namespace

IslandMotion* IslandMotion::Current() {
    return current;
}

bool IslandMotion::Busy() {
    // A hidden island that is waiting is Idle, so it does not count as busy.
    return current != nullptr && current->mode != Mode::Idle;
}

float IslandMotion::OutBack(float t, float overshoot) {
    const float c3 = overshoot + 1.0f;
    const float u = t - 1.0f;
    // Gives 0 at t = 0 and 1 at t = 1 but passes 1 in between: with overshoot 1.6 it peaks near
    // 1.09 at about t = 0.59, then settles back.
    return 1.0f + c3 * u * u * u + overshoot * u * u;
}

float IslandMotion::InCubic(float t) {
    return t * t * t;
}

void IslandMotion::OnCreate() {
    current = this;
    grid = Owner().GetComponent<HexGrid>();
}

void IslandMotion::OnDestroy() {
    // Another instance may have taken the slot since, and must keep it.
    if (current == this) current = nullptr;
}

void IslandMotion::Rise() {
    // A held or moving island keeps its entries: they have the base heights from before it was
    // lowered, and collecting again now would record sunken heights as the base.
    if (!hidden && mode == Mode::Idle) {
        // A visible island is collected again, then lowered and lifted in the same pass.
        entries.clear();
        hidden = true;
    }
    mode = Mode::Rising;
    startTime = Time::UnscaledNow();
    for (Entry& e : entries) e.crossed = false;
    SetFoam(false);
}

void IslandMotion::Sink() {
    // Forces a new collection in the next late update, which then sees the Sinking mode and gives
    // out sinking delays.
    entries.clear();
    hidden = false;
    mode = Mode::Sinking;
    startTime = Time::UnscaledNow();
    SetFoam(false);
}

void IslandMotion::HideNow() {
    mode = Mode::Idle;
    hidden = true;
    // Makes the next hold lower every item once, whatever height a running motion had left it at.
    groundHeld = false;
    SetFoam(false);
}

void IslandMotion::ResetEntries() {
    entries.clear();
    mode = Mode::Idle;
    hidden = false;
}

float IslandMotion::SinkDuration() const {
    return sinkRingDelay * static_cast<float>(maxRing) + sinkTime;
}

float IslandMotion::RiseDuration() const {
    // The pad covers the largest jitter. With maxRing 8 this is 0.8 + 0.8 + 0.06 = 1.66 seconds.
    // maxRing comes from the last collection and is 0 before the first.
    return ringDelay * static_cast<float>(maxRing) + riseTime + RiseEndPad;
}

void IslandMotion::SetFoam(bool on) {
    for (const auto& child : Owner().Children())
        if (child->Name() == "ShoreFoam" && !child->IsDestroying()) {
            child->SetActive(on);
            return;
        }
}

SceneObject* IslandMotion::TopUnderGrid(SceneObject& object) const {
    SceneObject* top = &object;
    while (top->Parent() != nullptr && top->Parent() != &Owner()) top = top->Parent();
    return top;
}

void IslandMotion::Add(Entry& entry, SceneObject* object, std::unordered_set<const SceneObject*>& seen) {
    if (object == nullptr || seen.contains(object)) return;
    seen.insert(object);
    // Whatever has a collected ancestor already moves with it; an entry of its own would shift it
    // twice.
    for (const SceneObject* up = object->Parent(); up != nullptr; up = up->Parent())
        if (seen.contains(up)) return;
    entry.items.push_back({Handle<SceneObject>(object), object->Position().y});
}

void IslandMotion::Collect() {
    entries.clear();
    riders.clear();
    groundHeld = false;
    maxRing = 0;
    HexGrid* g = grid.Get();
    if (g == nullptr) return;
    std::unordered_set<const SceneObject*> seen;
    std::unordered_map<HexCoord, std::size_t> byTile;
    std::vector<int> rings;
    std::vector<HexCoord> coords;
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, g->settings.mapRadius)) {
        HexTile* tile = g->TryGetTile(c);
        if (tile == nullptr || !IsLandTerrain(tile->Terrain())) continue;
        const int ring = HexCoord::Distance(HexCoord::Zero, c);
        maxRing = std::max(maxRing, ring);
        Entry entry;
        entry.tile = tile;
        entry.depth = tile->TopHeight() + extraDepth;
        Add(entry, &tile->Owner(), seen);
        for (MeshRenderer* r : tile->Decorations()) Add(entry, TopUnderGrid(r->Owner()), seen);
        // An index, not a pointer, because entries may reallocate while it grows.
        byTile[c] = entries.size();
        entries.push_back(std::move(entry));
        rings.push_back(ring);
        coords.push_back(c);
    }
    // A second pass, because sinking delays count from the outermost ring, known only now. For
    // ring 3 of 8, rising waits 0.3 s and sinking 0.09 * 5 = 0.45 s, plus jitter.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HexCoord c = coords[i];
        const float jitter =
            std::abs(std::sin(static_cast<float>(c.q) * JitterQ + static_cast<float>(c.r) * JitterR)) * JitterSeconds;
        entries[i].delay = mode == Mode::Sinking ? jitter + sinkRingDelay * static_cast<float>(maxRing - rings[i])
                                                 : jitter + ringDelay * static_cast<float>(rings[i]);
    }
    // Standing objects come after the tiles, so those already collected as part of a tile are
    // skipped. Each joins the tile under its position; off land it is left alone.
    std::vector<SceneObject*> standing;
    if (const auto& gather = IslandLinks::Current().standingObjects) gather(standing);
    for (SceneObject* object : standing) {
        if (object == nullptr) continue;
        const HexCoord c = g->CoordAt(object->Position());
        if (!g->IsLand(c)) continue;
        if (auto found = byTile.find(c); found != byTile.end()) Add(entries[found->second], object, seen);
    }
    // Riders are indices into entries and go stale when these are cleared. Nothing reads them
    // before the next collection rebuilds them, because empty entries always trigger one first.
    for (std::size_t e = 0; e < entries.size(); ++e)
        for (std::size_t i = 0; i < entries[e].items.size(); ++i)
            if (const SceneObject* object = entries[e].items[i].object.Get(); object != nullptr && Rides(*object))
                riders.push_back({e, i});
}

void IslandMotion::Apply(Entry& entry, float offset) {
    for (Item& item : entry.items) Apply(item, offset);
}

void IslandMotion::Apply(Item& item, float offset) {
    SceneObject* object = item.object.Get();
    if (object == nullptr) return;
    Vec3 p = object->Position();
    // Setting a pose it already has would only make the renderer work out its tile and clutter again.
    const float y = item.baseY + offset;
    if (p.y == y) return;
    p.y = y;
    object->SetPosition(p);
}

void IslandMotion::Hold() {
    if (!groundHeld) {
        for (Entry& entry : entries) Apply(entry, -entry.depth);
        groundHeld = true;
        return;
    }
    // Bare ground moves only with the island, so once down it stays down; what carries components of its
    // own (a building's animator, a survivor's walk) may pose itself again, and is held down every frame.
    for (const Rider& rider : riders) {
        Entry& entry = entries[rider.entry];
        Apply(entry.items[rider.item], -entry.depth);
    }
}

void IslandMotion::Splash(const Entry& entry, bool rising) const {
    const auto& splash = IslandLinks::Current().splash;
    const HexTile* tile = entry.tile.Get();
    const HexGrid* g = grid.Get();
    if (!splash || tile == nullptr || g == nullptr) return;
    splash(tile->Owner().Position(), rising, g->settings.hexSize);
}

void IslandMotion::OnLateUpdate() {
    if (!grid || (!hidden && mode == Mode::Idle)) return;
    if (entries.empty()) Collect();
    const float e = Time::UnscaledNow() - startTime;
    if (mode == Mode::Idle) {
        Hold();
        return;
    }
    // Tiles are leaving the held pose, so a later hold must lower all of them again.
    groundHeld = false;
    bool done = true;
    for (Entry& entry : entries) {
        const HexTile* tile = entry.tile.Get();
        // Depth is the top height plus extraDepth: a top at 0.7 has depth 3.5 and starts its rise
        // at -2.8.
        const float top = tile != nullptr ? tile->TopHeight() : 0.0f;
        float offset = 0;
        float b = 0;
        if (mode == Mode::Rising) {
            b = Math::Clamp01((e - entry.delay) / riseTime);
            offset = -entry.depth * (1.0f - OutBack(b, RiseOvershoot));
            // The crossed flag limits this to one splash per tile and run.
            if (!entry.crossed && offset + top > IslandMap::SeaLevel) {
                entry.crossed = true;
                Splash(entry, true);
            }
        } else {
            // Left unclamped below, since a negative value means the tile's turn has not come: it
            // stays at offset 0 and keeps the run from finishing.
            b = (e - entry.delay) / sinkTime;
            if (b < 0) {
                b = 0;
            } else {
                b = std::min(b, 1.0f);
                // The hop is half a sine wave, 0.06 high at b = 0.075 and back to 0 at b = 0.15,
                // where the cubic fall also starts from 0, so the two join without a jump.
                offset = b < HopShare ? HopHeight * std::sin(Math::Pi * b / HopShare)
                                      : -entry.depth * InCubic((b - HopShare) / (1.0f - HopShare));
            }
            if (!entry.crossed && offset + top < IslandMap::SeaLevel) {
                entry.crossed = true;
                Splash(entry, false);
            }
        }
        Apply(entry, offset);
        if (b < 1.0f) done = false;
    }
    // With no entries at all, done is still true and the run ends in its first pass.
    if (!done) return;
    if (mode == Mode::Rising) {
        // Back on the exact base heights before they are forgotten; a later sink collects afresh.
        for (Entry& entry : entries) Apply(entry, 0);
        hidden = false;
        SetFoam(true);
        entries.clear();
    }
    // A finished sink keeps its entries, so a HideNow after it still lowers from the original base
    // heights.
    mode = Mode::Idle;
}
