#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/run/resource_amount.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Building;
class DayNightCycle;
class FloatingText;
class HexGrid;
class HexTile;
class LineRenderer;
class Material;
class MeshRenderer;
class ResourceBank;
class SceneObject;
struct BuildingCatalog;
struct BuildingDefinition;
struct SynergySite;
struct TowerBonus;

/// The run's build tool, one in the run scene. It offers the unlocked kinds, prices them (each standing
/// tower makes the next dearer), holds the selection with a tinted ghost and preview text over the hovered
/// tile, checks a tile by one fixed order of rules whose first failure is the refusal text, and places:
/// pays, builds the model and the Building, occupies the tile and reports the event. It keeps the list of
/// the run's buildings that housing, tower counts and limits are computed from.
///
/// A refusal is never an error, only the text of the first failing rule. Without a catalog nothing is
/// offered and the stock is left alone; without a bank the stock is not set and nothing can be afforded.
class BuildingPlacer : public Component {
public:
    static constexpr Color ValidTint{0.45f, 1, 0.55f, 1};
    static constexpr Color InvalidTint{1, 0.35f, 0.3f, 1};
    static constexpr std::string_view BaseColorId = "_BaseColor";
    static constexpr int HotKeyCount = 12;
    /// The main row's digits, then minus and equals, by the keys' usual names.
    static constexpr std::array<std::string_view, HotKeyCount> HotKeys{"1", "2", "3", "4", "5", "6",
                                                                       "7", "8", "9", "0", "-", "="};
    static constexpr std::array<std::string_view, HotKeyCount> HotKeyLabels{"1", "2", "3", "4", "5", "6",
                                                                            "7", "8", "9", "0", "-", "="};
    static constexpr float DefaultTowerPriceGrowth = 0.35f;
    /// A right click shorter than this and closer than the distance below cancels the selection.
    static constexpr float RightClickSeconds = 0.25f;
    static constexpr float RightClickSquaredPixels = 25;
    static constexpr int RingPoints = 64;

    Handle<HexGrid> grid;
    Handle<ResourceBank> bank;
    Handle<DayNightCycle> cycle;
    Handle<FloatingText> floatingText;
    const BuildingCatalog* catalog = nullptr;
    std::shared_ptr<Material> buildingMaterial;
    std::shared_ptr<Material> dustMaterial;
    std::shared_ptr<Material> glowMaterial;
    float towerPriceGrowth = DefaultTowerPriceGrowth;

    const BuildingDefinition* Selected() const { return selected; }
    const std::vector<const BuildingDefinition*>& Available() const { return available; }
    const std::optional<std::string>& PreviewText() const { return previewText; }
    bool PreviewValid() const { return previewValid; }
    /// Every building this placer placed or restored, dead ones until their object is gone.
    std::vector<Building*> Buildings() const;
    SceneObject* Ghost() const { return ghost.Get(); }
    LineRenderer* RangeRing() const { return rangeRing.Get(); }

    int TotalHousing() const;
    int TowerCount() const;
    int CountOf(const BuildingDefinition* def) const;
    bool AtLimit(const BuildingDefinition& def) const;
    static std::string LimitText(const BuildingDefinition& def);
    /// The price now; towers grow dearer with each standing tower, at least 1 per entry.
    std::vector<ResourceAmount> CostOf(const BuildingDefinition* def) const;
    /// The slot's key label; empty beyond the twelfth.
    static std::string_view HotKeyLabel(int slot);
    /// No clock, daytime, or an endless run.
    bool BuildAllowed() const;

    /// The build card's and the hot keys' action: toggles the kind, refusing (with a shout) a new kind at
    /// its limit and ignoring one the tutorial does not allow yet.
    void Select(const BuildingDefinition* def);
    void Cancel();
    /// The first rule that fails on that tile, none when it may be built; amount gets the output there.
    std::optional<std::string> Validate(const BuildingDefinition& def, const HexTile& tile, int& amount) const;
    bool CanPlace(const BuildingDefinition& def, const HexTile* tile) const;
    /// Places the selection when the tile passes, else shows the refusal over the tile.
    void TryPlace(HexTile* tile);
    /// Builds without checking; a restore pays nothing and is not counted for the session.
    Building& Place(const BuildingDefinition& def, HexTile& tile, bool restoring);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void HandleInput();
    void HandleTouch();
    void HandleMouse();
    void HandleMouseCarry();
    void UpdatePreview();
    std::string PreviewFor(const BuildingDefinition& def, const HexTile& tile, int amount, float& ringRadius) const;
    void RebuildGhost();
    void RemoveGhost();
    void HideGhost();
    Vec3 TileTop(const HexTile& tile) const;
    HexTile* HoveredTile() const;
    TowerBonus BonusAt(const BuildingDefinition& def, const HexTile& tile, const std::vector<SynergySite>& sites) const;
    void Refuse(const HexTile& tile, const std::string& text) const;

    struct GhostPart {
        Handle<MeshRenderer> renderer;
        Color color{1};
    };

    const BuildingDefinition* selected = nullptr;
    const BuildingDefinition* carryDef = nullptr;
    bool carryWasSelected = false;
    /// The card held under the left mouse button, where the press began and whether it has left there: a
    /// card pulled out of the bar is dropped on the tile under the pointer, as with a finger.
    const BuildingDefinition* mouseCarry = nullptr;
    Vec2 mouseCarryStart{0};
    bool mouseCarryMoved = false;
    std::vector<const BuildingDefinition*> available;
    std::optional<std::string> previewText;
    bool previewValid = false;
    std::vector<Handle<Building>> buildings;
    std::vector<GhostPart> ghostParts;
    Handle<SceneObject> ghost;
    Handle<LineRenderer> rangeRing;
    float rightDownTime = 0;
    Vec2 rightDownPos{0};
};
