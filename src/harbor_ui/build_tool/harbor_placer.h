#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "harbor_ui/build_tool/harbor_ghost.h"
#include "harbor_ui/build_tool/harbor_road_stroke.h"
#include "harbor_ui/build_tool/hex_ring_pool.h"
#include "island/hex/hex_coord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class HarborBuilding;
class HarborGame;
class HarborSession;
class HexGrid;
class HexTile;
class LineRenderer;
struct HarborBuildingDef;

/// The harbor's build tool: it turns the pointer over the island into building, paving and demolishing,
/// as the HUD's build bar chose. It shows a tinted ghost and a ring over the hovered tile, outlines every
/// tile where the chosen building could stand, previews a road as the shortest walk between the first and
/// the last tile of a stroke, and with nothing chosen opens a building's info card. The harbor root owns
/// every rule, price and refusal; the tool shows the refusal it is given and lets the root toast its own.
/// It changes nothing itself, except that a confirmed road is written to the save at once.
///
/// Without its harbor root (or before the root has started its harbor) the tool is idle. Main thread only.
class HarborPlacer : public Component {
public:
    enum class Mode { None, Build, Road, Demolish };

    static constexpr Color Ok{0.55f, 0.95f, 0.55f, 1};
    static constexpr Color Bad{1, 0.45f, 0.4f, 1};
    /// The demolish ring where there is nothing to take down.
    static constexpr Color Nothing{0.6f, 0.6f, 0.65f, 1};
    /// Spots of the overlay on an ore deposit, and elsewhere.
    static constexpr Color DepositSpot{1, 0.85f, 0.4f, 0.75f};
    static constexpr Color Spot{0.6f, 1, 0.6f, 0.45f};
    static constexpr int MaxSpots = 160;
    /// The overlay is worked out again this often while the choice stays the same.
    static constexpr float SpotSeconds = 0.5f;

    /// Set by the scene; both must outlive the tool.
    HarborGame* game = nullptr;
    HexGrid* grid = nullptr;

    Mode Current() const { return mode; }
    const HarborBuildingDef* Selected() const { return selected; }
    /// What the hovered tile would do or why it is refused; none without a mode or a tile.
    const std::optional<std::string>& PreviewReason() const { return previewReason; }
    /// The building whose info card is open, or null.
    HarborBuilding* Inspected() const;
    const std::vector<HexCoord>& RoadPreview() const { return stroke.Tiles(); }
    int PreviewRoadCount() const { return static_cast<int>(stroke.Tiles().size()); }
    /// The tiles the last confirmation paved, which an undo takes back.
    const std::vector<HexCoord>& LastRoads() const { return lastRoads; }
    bool CanUndoRoad() const { return !lastRoads.empty(); }

    // The HUD's calls.

    /// Chooses a building to place; a second call with the chosen one cancels. A kind that is still locked
    /// is never chosen.
    void SelectBuilding(const HarborBuildingDef& def);
    /// Enters a mode; asking again for the road or demolish mode one is in cancels it.
    void SetMode(Mode m);
    /// Back to no mode, with the road preview and the ghost gone; the info card stays.
    void Cancel();
    /// Paves the previewed road when every tile still passes and the dock holds the wood for all of them;
    /// otherwise toasts why, and nothing is paved or paid.
    void ConfirmRoad();
    /// Takes the last confirmed road back with its full price.
    void UndoRoad();
    void ClearRoadPreview();
    /// Closes the info card.
    void Uninspect();

    // What the pointer does, callable on their own.

    /// The preview of a tile in the current mode: the reason, the ghost and the ring. Null hides them.
    void PreviewAt(HexTile* tile);
    /// Aims the road stroke at the tile and shows its new tiles.
    void PreviewRoad(HexTile* tile);
    /// The overlay of allowed spots for a kind, or none to clear it; worked out again only when the kind
    /// changes or SpotSeconds have passed.
    void ShowSpots(const HarborBuildingDef* def);
    /// Opens the info card of the building on the tile, or closes it when it is the one already open.
    void Inspect(HexTile* tile);
    /// Paves one tile at once, quietly, once per tile of a stroke; a painting stroke ends when the pointer
    /// lets go or leaves the island. No control of the HUD uses it: roads are previewed and confirmed.
    void Paint(HexTile* tile);

    SceneObject* Ghost() const { return ghost.Object(); }
    LineRenderer* HexRing() const { return hexRing.Get(); }
    int SpotsShown() const { return spots ? spots->Shown() : 0; }
    int RoadRingsShown() const { return roadRings ? roadRings->Shown() : 0; }
    /// The road preview's ring of a tile, in preview order, or null.
    LineRenderer* RoadRing(int index) const { return roadRings ? roadRings->At(index) : nullptr; }

private:
    void OnStart() override;
    void OnUpdate() override;

    HarborSession* Session() const;
    void EnsureRings();
    void HideHover();
    void RebuildGhost();
    void RefreshRoadRings();
    void Toast(const std::string& text) const;
    Vec3 TileTop(const HexTile& tile) const;
    float HexSize() const;

    // The pointer, in its own file.
    void HandleMouse(HexTile* hovered);
    void HandleTouch(HexTile* hovered);
    void EndPainting(HexTile* hovered);

    Mode mode = Mode::None;
    const HarborBuildingDef* selected = nullptr;
    std::optional<std::string> previewReason;
    Handle<HarborBuilding> inspected;
    HarborGhost ghost;
    Handle<LineRenderer> hexRing;
    const HarborBuildingDef* carryDef = nullptr;
    bool carryWasSelected = false;
    HarborRoadStroke stroke;
    std::vector<HexCoord> lastRoads;
    std::unique_ptr<HexRingPool> roadRings;
    std::unique_ptr<HexRingPool> spots;
    float spotTimer = 0;
    const HarborBuildingDef* spotsFor = nullptr;
    bool painting = false;
    HexCoord lastPainted;
};
