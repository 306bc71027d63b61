#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class BuildingPlacer;
class DayNightCycle;
class GuiStyle;
class ResourceBank;
struct BuildingDefinition;
struct TooltipFrame;

/// The run HUD's row of building cards at the bottom of the screen: every kind the build tool offers, with
/// price, limit and hot key, dimmed when it cannot be paid, locked for support towers on the first day
/// until enough shooting towers stand, sliding away while building is not allowed. In portrait a grid of
/// four columns under an economy and a defence tab; in landscape one centred row with a gap before the
/// towers. A mouse click selects a card; with touch the build tool asks which card lies under a finger
/// and carries it onto the map.
///
/// The HUD lays the bar out and draws it in each GUI pass; the cards and queries answer from the latest
/// pass. Without a build tool, or one that offers nothing, there is no bar and every query answers none.
class BuildBar {
public:
    /// What the bar reads of the run; each may be missing.
    struct Links {
        BuildingPlacer* placer = nullptr;
        ResourceBank* bank = nullptr;
        DayNightCycle* cycle = nullptr;
        /// The run is the first-run tutorial expedition, which never locks support towers.
        bool tutorialExpedition = false;
    };

    struct Slot {
        const BuildingDefinition* def = nullptr;
        Rect rect;
        /// The kind's place in the build tool's list, which picks its hot key.
        int index = 0;
    };

    /// Shooting towers that must stand before a support tower may be built on the first day.
    static constexpr int OpeningOutputTowers = 2;
    static constexpr float HideEase = 9;
    static constexpr float HeightEase = 14;
    static constexpr float GoneAt = 0.995f;
    static constexpr int PortraitColumns = 4;
    static constexpr float PortraitRow = 124;
    static constexpr float PortraitChrome = 68;
    static constexpr float PortraitCardHeight = 116;
    static constexpr float TabHeight = 44;
    static constexpr float LandscapeHeight = 114;
    static constexpr float LandscapeCardHeight = 92;
    static constexpr float LandscapeRise = 126;
    static constexpr float LandscapeDrop = 152;
    static constexpr float WideCard = 88;
    static constexpr float NarrowCard = 80;
    static constexpr int NarrowFrom = 10;
    static constexpr float CardGap = 6;
    static constexpr float GroupGap = 22;
    static constexpr float FanStagger = 0.03f;
    static constexpr float FanShift = 40;

    BuildBar();
    ~BuildBar();
    BuildBar(const BuildBar&) = delete;
    BuildBar& operator=(const BuildBar&) = delete;

    /// Places the bar and its cards for this pass; eases the hiding on the layout event.
    void Layout(TooltipFrame& frame, const Links& links);
    /// Draws the panel, the tabs and every card laid out in this pass; sets the hover tip of a card.
    void Draw(TooltipFrame& frame, const Links& links);
    /// Dusk turns the portrait bar to its towers.
    void ShowNight();
    void ShowTowerTab(bool towers);

    const std::vector<Slot>& Slots() const { return slots; }
    /// The bar's panel; (0, H, W, 0) without a bar.
    const Rect& Area() const { return area; }
    const std::vector<float>& Separators() const { return separators; }
    bool TowerTab() const { return tabTowers; }
    /// The two tab buttons in portrait; none in landscape.
    const std::optional<std::array<Rect, 2>>& Tabs() const { return tabs; }
    float Hide() const { return buildHide; }
    /// Eases to 1 at night; the flash button reads it.
    float FlashShow() const { return flashShow; }
    /// The top of the bar or of the bottom margin, whichever is higher.
    float BarTop(const TooltipFrame& frame) const;

    /// A support tower is locked: the first day of a run that is not the tutorial, with fewer than
    /// OpeningOutputTowers living shooting towers among the build tool's buildings.
    static bool NeedsOutputFirst(const BuildingDefinition& def, const Links& links);
    /// The tip of a card under the mouse.
    static std::string CardTip(const BuildingDefinition& def, const Links& links);

    // What the build tool and the tutorial ask outside the GUI pass, from the latest pass of the live bar.

    /// The card under a screen point (pixels from the bottom left) when the tutorial lets it be built;
    /// none without a bar, while a modal is open, or on a panel that lies over the bar.
    static const BuildingDefinition* SlotAt(Vec2 screen);
    static std::optional<Rect> SlotRect(const BuildingDefinition* def);
    /// The card's centre in screen pixels from the bottom left.
    static std::optional<Vec2> SlotScreenPos(const BuildingDefinition* def);
    static BuildBar* Current() { return current; }
    /// Turns the live bar to its towers or its economy; nothing without a bar. The tutorial switches with it.
    static void ShowTowers(bool towers) {
        if (current != nullptr) current->ShowTowerTab(towers);
    }

    /// The copy of RichSmall aligned upper right that counts a limited kind.
    static GuiStyle& CountStyle();
    /// The look of a chosen option: the gold button's paper.
    static GuiStyle& SelectedStyle();

private:
    void LayoutPortrait(const TooltipFrame& frame, const std::vector<const BuildingDefinition*>& offered);
    void LayoutLandscape(const TooltipFrame& frame, const std::vector<const BuildingDefinition*>& offered);
    void DrawTabs(const Links& links);
    void DrawCard(TooltipFrame& frame, const Slot& slot, const Links& links);

    static inline BuildBar* current = nullptr;

    std::vector<Slot> slots;
    Rect area;
    std::vector<float> separators;
    bool tabTowers = false;
    std::optional<std::array<Rect, 2>> tabs;
    float buildBarHeight = -1;
    float tabSwitchTime = -10;
    float buildHide = 0;
    float flashShow = 0;
    bool portrait = false;
    std::function<bool(Vec2)> topContains;
};
