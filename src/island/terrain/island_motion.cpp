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
constexpr float JitterSeconds = 0.06f;

}  // namespace

IslandMotion* IslandMotion::Current() {
    return current;
}

bool IslandMotion::Busy() {
    return current != nullptr && current->mode != Mode::Idle;
}

float IslandMotion::OutBack(float t, float overshoot) {
    const float c3 = overshoot + 1.0f;
    const float u = t - 1.0f;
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
    if (current == this) current = nullptr;
}

void IslandMotion::Rise() {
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
    entries.clear();
    hidden = false;
    mode = Mode::Sinking;
    startTime = Time::UnscaledNow();
    SetFoam(false);
}

void IslandMotion::HideNow() {
    mode = Mode::Idle;
    hidden = true;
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
    for (const SceneObject* up = object->Parent(); up != nullptr; up = up->Parent())
        if (seen.contains(up)) return;
    entry.items.push_back({Handle<SceneObject>(object), object->Position().y});
}

void IslandMotion::Collect() {
    entries.clear();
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
        byTile[c] = entries.size();
        entries.push_back(std::move(entry));
        rings.push_back(ring);
        coords.push_back(c);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HexCoord c = coords[i];
        const float jitter =
            std::abs(std::sin(static_cast<float>(c.q) * JitterQ + static_cast<float>(c.r) * JitterR)) * JitterSeconds;
        entries[i].delay = mode == Mode::Sinking ? jitter + sinkRingDelay * static_cast<float>(maxRing - rings[i])
                                                 : jitter + ringDelay * static_cast<float>(rings[i]);
    }
    std::vector<SceneObject*> standing;
    if (const auto& riders = IslandLinks::Current().standingObjects) riders(standing);
    for (SceneObject* object : standing) {
        if (object == nullptr) continue;
        const HexCoord c = g->CoordAt(object->Position());
        if (!g->IsLand(c)) continue;
        if (auto found = byTile.find(c); found != byTile.end()) Add(entries[found->second], object, seen);
    }
}

void IslandMotion::Apply(Entry& entry, float offset) {
    for (Item& item : entry.items) {
        SceneObject* object = item.object.Get();
        if (object == nullptr) continue;
        Vec3 p = object->Position();
        // An island held under the sea is held there every frame, though almost nothing on it moves: setting
        // a pose it already has would only make the renderer work out its tile and clutter again.
        const float y = item.baseY + offset;
        if (p.y == y) continue;
        p.y = y;
        object->SetPosition(p);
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
        for (Entry& entry : entries) Apply(entry, -entry.depth);
        return;
    }
    bool done = true;
    for (Entry& entry : entries) {
        const HexTile* tile = entry.tile.Get();
        const float top = tile != nullptr ? tile->TopHeight() : 0.0f;
        float offset = 0;
        float b = 0;
        if (mode == Mode::Rising) {
            b = Math::Clamp01((e - entry.delay) / riseTime);
            offset = -entry.depth * (1.0f - OutBack(b, RiseOvershoot));
            if (!entry.crossed && offset + top > IslandMap::SeaLevel) {
                entry.crossed = true;
                Splash(entry, true);
            }
        } else {
            b = (e - entry.delay) / sinkTime;
            if (b < 0) {
                b = 0;
            } else {
                b = std::min(b, 1.0f);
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
    if (!done) return;
    if (mode == Mode::Rising) {
        for (Entry& entry : entries) Apply(entry, 0);
        hidden = false;
        SetFoam(true);
        entries.clear();
    }
    mode = Mode::Idle;
}
