#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "ui/state/tutorial_step.h"

#include <string>
#include <string_view>

class Building;
class BuildingPlacer;
class DayNightCycle;
class HexGrid;
class HexTile;
class IsoCameraController;
class SceneObject;
struct BuildingDefinition;

/// The first-run guide: it walks the player through the first expedition one step at a time (the camera,
/// a lumber mill, two crossbow towers side by side, the rules of the night, the beacon's light, focus and
/// flash, and on the second day the first upgrade). Each step ends by something the player does or by a
/// time-out. While the steps before the light's run, it halts the day clock where a step explains, and
/// RunTutorial tells the HUD, build mode, the upgrades and the beacon what they may take. It draws its own
/// cards, banners and pointing fingers above the HUD.
///
/// Added to the session's object for a tutorial expedition or a resumed tutorial checkpoint. When the
/// catalogue lacks the lumber mill or the crossbow tower it goes straight to Done and does nothing; every
/// other missing part (camera, beacon, clock, upgrades) only makes the steps that need it end by their
/// skip button or time-out.
class RunTutorialGuide : public Component {
public:
    using Step = TutorialStep;

    static constexpr int Depth = -20;
    static constexpr std::string_view LumberId = "bld_lumbermill";
    static constexpr std::string_view CrossbowId = "twr_crossbow";

    /// A camera step looks at the camera only after this long, so a glide left over does not end it.
    static constexpr float CamSettle = 0.8f;
    static constexpr float CamPanDistance = 2.5f;
    static constexpr float CamZoomShare = 0.15f;
    static constexpr float CamRotateDegrees = 25;
    static constexpr float LightPointSeconds = 2.5f;
    static constexpr float LightTimeout = 25;
    static constexpr float FocusWanted = 0.6f;
    static constexpr float FocusTimeout = 14;
    static constexpr float FlashUsedAfter = 0.5f;
    static constexpr float FlashTimeout = 14;
    static constexpr float FightSeconds = 7;
    static constexpr float FinishSeconds = 6;
    static constexpr float HintEvery = 0.5f;
    /// The skip button of a camera step shows after this long.
    static constexpr float SkipButtonAfter = 6;

    /// Step name to resume at, set before the guide starts; a name that is no step's starts at Intro.
    std::string RestoreStep;

    /// The guide of the scene: adds one to the object unless it carries one, and sets the step to resume
    /// (empty for a new run) on a guide that has not started yet. Returns the object's guide.
    static RunTutorialGuide& AddTo(SceneObject& owner, std::string_view restoreStep = {});

    Step CurrentStep() const { return step; }
    /// Unscaled time when the step began.
    float StepTime() const { return stepTime; }
    float StepElapsed() const;
    /// Enters a step: halts the clock for the steps that explain and for the upgrade and lets it go after
    /// them (a halt made by anything else is left alone), notes the camera, turns the build bar, plays the
    /// chime and reports it; the upgrade step also makes the upgrade affordable.
    void Go(Step s);
    /// The step after the current one; from Skip and Light the flash's under automatic lighting.
    void Next();

    const BuildingDefinition* Lumber() const { return lumber; }
    const BuildingDefinition* Crossbow() const { return crossbow; }
    Building* FirstTower() const { return firstTower.Get(); }
    /// The tile the build steps suggest; null outside them or when none can take the building.
    HexTile* HintTile() const { return hintTile.Get(); }
    /// Where the light steps point the player's light.
    Vec3 LightSpot() const { return lightSpot; }
    DayNightCycle* Cycle() const { return cycle.Get(); }
    /// The building the current step asks for: the crossbow in the tower steps, the mill in Lumber.
    const BuildingDefinition* StepBuilding() const;

    /// Picks the first live tower when the first tower is gone, ends the guide when none stands, and tops
    /// the bank up to the upgrade's price.
    void PrepareUpgrade();
    /// Adds to the bank what it lacks of the first tower's upgrade price.
    void TopUpUpgradeCost();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
    void OnDestroy() override;

    bool SessionIdle() const;
    bool StepEnded(float t);
    bool CameraMoved(float t) const;
    void UpdateHint();
    void UpdateLightSpot();
    void WriteAllowance();
    int CountPlaced(const BuildingDefinition* def, Building** first) const;

    Step step = Step::Intro;
    float stepTime = 0;
    Handle<BuildingPlacer> placer;
    Handle<DayNightCycle> cycle;
    Handle<HexGrid> grid;
    Handle<IsoCameraController> cam;
    const BuildingDefinition* lumber = nullptr;
    const BuildingDefinition* crossbow = nullptr;
    Handle<Building> firstTower;
    Handle<HexTile> hintTile;
    float hintTimer = 0;
    Vec3 lightSpot{0};
    Vec3 camPivot0{0};
    float camYaw0 = 0;
    float camDist0 = 0;
    bool started = false;
    /// The clock stands still because the guide halted it.
    bool haltedClock = false;
};
