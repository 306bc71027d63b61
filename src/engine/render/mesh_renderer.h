#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class Material;
class Mesh;

/// The colours of one renderer (or one of its material slots) that differ from its material. Renderers that
/// share a mesh and a material still draw as one, each with its own overrides.
struct RendererOverrides {
    std::optional<Color> baseColor;     // "_BaseColor", the top colour of the lit shader
    std::optional<Color> sideColor;     // "_SideColor"
    std::optional<Color> emission;      // "_EmissionColor"
    std::optional<Color> outlineColor;  // "_OutlineColor"
    std::optional<float> outlineWidth;  // "_OutlineWidth"
};

/// Draws a mesh with one material per submesh at its object's pose, on its object's layer.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    /// One material per submesh; the last one also draws any submesh beyond the list.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    /// The level of detail forced by the graphics tier (0 is full detail).
    int forcedLod = 0;

    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// Sets an override by shader property name for every slot, or for one slot. The names taken are
    /// "_BaseColor", "_SideColor", "_EmissionColor", "_OutlineColor" and "_OutlineWidth"; any other name is
    /// logged once and ignored, since it could not be drawn per instance.
    void SetColor(std::string_view property, Color value, int slot = -1);
    void SetFloat(std::string_view property, float value, int slot = -1);
    /// The override for a slot, falling back to the renderer-wide one.
    std::optional<Color> GetColor(std::string_view property, int slot = 0) const;
    void ClearOverrides();
    /// What a slot draws with: its own overrides over the renderer-wide ones.
    RendererOverrides Overrides(int slot) const;

    /// Every enabled renderer on an active object, in the order they became enabled.
    static const std::vector<MeshRenderer*>& Active();

private:
    void OnEnable() override;
    void OnDisable() override;
    RendererOverrides& Slot(int slot);

    RendererOverrides shared;
    std::vector<RendererOverrides> perSlot;
    bool listed = false;
};
