/*
 * Keeps shader overrides for single renderers and one program-wide list of the enabled ones. The
 * setters write either to a renderer-wide record or to a slot's own record, and Overrides copies
 * the first and lays the second over it, so reading never alters what is stored. OnEnable and
 * OnDisable add and remove the object in the shared list, with `listed` preventing a second entry.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <algorithm>

namespace {
// A function-local static is built on first use, so the list exists however static objects are
// ordered across the program.
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

template <typename T>
void Merge(std::optional<T>& into, const std::optional<T>& over) {
    // An empty `over` keeps the earlier value, so a slot can replace a renderer-wide override but
    // cannot unset it.
    if (over) into = over;
}
}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> meshValue, std::shared_ptr<Material> material)
    : mesh(std::move(meshValue)) {
    if (material) materials.push_back(std::move(material));
}

MeshRenderer::~MeshRenderer() {
    // A renderer destroyed while still enabled would otherwise leave a dangling pointer in the
    // list.
    if (listed) std::erase(Renderers(), this);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

RendererOverrides& MeshRenderer::Slot(int slot) {
    if (slot < 0) return shared;
    // Asking for slot 2 of an empty list makes three records, the first two with nothing set.
    // Growing can move the records, so a reference from an earlier call does not survive a later
    // one.
    if (static_cast<std::size_t>(slot) >= perSlot.size()) perSlot.resize(static_cast<std::size_t>(slot) + 1);
    return perSlot[static_cast<std::size_t>(slot)];
}

void MeshRenderer::SetColor(std::string_view property, Color value, int slot) {
    RendererOverrides& o = Slot(slot);
    if (property == "_BaseColor") {
        o.baseColor = value;
    } else if (property == "_SideColor") {
        o.sideColor = value;
    } else if (property == "_EmissionColor") {
        o.emission = value;
    } else if (property == "_OutlineColor") {
        o.outlineColor = value;
    } else {
        Log::Warning("MeshRenderer: no per-renderer colour '{}'", property);
    }
}

void MeshRenderer::SetFloat(std::string_view property, float value, int slot) {
    if (property == "_OutlineWidth") {
        Slot(slot).outlineWidth = value;
    } else {
        Log::Warning("MeshRenderer: no per-renderer number '{}'", property);
    }
}

std::optional<Color> MeshRenderer::GetColor(std::string_view property, int slot) const {
    RendererOverrides o = Overrides(slot);
    if (property == "_BaseColor") return o.baseColor;
    if (property == "_SideColor") return o.sideColor;
    if (property == "_EmissionColor") return o.emission;
    if (property == "_OutlineColor") return o.outlineColor;
    return std::nullopt;
}

void MeshRenderer::ClearOverrides() {
    shared = RendererOverrides{};
    perSlot.clear();
}

RendererOverrides MeshRenderer::Overrides(int slot) const {
    RendererOverrides merged = shared;
    // A slot without a record of its own draws with the renderer-wide values; reading does not
    // grow the list as Slot does.
    if (slot >= 0 && static_cast<std::size_t>(slot) < perSlot.size()) {
        const RendererOverrides& own = perSlot[static_cast<std::size_t>(slot)];
        Merge(merged.baseColor, own.baseColor);
        Merge(merged.sideColor, own.sideColor);
        Merge(merged.emission, own.emission);
        Merge(merged.outlineColor, own.outlineColor);
        Merge(merged.outlineWidth, own.outlineWidth);
    }
    return merged;
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
    return Renderers();
}

void MeshRenderer::OnEnable() {
    if (!listed) Renderers().push_back(this);
    listed = true;
}

void MeshRenderer::OnDisable() {
    if (listed) std::erase(Renderers(), this);
    listed = false;
}
