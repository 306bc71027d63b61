/*
 * Drives the first-run lessons as a state machine over TutorialStep. OnStart looks up the scene's
 * objects and enters the restored step or Intro; after that OnUpdate asks StepEnded each frame,
 * Next picks the step to follow, and Go makes the change with all its side effects. Once the guide
 * runs, steps have to change through Go, which keeps the allowance, the clock's halt and the
 * camera's starting values in line with the step. AddTo's restore name counts only until OnStart
 * has run.
 */
#include "ui/tutorial/run_tutorial_guide.h"

#include "defence/beacon/corvane_tower.h"
#include "defence/beacon/lighting_mode.h"
#include "defence/monsters/enemy.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/towers/tower_synergy.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/hex/hex_area.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/iso_camera_controller.h"
#include "ui/hud/build_bar.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"
#include "ui/tutorial/tutorial_overlay.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace {

constexpr float ChimeVolume = 0.3f;
constexpr float ChimePitchVariance = 0.05f;
/// The hint looks this many rings around the beacon for a place to build.
constexpr int HintRadius = 4;
/// More neighbouring forest makes a better mill site.
constexpr float MillForestWeight = 0.8f;
/// A crossbow off the central plateau loses the high ground's reach.
constexpr float LowGroundPenalty = 3;
/// The second crossbow belongs next to the first; anywhere else is worse.
constexpr float BesideFirstBonus = 10;
constexpr float AwayFromFirstPenalty = 5;
/// The light spot stays within this of the beacon, so the player aims where the beam reaches.
constexpr float LightReach = 6.8f;
/// Without a monster the light steps point at this tile.
constexpr HexCoord QuietLightTile{0, 3};

bool Before(TutorialStep a, TutorialStep b) {
    return static_cast<int>(a) < static_cast<int>(b);
}

const BuildingDefinition* FindDefinition(const BuildingCatalog& catalog, std::string_view id) {
    for (const BuildingDefinition& def : catalog.buildings)
        if (def.id == id) return &def;
    return nullptr;
}

bool Alive(const Building* b) {
    if (b == nullptr || b->IsDestroying()) return false;
    const Health* h = b->HealthOf();
    return h != nullptr && !h->IsDead();
}

}  // namespace

// Returns the owner's existing guide rather than adding a second; once that guide has started, the
// restore name is ignored.
RunTutorialGuide& RunTutorialGuide::AddTo(SceneObject& owner, std::string_view restoreStep) {
    RunTutorialGuide* guide = owner.GetComponent<RunTutorialGuide>();
    if (guide == nullptr) guide = &owner.AddComponent<RunTutorialGuide>();
    if (!guide->started) {
        guide->RestoreStep = std::string(restoreStep);
        // A save taken before the guide's first frame keeps the step it is about to resume, not Intro.
        if (const std::optional<Step> resumed = TutorialStepNamed(restoreStep)) {
            guide->step = *resumed;
            RunTutorial::SetStep(*resumed);
        }
    }
    return *guide;
}

void RunTutorialGuide::OnCreate() {
    RunTutorial::Attach(*this);
    RunTutorial::SetStep(step);
}

void RunTutorialGuide::OnDestroy() {
    RunTutorial::Detach(*this);
}

void RunTutorialGuide::OnStart() {
    // Set ahead of the early return below, so AddTo cannot put a guide that stood down back on a
    // step.
    started = true;
    placer = World::FindFirst<BuildingPlacer>();
    cycle = World::FindFirst<DayNightCycle>();
    grid = World::FindFirst<HexGrid>();
    cam = World::FindFirst<IsoCameraController>();
    if (const BuildingPlacer* p = placer.Get(); p != nullptr && p->catalog != nullptr) {
        lumber = FindDefinition(*p->catalog, LumberId);
        crossbow = FindDefinition(*p->catalog, CrossbowId);
    }
    if (lumber == nullptr || crossbow == nullptr) {
        // Without both buildings the steps cannot be followed: the guide stands down without a word.
        step = Step::Done;
        RunTutorial::SetStep(step);
        WriteAllowance();
        return;
    }
    // The lambda holds this, so the filter must not outlive the guide; Detach in OnDestroy drops
    // it if this guide is still the attached one.
    RunTutorial::SetHudFilter([this](Vec2 point) { return TutorialOverlay::LetsThrough(*this, point); });
    const std::optional<Step> restored = RestoreStep.empty() ? std::nullopt : TutorialStepNamed(RestoreStep);
    if (restored) {
        // Resuming at Tower2 skips the step that records the first tower, so the hint needs it
        // found here. Any kind of tower will do, in the placer's order.
        if (const BuildingPlacer* p = placer.Get())
            for (Building* b : p->Buildings())
                if (b->Definition() != nullptr && b->Definition()->IsTower()) {
                    firstTower = Handle<Building>(*b);
                    break;
                }
        Go(*restored);
    } else {
        Go(Step::Intro);
    }
}

float RunTutorialGuide::StepElapsed() const {
    return Time::UnscaledNow() - stepTime;
}

const BuildingDefinition* RunTutorialGuide::StepBuilding() const {
    if (step == Step::Tower || step == Step::Tower2) return crossbow;
    if (step == Step::Lumber) return lumber;
    return nullptr;
}

void RunTutorialGuide::WriteAllowance() {
    // Intro through Skip force the player. Lumber allows the mill's id, the two tower steps the
    // crossbow's, and the others pass an empty list, which forbids all building.
    if (!Before(step, Step::Light)) {
        RunTutorial::Release();
        return;
    }
    std::vector<std::string> ids;
    if (const BuildingDefinition* def = StepBuilding()) ids.push_back(def->id);
    RunTutorial::Force(std::move(ids));
}

void RunTutorialGuide::Go(Step s) {
    step = s;
    stepTime = Time::UnscaledNow();
    // An empty tile and a spent timer make UpdateHint search at once for the new step.
    hintTile = {};
    hintTimer = 0;
    RunTutorial::SetStep(step);
    WriteAllowance();
    if (DayNightCycle* clock = cycle.Get()) {
        // The guide gives back only the halt it made: a perk choice that opened meanwhile keeps its own.
        if (Before(s, Step::Skip) || s == Step::Upgrade) {
            // Intro to NightRules and Upgrade hold the clock; Skip must let it run again, since
            // that step ends when night comes.
            clock->SetHalted(true);
            haltedClock = true;
        } else if (haltedClock) {
            clock->SetHalted(false);
            haltedClock = false;
        }
    }
    // Taken anew at each step, so a zoom made during CamPan does not count towards CamZoom.
    if (const IsoCameraController* c = cam.Get()) {
        camPivot0 = c->TargetPivot();
        camYaw0 = c->TargetYaw();
        camDist0 = c->TargetDistance();
    }
    if (s == Step::Tower || s == Step::Tower2) BuildBar::ShowTowers(true);
    if (s == Step::Lumber) BuildBar::ShowTowers(false);
    if (s != Step::Intro && s != Step::WaitDay2 && s != Step::Done)
        Sfx::Play(SfxId::Collect, ChimeVolume, ChimePitchVariance);
    if (s == Step::Done)
        GameAnalytics::Event("tutorial_done");
    else if (s != Step::WaitDay2)
        GameAnalytics::Event("tutorial_step", {{"step", static_cast<int>(s) + 1}});
    // Has to stay last: without a tower it calls Go(Done) from inside this call, and anything
    // after it would overwrite the newer step's effects. The nested call also gives back the halt
    // made above.
    if (s == Step::Upgrade) PrepareUpgrade();
}

void RunTutorialGuide::Next() {
    // With automatic lighting on, Light and Focus are left out, whether Skip has just ended or the
    // mode changed during Light.
    if ((step == Step::Skip || step == Step::Light) && LightingMode::Auto()) {
        Go(Step::Flash);
        return;
    }
    if (step == Step::Done) return;
    Go(static_cast<Step>(static_cast<int>(step) + 1));
}

bool RunTutorialGuide::SessionIdle() const {
    const GameSession* session = GameSession::Current();
    // No session at all counts as running, so the guide still works without one.
    return session != nullptr && session->State() != SessionState::Playing;
}

void RunTutorialGuide::OnUpdate() {
    if (!started || step == Step::Done || SessionIdle()) return;
    if (StepEnded(StepElapsed())) Next();
    if (step == Step::Done) return;
    hintTimer -= Time::UnscaledDelta();
    UpdateHint();
    if (step == Step::Light || step == Step::Focus) UpdateLightSpot();
}

bool RunTutorialGuide::CameraMoved(float t) const {
    const IsoCameraController* c = cam.Get();
    if (c == nullptr || t < CamSettle) return false;
    switch (step) {
    case Step::CamPan: return glm::length(c->TargetPivot() - camPivot0) > CamPanDistance;
    case Step::CamZoom: return std::fabs(c->TargetDistance() / std::max(1.0f, camDist0) - 1) > CamZoomShare;
    case Step::CamRotate: return std::fabs(Math::DeltaAngle(camYaw0, c->TargetYaw())) > CamRotateDegrees;
    default: return false;
    }
}

// Matches by the definition's address, not its id, so def must come from the placer's own catalog.
// first is written only when the count is above zero, and callers must check that before using it.
int RunTutorialGuide::CountPlaced(const BuildingDefinition* def, Building** first) const {
    const BuildingPlacer* p = placer.Get();
    if (p == nullptr || def == nullptr) return 0;
    int count = 0;
    for (Building* b : p->Buildings()) {
        if (b->Definition() != def) continue;
        if (count == 0 && first != nullptr) *first = b;
        ++count;
    }
    return count;
}

// Mostly a test, but it also records firstTower when Tower ends and tops up the bank on each call
// during Upgrade. Intro, Synergy and NightRules reach the default, so OnUpdate never moves them
// on; they need another call to Next.
bool RunTutorialGuide::StepEnded(float t) {
    const CorvaneTower* beacon = CorvaneTower::Current();
    const DayNightCycle* clock = cycle.Get();
    switch (step) {
    case Step::CamPan:
    case Step::CamZoom:
    case Step::CamRotate: return CameraMoved(t);
    case Step::Lumber: return CountPlaced(lumber, nullptr) > 0;
    case Step::Tower: {
        Building* first = nullptr;
        if (CountPlaced(crossbow, &first) == 0) return false;
        firstTower = Handle<Building>(*first);
        return true;
    }
    case Step::Tower2: return CountPlaced(crossbow, nullptr) > 1;
    case Step::Skip: return clock != nullptr && clock->Phase() == DayPhase::Night;
    case Step::Light:
        // The timeouts here and in the next two steps also end them when no beacon exists.
        return (beacon != nullptr && t > LightPointSeconds && beacon->HasLightPoint()) || t > LightTimeout;
    case Step::Focus: return (beacon != nullptr && beacon->Focus() > FocusWanted) || t > FocusTimeout;
    case Step::Flash: return (beacon != nullptr && t > FlashUsedAfter && !beacon->FlashReady()) || t > FlashTimeout;
    case Step::Fight: return t > FightSeconds;
    case Step::WaitDay2:
        // Waiting for the modal and the survivor choice to close keeps the upgrade lesson from
        // starting beneath them.
        return clock != nullptr && clock->Day() > 1 && clock->Phase() == DayPhase::Day && !GameHUD::ModalOpen() &&
               !SurvivorManager::IsChoosing();
    case Step::Upgrade: {
        const Building* tower = firstTower.Get();
        // A tower lost, already upgrading or past level 1 ends the step, so it cannot wait for an
        // upgrade that will not come.
        if (tower == nullptr || tower->IsDestroying() || tower->IsUpgrading() || tower->Level() > 1) return true;
        TopUpUpgradeCost();
        return false;
    }
    case Step::Finish: return t > FinishSeconds;
    default: return false;
    }
}

void RunTutorialGuide::PrepareUpgrade() {
    // The first tower may have been lost since it was recorded; another live one then takes its
    // place.
    if (!Alive(firstTower.Get())) {
        firstTower = {};
        if (const BuildingPlacer* p = placer.Get())
            for (Building* b : p->Buildings())
                if (b->Definition() != nullptr && b->Definition()->IsTower() && Alive(b)) {
                    firstTower = Handle<Building>(*b);
                    break;
                }
    }
    if (firstTower.Get() == nullptr) {
        Go(Step::Done);
        return;
    }
    TopUpUpgradeCost();
}

void RunTutorialGuide::TopUpUpgradeCost() {
    const Building* tower = firstTower.Get();
    const BuildingPlacer* p = placer.Get();
    ResourceBank* bank = p != nullptr ? p->bank.Get() : nullptr;
    if (tower == nullptr || bank == nullptr) return;
    for (const ResourceAmount& entry : UpgradeManager::CostFor(*tower)) {
        const int held = bank->Get(entry.type);
        // Adds just the shortfall: 30 held against 50 adds 20, and a repeated call then adds
        // nothing.
        if (held < entry.amount) bank->Add(entry.type, entry.amount - held);
    }
}

void RunTutorialGuide::UpdateHint() {
    const BuildingDefinition* def = StepBuilding();
    BuildingPlacer* p = placer.Get();
    const HexGrid* g = grid.Get();
    if (def == nullptr || p == nullptr || g == nullptr) return;
    // Keeps a valid hint until its timer runs out instead of searching each frame. While no tile
    // has been found this does not return, so the search is repeated every frame until a place
    // opens up.
    if (hintTile.Get() != nullptr && hintTimer > 0 && p->CanPlace(*def, hintTile.Get())) return;
    hintTimer = HintEvery;
    hintTile = {};
    const Building* first = step == Step::Tower2 ? firstTower.Get() : nullptr;
    const HexTile* firstTile = first != nullptr ? first->Tile() : nullptr;
    float best = std::numeric_limits<float>::max();
    for (HexCoord coord : HexCoord::Area(HexCoord::Zero, HintRadius)) {
        HexTile* tile = g->TryGetTile(coord);
        if (tile == nullptr || !p->CanPlace(*def, tile)) continue;
        // Lower is better, starting from the distance to the beacon. For the mill, distance 2 with
        // production 3 scores 2 - 2.4 = -0.4 and beats distance 1 with none, at 1.
        auto score = static_cast<float>(HexCoord::Distance(coord, HexCoord::Zero));
        if (def == lumber) score -= MillForestWeight * static_cast<float>(def->ProductionAt(g->Map(), coord));
        if (def == crossbow) {
            if (!TowerSynergy::IsHighGround(g->Map().Find(coord), g->CenterHeight())) score += LowGroundPenalty;
            // A low tile beside the first tower at distance 4 scores 4 + 3 - 10 = -3, still ahead
            // of high ground at distance 1 away from that tower, at 1 + 5 = 6.
            if (firstTile != nullptr)
                score += HexCoord::Distance(coord, firstTile->Coord()) == 1 ? -BesideFirstBonus : AwayFromFirstPenalty;
        }
        if (score < best) {
            best = score;
            hintTile = Handle<HexTile>(*tile);
        }
    }
}

void RunTutorialGuide::UpdateLightSpot() {
    const CorvaneTower* beacon = CorvaneTower::Current();
    const Vec3 origin = beacon != nullptr ? beacon->Owner().Position() : Vec3(0);
    const Enemy* nearest = nullptr;
    float nearestSq = std::numeric_limits<float>::max();
    for (const Enemy* enemy : Enemy::Active()) {
        const Health* h = enemy->GetHealth();
        if (h == nullptr || h->IsDead()) continue;
        const Vec3 d = enemy->Owner().Position() - origin;
        const float sq = glm::dot(d, d);
        if (sq < nearestSq) {
            nearestSq = sq;
            nearest = enemy;
        }
    }
    if (nearest != nullptr) {
        const Vec3 at = nearest->Owner().Position();
        // A monster 10 away puts the spot 6.8 along the line towards it; one 5 away is marked
        // where it stands. The direction never comes from a zero length, as this branch needs more
        // than 6.8.
        lightSpot = nearestSq > LightReach * LightReach ? origin + Math::Normalize(at - origin) * LightReach : at;
        return;
    }
    const HexGrid* g = grid.Get();
    const HexTile* tile = g != nullptr ? g->TryGetTile(QuietLightTile) : nullptr;
    // Without that tile the spot stays where it last was.
    if (tile != nullptr) lightSpot = tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0);
}

void RunTutorialGuide::OnGui() {
    TutorialOverlay::Draw(*this);
}
