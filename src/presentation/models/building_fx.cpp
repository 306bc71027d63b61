#include "presentation/models/building_fx.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "island/run/health.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_fx_common.h"
#include "presentation/models/building_status.h"
#include "presentation/models/model_bounds.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using BuildingFxCommon::LitShader;

constexpr float Hidden = 10000;

// The copies' look: a hot cut edge and a warm scan band.
constexpr Color RevealEdge{2.2f, 1.6f, 0.7f, 1};
constexpr Color ScanColor{1.6f, 1.25f, 0.6f, 1};

// The footprint and reach a model is measured at, whatever its parts say.
constexpr float MinRadius = 0.35f;
constexpr float MaxRadius = 0.6f;
constexpr float MaxOuter = 1;

/// The lit shader draws the reveal and the scan; another shader only when its material says it takes them.
bool TakesReveal(const Material& material) {
    return material.ShaderName() == LitShader || material.HasProperty(BuildingFx::RevealId);
}

}  // namespace

void BuildingFx::Init(BuildingStatus* status, const std::vector<Handle<MeshRenderer>>& parts) {
    if (status == nullptr) return;
    building = status;
    for (const Handle<MeshRenderer>& part : parts)
        if (part) renderers.push_back(part);
    // The animator has just shrunk the model to nothing for its pop-in; measured like that, the scaffold
    // would stand inside the building. The reveal replaces the pop-in anyway, so the model grows back first.
    if (BuildingAnimator* anim = status->Animator()) anim->SkipPop();
    Measure();
    if (Health* health = status->HealthOf()) health->Damaged.Connect(*this, [this](float) { OnHit(); });
    BeginBuild();
}

Vec3 BuildingFx::Position() const {
    return Owner().Position();
}

void BuildingFx::Measure() {
    const Vec3 p = Position();
    baseY = p.y;
    const BuildingStatus* status = building.Get();
    const BuildingAnimator* anim = status != nullptr ? status->Animator() : nullptr;
    height = anim != nullptr ? anim->Height() : 1.0f;
    radius = MinRadius;
    outer = MinRadius;
    for (const Handle<MeshRenderer>& handle : renderers) {
        const MeshRenderer* renderer = handle.Get();
        if (renderer == nullptr) continue;
        const std::optional<Bounds> box = ModelBounds::Of(*renderer);
        if (!box) continue;
        const Vec3 c = box->Center();
        const Vec3 e = box->Extents();
        const float reachX = std::max(std::abs(c.x - e.x - p.x), std::abs(c.x + e.x - p.x));
        const float reachZ = std::max(std::abs(c.z - e.z - p.z), std::abs(c.z + e.z - p.z));
        radius = std::max(radius, std::min(std::max(e.x, e.z), MaxRadius));
        outer = std::max(outer, std::min(std::max(reachX, reachZ), MaxOuter));
    }
}

void BuildingFx::SwapIn(bool cutaway) {
    if (swapped) return;
    swapped = true;
    originals.clear();
    std::map<const Material*, std::shared_ptr<Material>> copies;
    for (const Handle<MeshRenderer>& handle : renderers) {
        MeshRenderer* renderer = handle.Get();
        if (renderer == nullptr) {
            originals.emplace_back();
            continue;
        }
        originals.push_back(renderer->materials);
        std::vector<std::shared_ptr<Material>> swappedIn = renderer->materials;
        for (std::shared_ptr<Material>& slot : swappedIn) {
            if (!slot || !TakesReveal(*slot)) continue;
            std::shared_ptr<Material>& copy = copies[slot.get()];
            if (!copy) {
                copy = std::make_shared<Material>(*slot);
                copy->SetName(slot->Name() + std::string(CopySuffix));
                copy->EnableKeyword(RevealKeyword);
                copy->SetColor("_RevealEdge", RevealEdge);
                copy->SetColor("_ScanColor", ScanColor);
                copy->SetFloat(RevealId, Hidden);
                copy->SetFloat(ScanId, -Hidden);
                if (cutaway) copy->SetFloat("_OutlineWidth", 0);
                temps.push_back(copy);
            }
            slot = copy;
        }
        renderer->materials = std::move(swappedIn);
    }
}

void BuildingFx::SwapOut() {
    if (!swapped) return;
    swapped = false;
    for (std::size_t i = 0; i < renderers.size() && i < originals.size(); ++i)
        if (MeshRenderer* renderer = renderers[i].Get()) renderer->materials = originals[i];
    originals.clear();
    temps.clear();
}

void BuildingFx::SetReveal(float worldY) {
    for (const auto& copy : temps) copy->SetFloat(RevealId, worldY);
}

void BuildingFx::SetScan(float worldY) {
    for (const auto& copy : temps) copy->SetFloat(ScanId, worldY);
}

void BuildingFx::OnUpdate() {
    const float dt = Time::Delta();
    const BuildingStatus* status = building.Get();
    if (dt <= 0 || status == nullptr) return;

    if (buildT >= 0) TickBuild(dt);

    const bool upgrading = status->IsUpgrading();
    if (upgrading) {
        // An upgrade that begins under the reveal gets no scaffold and no scan, only its end.
        if (!wasUpgrading && buildT < 0) BeginUpgrade();
        if (buildT < 0) TickUpgrade(dt);
    } else if (wasUpgrading) {
        EndUpgrade();
    }
    wasUpgrading = upgrading;

    TickPillar(dt);
    TickDamage(dt);
}

void BuildingFx::OnDestroy() {
    SwapOut();
}
