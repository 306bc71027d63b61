/*
 * Turns touch or mouse input into a light point and a focus value that the beam and the tower read
 * afterwards. Update first decides whether input counts this frame, then reads the pointer into
 * one common form, and passes it through Tap, Hold and DropIdlePoint. When input does not count it
 * lets the focus fade and forgets the mouse press. Presses and idling are timed on the unscaled
 * clock.
 */
#include "defence/beacon/beacon_light_control.h"

#include "defence/beacon/corvane_tower.h"
#include "defence/beacon/lighting_mode.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "island/buildings/building.h"
#include "island/buildings/building_placer.h"
#include "island/input/pointer_input.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "ui/kit/floating_text.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"

#include <algorithm>
#include <cmath>

namespace {

// Without a picked tile the ground is taken at the height the beam's cone ends on.
constexpr float FloorHeight = 0.4f;
constexpr float ParallelEpsilon = 1e-6f;
constexpr float ShortestRamp = 0.05f;
constexpr float FocusFadePerSecond = 3;
constexpr float HintSize = 0.8f;
constexpr float NoOilLift = 1.2f;

}  // namespace

// An unset link does not hold input back. A selected building in the placer does, since a tap then
// belongs to the placing.
bool BeaconLightControl::InputAllowed(CorvaneTower& tower) {
    if (LightingMode::Auto() || Time::Scale() <= 0) return false;
    const BeaconLinks& links = tower.links;
    if (links.sessionIdle && links.sessionIdle()) return false;
    if (RunTutorial::Forcing()) return false;
    if (links.assigningSurvivor && links.assigningSurvivor()) return false;
    if (PointerInput::PlacementActive || GameHUD::ModalOpen()) return false;
    const BuildingPlacer* placer = tower.placer.Get();
    return placer == nullptr || placer->Selected() == nullptr;
}

// Relies on wasNight still holding the previous frame's value, so Update must call it before
// setting that flag. Stored counts of 0, 1 and 2 show the hint, which makes three showings in all.
void BeaconLightControl::ShowHint(const CorvaneTower& tower) const {
    if (wasNight || LightingMode::Auto()) return;
    if (tower.links.tutorialRunning && tower.links.tutorialRunning()) return;
    const int shown = Preferences::GetInt(HintKey, 0);
    if (shown > LastHint) return;
    Preferences::SetInt(HintKey, shown + 1);
    Preferences::Save();
    GameHUD::Shout("轻点地面：光束照过去", UiSkin::Accent, HintSize, "按住不动：聚光，照到的敌人多吃伤害（耗灯油）");
}

void BeaconLightControl::Update(CorvaneTower& tower, float night) {
    const float now = Time::UnscaledNow();
    // One search, on first use: the scene's build tool is there from its first frame or not at all.
    if (!tower.placer && !placerSought) {
        tower.placer = World::FindFirst<BuildingPlacer>();
        placerSought = true;
    }
    if (night > NightInput) {
        const bool allowed = InputAllowed(tower);
        ShowHint(tower);
        wasNight = true;
        if (allowed) {
            Pointer p;
            if (!ReadPointer(p, now)) return;
            // Tap and Hold come before DropIdlePoint because both renew lastLightInput; a point
            // used this frame is then not dropped in it.
            Tap(tower, p, now);
            if (!Hold(tower, p, now)) Decay();
            DropIdlePoint(tower, now);
            return;
        }
    } else {
        wasNight = false;
    }
    // Reached by day and whenever input is held back. Clearing mouseDown at the end means a press
    // begun before the interruption cannot finish as a tap or a hold after it.
    holdCharge = 0;
    Decay();
    // A point survives a pause or a modal screen; dawn and the automatic mode take it away.
    if (night <= NightInput || LightingMode::Auto()) hasPoint = false;
    mouseDown = false;
}

bool BeaconLightControl::ReadPointer(Pointer& p, float now) {
    PointerInput::Refresh();
    if (PointerInput::TouchMode) {
        p.position = PointerInput::Position;
        p.pressing = PointerInput::Pressing;
        p.still = PointerInput::PressStill;
        p.held = PointerInput::PressDuration;
        p.tap = PointerInput::Tapped;
        return true;
    }
    if (!Input::MousePresent()) return false;
    p.position = Input::MousePosition();
    // A press that starts over the interface never sets mouseDown, so dragging it onto the map
    // neither taps nor focuses.
    if (Input::ButtonDown(MouseButton::Left) && !GameHUD::IsPointerOverUI(p.position)) {
        mouseDownPos = p.position;
        mouseDown = true;
        mouseDownTime = now;
    }
    const Vec2 moved = p.position - mouseDownPos;
    // Compares squares to avoid a root: a move of (6, 7) gives 85, below 100, and is still; (8, 6)
    // gives exactly 100 and is not.
    p.still = glm::dot(moved, moved) < StillPixels * StillPixels;
    p.held = now - mouseDownTime;
    const bool held = Input::ButtonHeld(MouseButton::Left);
    p.pressing = mouseDown && held;
    // Must be read before mouseDown is cleared below, or the release that completes a tap would be
    // missed.
    const bool released = mouseDown && Input::ButtonUp(MouseButton::Left);
    if (!held) mouseDown = false;
    p.tap = p.still && released && p.held < TapSeconds;
    return true;
}

void BeaconLightControl::Tap(CorvaneTower& tower, const Pointer& p, float now) {
    if (!p.tap) return;
    const GroundHit ground = GroundAt(tower, p.position);
    if (!ground.hit || ground.onBuilding) return;
    point = ground.point;
    hasPoint = true;
    lastLightInput = now;
}

// A press that moves or ends resets the charge and lifts the oil block. While the press stays
// still the charge fills for display, and past focusHoldTime it raises the focus. A false result
// makes Update fade the focus instead.
bool BeaconLightControl::Hold(CorvaneTower& tower, const Pointer& p, float now) {
    if (!p.pressing || !p.still) {
        holdCharge = 0;
        focusBlocked = false;
        return false;
    }
    focusScreen = p.position;
    // A hold time of 0 counts as fully charged at once, which also avoids the division.
    holdCharge = tower.focusHoldTime > 0 ? Math::Clamp01(p.held / tower.focusHoldTime) : 1.0f;
    if (p.held < tower.focusHoldTime || focusBlocked) return false;
    const GroundHit ground = GroundAt(tower, p.position);
    if (!ground.hit || ground.onBuilding) return false;
    ResourceBank* bank = tower.links.sessionBank ? tower.links.sessionBank() : nullptr;
    if (bank != nullptr && bank->Get(ResourceType::Oil) <= 0) {
        // Remembering the block keeps the message from appearing again on each frame of the same
        // press.
        focusBlocked = true;
        tower.Say(ground.point + Vec3(0, NoOilLift, 0), "灯油用完了，聚不了光", UiSkin::Coral, 1);
        return false;
    }
    point = ground.point;
    hasPoint = true;
    lastLightInput = now;
    const float dt = Time::Delta();
    // The floor on the ramp time avoids dividing by zero. With a ramp of 0.5 s and dt 0.1 the
    // focus rises by 0.2.
    focus = Math::MoveTowards(focus, 1, dt / std::max(ShortestRamp, tower.focusRampTime));
    // Cost grows with the focus reached so far. At 2 oil per second, full focus and dt 0.1, the
    // debt grows by 0.2 a frame and a whole unit is taken about every fifth frame.
    oilDebt += dt * tower.focusOilPerSecond * focus;
    while (oilDebt >= 1 && bank != nullptr) {
        oilDebt -= 1;
        bank->Add(ResourceType::Oil, -1);
    }
    return true;
}

void BeaconLightControl::DropIdlePoint(const CorvaneTower& tower, float now) {
    if (hasPoint && now - lastLightInput > tower.manualIdleSeconds) hasPoint = false;
}

void BeaconLightControl::Decay() {
    focus = Math::MoveTowards(focus, 0, FocusFadePerSecond * Time::UnscaledDelta());
}

// Intersects the view ray with a level plane at the picked tile's top, or at FloorHeight when no
// tile is picked. No camera, no grid, a level ray or a plane behind the ray's origin leaves hit
// false.
GroundHit BeaconLightControl::GroundAt(CorvaneTower& tower, Vec2 screen) {
    GroundHit out;
    const Camera* camera = tower.MainCamera();
    const HexGrid* grid = tower.grid.Get();
    if (camera == nullptr || grid == nullptr) return out;
    const Ray ray = camera->ScreenPointToRay(Vec3(screen, 0));
    const HexTile* tile = grid->PickTile(ray);
    const float height = tile != nullptr ? tile->TopHeight() + grid->Owner().Position().y : FloorHeight;
    if (std::abs(ray.direction.y) < ParallelEpsilon) return out;
    // From a height of 10.4 down to 0.4 with direction.y = -0.5 this gives t = 20.
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t <= 0) return out;
    out.hit = true;
    out.point = ray.GetPoint(t);
    if (tile != nullptr) {
        if (tile->Coord() == CorvaneTower::Coord()) {
            out.onBuilding = true;
        } else if (const Component* occupant = tile->Occupant()) {
            const auto* building = dynamic_cast<const Building*>(occupant);
            // An occupant that is not a Building blocks the tile too, while a dead building leaves
            // it open to the light.
            out.onBuilding = building == nullptr || !building->IsDead();
        }
    }
    return out;
}
