#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>
#include <string_view>
#include <vector>

class BuildingStatus;
class LineRenderer;
class Material;
class MeshRenderer;
class SceneObject;

/// A run building's life in effects: the model is revealed from the ground up by a glowing cut line when it
/// is placed; while it is upgraded a scaffold rises around it, a scan line climbs with the upgrade and hammer
/// blows strike its sides, and a burst and a light pillar mark the new level; hits throw sparks, a damaged
/// building smokes and, badly damaged, sheds embers; its destruction ends in an explosion.
///
/// The reveal and the scan give the model temporary copies of its materials; the model's own materials are
/// always put back, at the latest when this component goes. A material whose shader has no reveal is left
/// alone, so such a model shows whole at once with the rest of the effects. Everything runs on scaled time.
class BuildingFx : public Component {
public:
    /// Seconds of the placement reveal.
    static constexpr float BuildTime = 1.15f;
    static constexpr std::string_view RevealId = "_RevealHeight";
    static constexpr std::string_view ScanId = "_ScanHeight";
    static constexpr std::string_view RevealKeyword = "_BUILD_REVEAL";
    static constexpr std::string_view CopySuffix = " (施工)";

    /// Binds the building, keeps its renderers (missing ones dropped), shows the model at full size and
    /// measures it, listens to its hits and starts the reveal. Nothing without a building.
    void Init(BuildingStatus* owner, const std::vector<Handle<MeshRenderer>>& parts);
    /// The building is destroyed: its own materials return, the scaffold goes and the blast plays.
    void OnDestroyed();

    void BeginUpgrade();
    void EndUpgrade();
    /// Gives every renderer copies of its materials that can be cut and scanned, one copy per distinct
    /// material; cutaway also hides their outlines. Nothing while swapped.
    void SwapIn(bool cutaway);
    /// Puts every remaining renderer's own materials back and drops the copies. Nothing unless swapped.
    void SwapOut();
    void SetReveal(float worldY);
    void SetScan(float worldY);

    bool Swapped() const { return swapped; }
    bool Revealing() const { return buildT >= 0; }
    const std::vector<std::shared_ptr<Material>>& Copies() const { return temps; }
    float ModelHeight() const { return height; }
    /// Footprint half-size, 0.35..0.6.
    float Radius() const { return radius; }
    /// Farthest horizontal reach of the model, 0.35..1.
    float Outer() const { return outer; }
    float BaseY() const { return baseY; }
    SceneObject* Scaffold() const { return scaffold.Get(); }
    LineRenderer* Pillar() const { return pillar.Get(); }
    bool PillarShowing() const { return pillarT >= 0; }

    /// The scaffold's plank material, made once.
    static std::shared_ptr<Material> ScaffoldMaterial();

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void Measure();
    void BeginBuild();
    void TickBuild(float dt);
    void FinishBuild();
    void BuildScaffold();
    void Plank(Vec3 position, Vec3 size, float yaw);
    void TickUpgrade(float dt);
    void TickPillar(float dt);
    void OnHit();
    void TickDamage(float dt);
    Vec3 Position() const;

    Handle<BuildingStatus> building;
    std::vector<Handle<MeshRenderer>> renderers;
    std::vector<std::vector<std::shared_ptr<Material>>> originals;
    std::vector<std::shared_ptr<Material>> temps;
    bool swapped = false;
    float baseY = 0;
    float height = 1;
    float radius = 0.35f;
    float outer = 0.35f;
    float buildT = -1;
    float tick = 0;
    bool wasUpgrading = false;
    Handle<SceneObject> scaffold;
    float scaffoldT = 0;
    float hammer = 0;
    float smoke = 0;
    float ember = 0;
    Handle<LineRenderer> pillar;
    float pillarT = -1;
};
