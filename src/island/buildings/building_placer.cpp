/*
 * Turns a chosen building kind into a standing building. OnCreate fills the list of kinds on offer
 * and the starting stock; after that, OnUpdate lets input select, cancel or place, and then
 * redraws the ghost, the range ring and the preview text. Preview and placement both ask Validate,
 * so what the preview shows as allowed follows the same rules as the purchase. Placed buildings
 * are kept as handles that can become empty, which is why the counts and sums go through Buildings
 * instead of the raw list.
 */
#include "island/buildings/building_placer.h"

#include "defence/towers/synergy_site.h"
#include "defence/towers/tower_bonus.h"
#include "defence/towers/tower_synergy.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "harbor/save/tower_unlocks.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_hooks.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/run/resource_info.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_motion.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/models/building_visual_factory.h"
#include "ui/kit/floating_text.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"

#include <fmt/core.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr Vec3 Up{0, 1, 0};
constexpr float RingWidth = 0.06f;
constexpr float RingLift = 0.05f;
// The ghost bobs by GhostBob around this height, so it moves between 0.03 and 0.13 above the tile
// top and does not dip into it.
constexpr float GhostLift = 0.08f;
constexpr float GhostBob = 0.05f;
constexpr float GhostBobSpeed = 4;
// Share of the tint in a ghost part's colour: 0 would keep the part's own colour, 1 would show the
// tint alone.
constexpr float TintBlend = 0.6f;
constexpr float RefusalRise = 0.5f;
constexpr float LimitShoutSize = 0.8f;
constexpr float QuietClick = 0.3f;
constexpr float CarryVolume = 0.2f;
constexpr float CarryPitchVariance = 0.1f;
constexpr float BuildVolume = 0.6f;
constexpr float PitchVariance = 0.08f;
constexpr float PlaceDustRise = 0.05f;
constexpr int PlaceDustCount = 18;
constexpr Color PlaceDustColor{0.85f, 0.78f, 0.62f, 0.8f};
constexpr float PlaceDustRadius = 0.45f;
constexpr float PlaceDustSpeed = 2.5f;
// Six steps of 60 degrees make a full circle, so a turned model stays in line with the sides of
// its hex tile.
constexpr int Turns = 6;
constexpr float TurnDegrees = 60;

// The hook is tested before the call because calling an empty std::function throws.
bool Endless() {
    const auto& hooks = BuildingHooks::Scene();
    return hooks.endlessRun && hooks.endlessRun();
}

/// A range with at most one decimal and no trailing zero: 4, 4.5.
std::string OneDecimal(float value) {
    // Rounding to tenths comes first so that the whole-number test sees the value that will be
    // printed: 3.96 becomes 40 tenths and prints as 4, not 4.0, while 4.46 becomes 45 tenths and
    // prints as 4.5.
    const float tenths = std::round(value * 10);
    if (std::fmod(tenths, 10.0f) == 0) return fmt::format("{}", static_cast<int>(tenths / 10));
    return fmt::format("{:.1f}", tenths / 10);
}

}  // namespace

// Takes a snapshot without the empty handles, as a building can disappear between two sweeps in
// OnUpdate. Dead buildings whose object still exists are included, so callers that count must test
// IsDead themselves.
std::vector<Building*> BuildingPlacer::Buildings() const {
    std::vector<Building*> list;
    for (const auto& b : buildings)
        if (Building* building = b.Get()) list.push_back(building);
    return list;
}

int BuildingPlacer::TotalHousing() const {
    int beds = 0;
    for (const Building* b : Buildings()) beds += b->Housing();
    return beds;
}

int BuildingPlacer::TowerCount() const {
    int count = 0;
    for (const Building* b : Buildings())
        if (b->Definition() != nullptr && b->Definition()->IsTower() && !b->IsDead()) ++count;
    return count;
}

// Compares definitions by address, which works while callers pass pointers into the same catalog
// that the buildings were placed from. A copy of a definition would count 0.
int BuildingPlacer::CountOf(const BuildingDefinition* def) const {
    if (def == nullptr) return 0;
    int count = 0;
    for (const Building* b : Buildings())
        if (b->Definition() == def && !b->IsDead()) ++count;
    return count;
}

bool BuildingPlacer::AtLimit(const BuildingDefinition& def) const {
    return def.maxCount > 0 && CountOf(&def) >= def.maxCount;
}

std::string BuildingPlacer::LimitText(const BuildingDefinition& def) {
    return fmt::format("{0}最多 {1} 座，已造满", def.displayName, def.maxCount);
}

std::vector<ResourceAmount> BuildingPlacer::CostOf(const BuildingDefinition* def) const {
    if (def == nullptr) return {};
    if (!def->IsTower()) return def->cost;
    // The price compounds with the living towers of every kind, not just this one. With a growth
    // of 0.1 and two towers standing the factor is 1.21, so an entry of 50 becomes 60.5 and is
    // rounded up to 61. A tower's entries come to at least 1, even from a base of 0.
    const float growth = std::pow(1 + towerPriceGrowth, static_cast<float>(TowerCount()));
    std::vector<ResourceAmount> price = def->cost;
    for (ResourceAmount& entry : price)
        entry.amount = std::max(1, static_cast<int>(std::ceil(static_cast<float>(entry.amount) * growth)));
    return price;
}

std::string_view BuildingPlacer::HotKeyLabel(int slot) {
    if (slot < 0 || slot >= HotKeyCount) return {};
    return HotKeyLabels[static_cast<std::size_t>(slot)];
}

// Without a clock it counts as day, so a scene that has no day cycle can still build.
bool BuildingPlacer::BuildAllowed() const {
    const DayNightCycle* clock = cycle.Get();
    return clock == nullptr || clock->Phase() == DayPhase::Day || Endless();
}

void BuildingPlacer::Select(const BuildingDefinition* def) {
    if (def != nullptr && !RunTutorial::AllowsBuilding(def->id)) return;
    // The kind already selected is exempt from the limit test, so that choosing it again still
    // reaches the toggle below and clears it.
    if (def != nullptr && def != selected && AtLimit(*def)) {
        GameHUD::Shout(LimitText(*def), UiSkin::Coral, LimitShoutSize, "升级已有的，或换别的种类");
        Sfx::Play(SfxId::UiClick, QuietClick, PitchVariance);
        return;
    }
    // Choosing the selected kind a second time deselects it. Callers that want a kind to be
    // selected must therefore compare with the selection first, as both carry handlers do.
    selected = (def == nullptr || def == selected) ? nullptr : def;
    RebuildGhost();
}

void BuildingPlacer::Cancel() {
    selected = nullptr;
    RemoveGhost();
}

// Returns the first refusal that applies, so the order of the tests decides which reason the
// player reads; the price comes last. The amount is written before any test and therefore holds
// even when the result is a refusal; without a grid it is 0.
std::optional<std::string> BuildingPlacer::Validate(const BuildingDefinition& def, const HexTile& tile,
                                                    int& amount) const {
    const HexGrid* g = grid.Get();
    amount = g != nullptr ? def.ProductionAt(g->Map(), tile.Coord()) : 0;
    if (!BuildAllowed()) return "夜里不能建造，等天亮";
    if (AtLimit(def)) return LimitText(def);
    if (tile.Coord() == HexCoord::Zero) return "灯塔所在地块";
    if (tile.Occupant() != nullptr) return "已有建筑";
    if (!tile.IsLit()) return "需要灯光覆盖";
    if (!def.AllowsTerrain(tile.Terrain())) {
        std::string text = "只能建在";
        for (std::size_t i = 0; i < def.allowedTerrain.size(); ++i) {
            if (i > 0) text += " / ";
            text += GameHUD::TerrainName(def.allowedTerrain[i]);
        }
        return text;
    }
    // The same CostOf is charged in Place, so the price tested here is the one paid as long as no
    // tower is added or lost in between.
    const std::vector<ResourceAmount> price = CostOf(&def);
    const ResourceBank* b = bank.Get();
    if (b == nullptr || !b->CanAfford(price)) return "资源不足（需要 " + ResourceInfo::Format(price) + "）";
    return std::nullopt;
}

bool BuildingPlacer::CanPlace(const BuildingDefinition& def, const HexTile* tile) const {
    int amount = 0;
    return tile != nullptr && !Validate(def, *tile, amount);
}

void BuildingPlacer::TryPlace(HexTile* tile) {
    // While the island is moving the attempt is dropped without a message. A refusal further down
    // keeps the selection, whereas a successful placement ends it, so one selection places one
    // building.
    if (tile == nullptr || selected == nullptr || IslandMotion::Busy()) return;
    int amount = 0;
    if (auto refusal = Validate(*selected, *tile, amount)) {
        Refuse(*tile, *refusal);
        return;
    }
    Place(*selected, *tile, false);
    Cancel();
}

void BuildingPlacer::Refuse(const HexTile& tile, const std::string& text) const {
    if (FloatingText* texts = floatingText.Get()) texts->Spawn(TileTop(tile) + Up * RefusalRise, text, InvalidTint, 1);
}

Building& BuildingPlacer::Place(const BuildingDefinition& def, HexTile& tile, bool restoring) {
    // Validation came first, so the purchase cannot fail here; a restore was paid for in its own run.
    ResourceBank* b = bank.Get();
    // The price must be taken before the new building joins the list: CostOf counts standing
    // towers, so a tower already listed would raise its own price.
    if (!restoring && b != nullptr) b->TrySpend(CostOf(&def));
    tile.ClearRemovableProps();

    ModelParts parts;
    SceneObject& root = BuildingVisualFactory::Create(def, buildingMaterial, glowMaterial, parts);
    HexGrid* g = grid.Get();
    // Parented before it is positioned, so that the position set next already takes the grid's
    // transform into account.
    if (g != nullptr) root.SetParent(&g->Owner(), false);
    root.SetPosition(TileTop(tile));
    root.SetLocalEuler(Vec3(0, static_cast<float>(Random::Range(0, Turns)) * TurnDegrees, 0));

    std::vector<MeshRenderer*> renderers;
    // The renderers go two ways: to the tile as decorations together with their own colour, and to
    // the building through Init. Parts whose renderer is gone are skipped.
    for (const ModelPart& part : parts) {
        if (MeshRenderer* r = part.renderer.Get()) {
            tile.AddDecoration(*r, part.color);
            renderers.push_back(r);
        }
    }

    Building& building = root.AddComponent<Building>();
    // Init runs before the tile and the list learn of the building. Until then it has no
    // definition, and TowerCount and CountOf would pass over it.
    building.Init(def, tile, g, b, cycle.Get(), floatingText.Get(), renderers, glowMaterial, dustMaterial,
                  buildingMaterial);
    tile.SetOccupant(&building);
    buildings.emplace_back(&building);

    const auto& hooks = BuildingHooks::Scene();
    if (!restoring && hooks.recordBuild) hooks.recordBuild();
    // The building has joined the list by now, so the reported number of towers includes it if it
    // is one.
    GameAnalytics::Event("building_place", {{"building", def.id}, {"tower", def.IsTower()}, {"towers", TowerCount()}});

    DustPuff::Spawn(TileTop(tile) + Up * PlaceDustRise, dustMaterial, PlaceDustColor, PlaceDustRadius, PlaceDustCount,
                    PlaceDustSpeed);
    Sfx::Play(SfxId::Build, BuildVolume, PitchVariance);
    return building;
}

Vec3 BuildingPlacer::TileTop(const HexTile& tile) const {
    const HexGrid* g = grid.Get();
    const float vertical = g != nullptr ? g->Owner().LossyScale().y : 1.0f;
    // TopHeight is multiplied by the grid's vertical scale to get a world distance: a top height
    // of 0.4 under a scale of 2 lifts the point by 0.8. Without a grid the scale counts as 1.
    return tile.Owner().Position() + Up * (tile.TopHeight() * vertical);
}

void BuildingPlacer::OnCreate() {
    // The stock is set while the scene is created, before anything starts, so the session's talents and
    // supplies that start later add to it instead of being wiped by it.
    if (catalog == nullptr) return;
    const auto& hooks = BuildingHooks::Scene();
    // Towers are unlocked through TowerUnlocks, other kinds through the blueprint hook. The list
    // keeps catalog order, which also decides the hot key of a kind, and stores pointers into the
    // catalog, so the catalog's vector must not change afterwards.
    for (const BuildingDefinition& def : catalog->buildings) {
        const bool unlocked =
            def.IsTower() ? TowerUnlocks::Unlocked(def.id) : (!hooks.blueprintUnlocked || hooks.blueprintUnlocked(def));
        if (unlocked) available.push_back(&def);
    }
    if (ResourceBank* b = bank.Get()) b->SetAll(catalog->startingResources);
}

void BuildingPlacer::OnStart() {
    SceneObject& ringObject = Owner().CreateChild("RangeRing");
    LineRenderer& ring = ringObject.AddComponent<LineRenderer>();
    // UpdatePreview supplies world positions, hence world space. The loop flag closes the circle
    // from the last point to the first, so the points need not repeat the start.
    ring.useWorldSpace = true;
    ring.loop = true;
    ring.material = dustMaterial;
    ring.SetWidth(RingWidth);
    ring.SetPositionCount(RingPoints);
    ring.SetEnabled(false);
    rangeRing = &ring;
}

void BuildingPlacer::OnUpdate() {
    // Runs before the early returns below, so the list is swept even while a choice is open or the
    // session is paused.
    std::erase_if(buildings, [](const Handle<Building>& b) { return !b; });

    const auto& hooks = BuildingHooks::Scene();
    // Returning here freezes build mode as it stands: the selection, the ghost and the preview
    // text are kept and carry on once play resumes.
    if (hooks.choiceOpen && hooks.choiceOpen()) return;
    if (hooks.sessionNotPlaying && hooks.sessionNotPlaying()) return;

    // Comes before input, so a kind still selected at nightfall is dropped before a click in this
    // frame can try to place it.
    if (!BuildAllowed() && selected != nullptr) Cancel();

    HandleInput();
    UpdatePreview();
}

void BuildingPlacer::HandleInput() {
    const auto& hooks = BuildingHooks::Scene();
    if (GameHUD::ReadingPanel() || (hooks.codexOpen && hooks.codexOpen())) return;

    PointerInput::Refresh();
    // Set afresh from the selection on each pass; the carry handlers below raise it again when a
    // card is picked up later in the same frame.
    PointerInput::PlacementActive = selected != nullptr;

    if (catalog != nullptr) {
        // The smaller of the two counts keeps the index inside both the key table and the list of
        // offered kinds.
        const std::size_t slots = std::min<std::size_t>(HotKeyCount, available.size());
        for (std::size_t s = 0; s < slots; ++s)
            if (Input::KeyDown(HotKeys[s]) && !(hooks.keyTaken && hooks.keyTaken(HotKeys[s]))) Select(available[s]);
    }
    if (Input::KeyDown("Escape")) Cancel();

    if (PointerInput::TouchMode) HandleTouch();
    HandleMouse();
}

// A press on a card selects it at once, and the release decides what it meant: after a drag it
// tries to place, after a tap on a card that was already selected it deselects, and after a tap on
// another card the new selection stays. A release on the map without a card places the current
// selection.
void BuildingPlacer::HandleTouch() {
    const auto& hooks = BuildingHooks::Scene();
    if (PointerInput::Began) {
        carryDef = hooks.buildSlotAt ? hooks.buildSlotAt(PointerInput::StartPosition) : nullptr;
        if (carryDef != nullptr) {
            carryWasSelected = carryDef == selected;
            if (!carryWasSelected) Select(carryDef);
            // Select can refuse, for instance at the building limit. The press then stops being a
            // carry, and its release is not treated as a drop.
            if (selected != carryDef) {
                carryDef = nullptr;
            } else {
                PointerInput::BeginCarry();
                PointerInput::PlacementActive = true;
                Sfx::Play(SfxId::Collect, CarryVolume, CarryPitchVariance);
            }
        }
    }
    if (!PointerInput::Released) return;

    HexTile* hovered = HoveredTile();
    if (carryDef != nullptr) {
        if (PointerInput::ReleaseMoved) {
            if (PointerInput::ReleasedOnMap) TryPlace(hovered);
            // A drag ends the selection whether or not the building could be placed, so after a
            // failed drop the player has to pick up the card again.
            Cancel();
        } else if (carryWasSelected) {
            Cancel();
        }
        carryDef = nullptr;
    } else if (PointerInput::ReleasedOnMap && selected != nullptr) {
        TryPlace(hovered);
    }
}

void BuildingPlacer::HandleMouse() {
    if (Input::ButtonDown(MouseButton::Right)) {
        rightDownTime = Time::UnscaledNow();
        rightDownPos = Input::MousePosition();
    }
    if (Input::ButtonUp(MouseButton::Right) && selected != nullptr) {
        const Vec2 moved = Input::MousePosition() - rightDownPos;
        // Cancelling needs a right press that is both short and nearly still, so holding or
        // dragging the right button leaves the selection alone. Unscaled time keeps the limit the
        // same at any game speed.
        const bool quick = Time::UnscaledNow() - rightDownTime < RightClickSeconds;
        // Both sides are squared pixels, which saves the square root: a move of 3 by 4 pixels
        // counts as 25.
        if (quick && glm::dot(moved, moved) < RightClickSquaredPixels) Cancel();
    }
    if (Input::ButtonDown(MouseButton::Left) && selected != nullptr &&
        !GameHUD::IsPointerOverUI(Input::MousePosition()))
        TryPlace(HoveredTile());
    HandleMouseCarry();
}

// A press notes the card, moving beyond the threshold selects it, and the release drops it. The
// state lives across frames in mouseCarry and mouseCarryMoved, and a null mouseCarry means that no
// card is being followed.
void BuildingPlacer::HandleMouseCarry() {
    const auto& hooks = BuildingHooks::Scene();
    const Vec2 mouse = Input::MousePosition();
    if (Input::ButtonDown(MouseButton::Left)) {
        mouseCarry = hooks.buildSlotAt ? hooks.buildSlotAt(mouse) : nullptr;
        mouseCarryStart = mouse;
        mouseCarryMoved = false;
    }
    if (mouseCarry == nullptr) return;
    // A press that stays on the card is a click, which the bar answers itself; only once the pointer
    // leaves does the card come along, and a refused selection drops it.
    if (!mouseCarryMoved && Input::ButtonHeld(MouseButton::Left) &&
        glm::distance(mouse, mouseCarryStart) > PointerInput::MoveThreshold(DeviceInfo::Current().screenHeight)) {
        mouseCarryMoved = true;
        // Skipped when the kind is already selected, because Select would switch it off.
        if (selected != mouseCarry) Select(mouseCarry);
        if (selected != mouseCarry) {
            mouseCarry = nullptr;
            return;
        }
        Sfx::Play(SfxId::Collect, CarryVolume, CarryPitchVariance);
    }
    // HandleInput set the flag from the selection as it was before the card came along, so it has
    // to be raised here for this frame.
    if (mouseCarryMoved) PointerInput::PlacementActive = true;
    if (Input::ButtonHeld(MouseButton::Left)) return;
    // Letting go over the interface places nothing, but it still ends the selection, so a card can
    // be put back by dropping it there.
    if (mouseCarryMoved) {
        if (!GameHUD::IsPointerOverUI(mouse)) TryPlace(HoveredTile());
        Cancel();
    }
    mouseCarry = nullptr;
}

// Writes ringRadius for towers alone, so the caller must give it a starting value. A producer
// shows its output even if it also has beds, and a kind with neither shows its name.
std::string BuildingPlacer::PreviewFor(const BuildingDefinition& def, const HexTile& tile, int amount,
                                       float& ringRadius) const {
    const std::vector<SynergySite> sites = Building::Sites(Buildings());
    if (def.IsTower()) {
        const TowerBonus bonus = BonusAt(def, tile, sites);
        // The bonus is a fraction on top of the base: a range of 4 with a bonus of 0.25 gives a
        // radius of 5, which is used for both the text and the ring.
        ringRadius = def.range * (1 + bonus.range);
        std::string text = "射程 " + OneDecimal(ringRadius);
        if (bonus.Any())
            if (auto line = bonus.Text()) text += "\n" + *line;
        // The lines above tell what the tower would receive on this tile; this one tells what it
        // would give to its neighbours.
        if (auto gives = TowerSynergy::GivesTo(def.tower, def.housing, def.supportSpeed, tile.Coord(), sites))
            text += "\n" + *gives;
        return text;
    }
    if (def.produces)
        return fmt::format("+{0} {1} / {2} 秒", amount, ResourceInfo::Name(def.output),
                           static_cast<int>(std::round(def.interval)));
    if (def.housing <= 0) return def.displayName;
    const int bonus = TowerSynergy::HousingBonus(def.housing, tile.Coord(), sites, nullptr);
    std::string text = fmt::format("住房 +{0}", def.housing + bonus);
    if (bonus > 0) text += "（含邻里）";
    return text;
}

HexTile* BuildingPlacer::HoveredTile() const {
    const HexGrid* g = grid.Get();
    return g != nullptr ? g->Hovered() : nullptr;
}

TowerBonus BuildingPlacer::BonusAt(const BuildingDefinition& def, const HexTile& tile,
                                   const std::vector<SynergySite>& sites) const {
    const HexGrid* g = grid.Get();
    if (g == nullptr) return TowerSynergy::For(def.tower, tile.Coord(), nullptr, 0, sites, nullptr);
    return TowerSynergy::For(def.tower, tile.Coord(), g->Map().Find(tile.Coord()), g->CenterHeight(), sites, nullptr);
}

void BuildingPlacer::UpdatePreview() {
    HexTile* tile = HoveredTile();
    if (selected == nullptr || tile == nullptr) {
        // Text and validity are cleared together with the ghost, so that no answer for an earlier
        // tile remains.
        previewText.reset();
        previewValid = false;
        HideGhost();
        return;
    }
    int amount = 0;
    const std::optional<std::string> refusal = Validate(*selected, *tile, amount);
    previewValid = !refusal;
    float ringRadius = 0;
    previewText = refusal ? *refusal : PreviewFor(*selected, *tile, amount, ringRadius);
    // PreviewFor does not run for a refused tile, so the radius is worked out here; otherwise the
    // ring of a refused tower would shrink to a point.
    if (selected->IsTower() && refusal) {
        const std::vector<SynergySite> sites = Building::Sites(Buildings());
        ringRadius = selected->range * (1 + BonusAt(*selected, *tile, sites).range);
    }

    const Color tint = previewValid ? ValidTint : InvalidTint;
    const Vec3 top = TileTop(*tile);
    if (SceneObject* g = ghost.Get()) {
        g->SetActive(true);
        g->SetPosition(top + Up * (GhostLift + GhostBob * std::sin(GhostBobSpeed * Time::UnscaledNow())));
        // Blends from the colour stored when the ghost was built, not from the current one, so the
        // tint does not build up from frame to frame.
        for (const GhostPart& part : ghostParts)
            if (MeshRenderer* r = part.renderer.Get())
                r->SetColor(BaseColorId, Math::Lerp(part.color, tint, TintBlend));
    }

    LineRenderer* ring = rangeRing.Get();
    if (ring == nullptr) return;
    ring->SetEnabled(selected->IsTower());
    if (!selected->IsTower()) return;
    const Vec3 centre = top + Up * RingLift;
    std::vector<Vec3> points(RingPoints);
    for (int i = 0; i < RingPoints; ++i) {
        // Spreads the points evenly and stops one step short of the full turn, where the first
        // point already lies. A quarter of the way round the angle is half pi, which puts the
        // point one radius from the centre along z.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / RingPoints;
        points[static_cast<std::size_t>(i)] =
            Vec3(centre.x + std::cos(angle) * ringRadius, centre.y, centre.z + std::sin(angle) * ringRadius);
    }
    ring->SetPositions(points);
    ring->SetColors(tint, tint);
}

void BuildingPlacer::RebuildGhost() {
    RemoveGhost();
    if (selected == nullptr) return;
    ModelParts parts;
    SceneObject& root = BuildingVisualFactory::Create(*selected, buildingMaterial, glowMaterial, parts);
    root.SetName("Ghost");
    for (const ModelPart& part : parts) {
        if (MeshRenderer* r = part.renderer.Get()) r->castShadows = false;
        ghostParts.push_back({part.renderer, part.color});
    }
    // Stays hidden until UpdatePreview has a hovered tile to put it on; otherwise it would show
    // where the factory left it.
    root.SetActive(false);
    ghost = &root;
}

// Can be called without a ghost. The handle is emptied before HideGhost runs, so that call just
// switches off the ring.
void BuildingPlacer::RemoveGhost() {
    if (SceneObject* g = ghost.Get()) World::Destroy(*g);
    ghost.Reset();
    ghostParts.clear();
    HideGhost();
}

void BuildingPlacer::HideGhost() {
    if (SceneObject* g = ghost.Get()) g->SetActive(false);
    if (LineRenderer* ring = rangeRing.Get()) ring->SetEnabled(false);
}
