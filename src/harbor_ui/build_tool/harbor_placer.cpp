/*
 * Turns the hovered tile and the chosen mode into previews and, when the pointer or the HUD says
 * so, into calls on the game. Each update refreshes the ghost, the hover ring and the overlay of
 * allowed spots, then hands the tile to the mouse or touch handler. The session judges every tile;
 * a road is first collected in the stroke, ringed here, judged again on confirmation and then
 * remembered in lastRoads for the undo. Every change of mode or selection ends in RebuildGhost, so
 * the ghost follows both.
 */
#include "harbor_ui/build_tool/harbor_placer.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/world/harbor_building.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "island/hex/hex_area.h"
#include "island/input/pointer_input.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/sfx.h"
#include "ui/state/harbor_hud.h"

namespace {

// Widths and lifts are world distances; a share scales HexSize() to the corner radius of a ring.
// The shares differ so that on one tile a spot (0.7), a road ring (0.78) and the hover ring (0.92)
// lie inside one another instead of overlapping.
constexpr float HexRingWidth = 0.07f;
constexpr float HexRingLift = 0.05f;
constexpr float HexRingShare = 0.92f;
constexpr float HexRingAlpha = 0.9f;
constexpr float SpotWidth = 0.04f;
constexpr float SpotLift = 0.03f;
constexpr float SpotShare = 0.7f;
constexpr float RoadRingWidth = 0.055f;
constexpr float RoadRingLift = 0.05f;
constexpr float RoadRingShare = 0.78f;
constexpr float InspectVolume = 0.15f;
constexpr float InspectPitchVariance = 0.4f;

}  // namespace

HarborBuilding* HarborPlacer::Inspected() const {
    HarborBuilding* b = inspected.Get();
    // A demolished building lets go of its rules at once, while its model still collapses.
    return b != nullptr && b->State() != nullptr ? b : nullptr;
}

HarborSession* HarborPlacer::Session() const {
    return game != nullptr ? game->Session() : nullptr;
}

void HarborPlacer::OnStart() {
    EnsureRings();
}

// Makes only what is absent, so it can be called from every path that draws rings, even one
// reached before OnStart.
void HarborPlacer::EnsureRings() {
    if (!hexRing) {
        auto& ring = Owner().CreateChild("HexRing").AddComponent<LineRenderer>();
        HexRingPool::Configure(ring, HexRingWidth);
        hexRing = Handle<LineRenderer>(ring);
    }
    if (!roadRings) roadRings = std::make_unique<HexRingPool>(Owner(), "Spot", RoadRingWidth);
    if (!spots) spots = std::make_unique<HexRingPool>(Owner(), "Spot", SpotWidth);
}

void HarborPlacer::OnUpdate() {
    EnsureRings();
    // A null game also gives a null Session(), so past this test the pointer handlers use game
    // without checking it again.
    if (Session() == nullptr || grid == nullptr || HarborHUD::InputBlocked()) {
        // The road preview keeps its rings under a panel: the stroke goes on once the panel closes.
        HideHover();
        ShowSpots(nullptr);
        return;
    }
    PointerInput::Refresh();
    // Set from the mode before this update's input; HandleTouch sets it again itself when a finger
    // picks up a card later in the same update.
    PointerInput::PlacementActive = mode != Mode::None;
    HexTile* hovered = grid->Hovered();
    PreviewAt(hovered);
    ShowSpots(mode == Mode::Build ? selected : nullptr);
    if (inspected && Inspected() == nullptr) inspected.Reset();
    if (Input::KeyDown("Escape")) Cancel();
    if (PointerInput::TouchMode)
        HandleTouch(hovered);
    else
        HandleMouse(hovered);
    EndPainting(hovered);
}

void HarborPlacer::HideHover() {
    ghost.Hide();
    if (LineRenderer* ring = hexRing.Get()) ring->SetEnabled(false);
}

// Kinds are held and compared by address: the def must outlive the selection, and only the same
// object counts as a second call. Without a session no lock can be asked about, and the choice
// goes through.
void HarborPlacer::SelectBuilding(const HarborBuildingDef& def) {
    const HarborSession* session = Session();
    if (session != nullptr && session->rules.unlocks.LockReason(def)) return;
    ClearRoadPreview();
    if (mode == Mode::Build && selected == &def) {
        Cancel();
        return;
    }
    mode = Mode::Build;
    selected = &def;
    inspected.Reset();
    RebuildGhost();
}

// Build is exempt from the toggle and arrives without a kind, so no ghost shows and PreviewAt
// approves no tile until SelectBuilding names one.
void HarborPlacer::SetMode(Mode m) {
    ClearRoadPreview();
    if (m != Mode::Build && m == mode) {
        Cancel();
        return;
    }
    mode = m;
    selected = nullptr;
    inspected.Reset();
    RebuildGhost();
}

void HarborPlacer::Cancel() {
    ClearRoadPreview();
    mode = Mode::None;
    selected = nullptr;
    RebuildGhost();
}

void HarborPlacer::Uninspect() {
    inspected.Reset();
}

void HarborPlacer::RebuildGhost() {
    const bool building = mode == Mode::Build && selected != nullptr;
    ghost.Rebuild(building ? selected : nullptr, game != nullptr ? game->borrowVisual : HarborBuilding::Borrow());
}

Vec3 HarborPlacer::TileTop(const HexTile& tile) const {
    return tile.Owner().Position() + Vec3(0, tile.TopHeight(), 0);
}

float HarborPlacer::HexSize() const {
    return grid != nullptr ? grid->Map().HexSize() : 1.0f;
}

void HarborPlacer::Toast(const std::string& text) const {
    if (HarborSession* session = Session()) session->rules.outbox.Toast(text, HarborTone::Coral);
}

// A validation that returns nothing means the tile is allowed, and any text is the refusal.
// Demolish also gives a text when it is allowed, so the verdict travels separately in ok.
void HarborPlacer::PreviewAt(HexTile* tile) {
    previewReason.reset();
    const HarborSession* session = Session();
    if (mode == Mode::None || tile == nullptr || session == nullptr) {
        HideHover();
        return;
    }
    const HexCoord at = tile->Coord();
    bool ok = false;
    switch (mode) {
    case Mode::Road:
        // A tile already paved is not put to ValidateRoad and counts as fine, because a stroke may
        // cross existing roads.
        if (!session->layout.IsRoad(at)) previewReason = session->build.ValidateRoad(at);
        ok = !previewReason;
        break;
    case Mode::Build:
        if (selected != nullptr) previewReason = session->build.Validate(*selected, at, true);
        ok = selected != nullptr && !previewReason;
        break;
    case Mode::Demolish: {
        const HarborBuildingState* b = session->layout.BuildingAt(at);
        if (session->layout.IsRoad(at)) {
            ok = true;
            previewReason = "拆除道路";
        } else if (b != nullptr && !b->Def().fixedBuilding) {
            ok = true;
            previewReason = "拆除" + b->Def().name + "（返还一半材料）";
        } else {
            previewReason = "这里没有可以拆的东西";
        }
        break;
    }
    case Mode::None: break;
    }
    // In demolish mode red marks what will go.
    Color color = ok ? Ok : Bad;
    if (mode == Mode::Demolish) color = ok ? Bad : Nothing;

    const Vec3 top = TileTop(*tile);
    ghost.Show(top, color, Time::UnscaledNow());
    if (LineRenderer* ring = hexRing.Get()) {
        ring->SetPositions(HexRingPool::Corners(top + Vec3(0, HexRingLift, 0), HexRingShare * HexSize()));
        const Color edge(color.r, color.g, color.b, HexRingAlpha);
        ring->SetColors(edge, edge);
        ring->SetEnabled(true);
    }
}

// The timer runs down on every call, in unscaled time. A new kind rebuilds at once, the same kind
// only after 0.5 s, about 30 calls at 60 updates a second, so a spot may outlast a change on its
// tile until then. Null takes the same path and leaves every ring hidden.
void HarborPlacer::ShowSpots(const HarborBuildingDef* def) {
    EnsureRings();
    spotTimer -= Time::UnscaledDelta();
    if (def == spotsFor && spotTimer > 0) return;
    spotsFor = def;
    spotTimer = SpotSeconds;
    spots->Begin();
    const HarborSession* session = Session();
    if (def != nullptr && session != nullptr && grid != nullptr) {
        const Color color = def->need == HarborNeed::Deposit ? DepositSpot : Spot;
        for (HexCoord c : HexCoord::Area(HexCoord::Zero, grid->settings.mapRadius)) {
            // Bounds the rings and the validations that follow: once 160 spots are placed, the
            // rest of the area stays unmarked even where building is allowed.
            if (spots->Used() >= MaxSpots) break;
            const HexTile* tile = grid->TryGetTile(c);
            if (tile == nullptr || session->build.Validate(*def, c, false)) continue;
            spots->Add(TileTop(*tile) + Vec3(0, SpotLift, 0), SpotShare * HexSize(), color);
        }
    }
    spots->End();
}

void HarborPlacer::PreviewRoad(HexTile* tile) {
    const HarborSession* session = Session();
    if (tile == nullptr || session == nullptr) return;
    // Runs on every update of a drag, but Aim returns false while the pointer rests on one tile,
    // so the search and the rings are redone only when the end moves.
    if (stroke.Aim(tile->Coord(), session->island, session->layout)) RefreshRoadRings();
}

void HarborPlacer::RefreshRoadRings() {
    EnsureRings();
    const HarborSession* session = Session();
    roadRings->Begin();
    for (HexCoord c : stroke.Tiles()) {
        const HexTile* tile = grid != nullptr ? grid->TryGetTile(c) : nullptr;
        if (tile == nullptr || session == nullptr) continue;
        // The walk and ValidateRoad judge separately, so red tiles can stand among green ones; a
        // single red one makes ConfirmRoad refuse the whole road.
        const Color color = session->build.ValidateRoad(c) ? Bad : Ok;
        roadRings->Add(TileTop(*tile) + Vec3(0, RoadRingLift, 0), RoadRingShare * HexSize(), color);
    }
    roadRings->End();
}

void HarborPlacer::ClearRoadPreview() {
    stroke.Clear();
    if (roadRings) roadRings->HideAll();
}

void HarborPlacer::ConfirmRoad() {
    HarborSession* session = Session();
    // A reference into the stroke, not a copy: clearing the preview before the paving loop is done
    // would empty the list under it.
    const std::vector<HexCoord>& tiles = stroke.Tiles();
    // Nothing to pave must not cost the last road its undo.
    if (session == nullptr || tiles.empty()) return;
    // Buildings, roads or wood may have changed since the preview, so every tile is judged again first.
    for (HexCoord c : tiles) {
        if (grid == nullptr || grid->TryGetTile(c) == nullptr) {
            Toast("路线已变化，请重新预览");
            return;
        }
        if (std::optional<std::string> refusal = session->build.ValidateRoad(c)) {
            Toast(*refusal + "，尚未铺路");
            return;
        }
    }
    // Checked for the whole road, since the loop above judges one tile at a time. With a roadWood
    // of 3, 12 tiles need 36 wood, and 35 stops the road before the first tile.
    const long long wood = static_cast<long long>(tiles.size()) * session->rules.catalog.roadWood;
    if (session->save.Goods(HarborGood::Wood) < wood) {
        Toast("木材不足，尚未铺路");
        return;
    }
    // Forgotten only after every check, so a refused confirmation keeps the earlier road's undo.
    // Only tiles that BuildRoad accepts enter the list.
    lastRoads.clear();
    for (HexCoord c : tiles)
        if (game->BuildRoad(c, true)) lastRoads.push_back(c);
    game->Write();
    ClearRoadPreview();
}

// There is one level of undo: the list is emptied here whatever happens.
void HarborPlacer::UndoRoad() {
    if (game != nullptr) game->UndoRoads(lastRoads);
    lastRoads.clear();
}

void HarborPlacer::Inspect(HexTile* tile) {
    HarborBuilding* b = tile != nullptr && game != nullptr ? game->BuildingModelAt(tile->Coord()) : nullptr;
    if (b != nullptr && b->State() == nullptr) b = nullptr;
    // The open building picked again gives an empty handle and so closes its card; a tile without
    // a building gives null and closes it too. The sound therefore plays only when a card opens.
    inspected = b == Inspected() ? Handle<HarborBuilding>() : Handle<HarborBuilding>(b);
    if (Inspected() != nullptr) Sfx::Play(SfxId::Hit, InspectVolume, InspectPitchVariance);
}

void HarborPlacer::Paint(HexTile* tile) {
    if (tile == nullptr || game == nullptr) {
        painting = false;
        return;
    }
    // Skips only the tile painted last: a stroke over A, B and back to A calls BuildRoad three
    // times. A new stroke starts with painting false, so it may begin on the tile where the last
    // one ended.
    if (painting && lastPainted == tile->Coord()) return;
    painting = true;
    lastPainted = tile->Coord();
    game->BuildRoad(tile->Coord(), true);
}
