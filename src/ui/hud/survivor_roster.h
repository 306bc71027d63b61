#pragma once

#include "engine/core/math.h"
#include "ui/kit/scroller.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

struct Rect;
struct TooltipFrame;
struct TraitDefinition;

/// The run's survivors in the right-hand column under the day dial: each with its job, hunger and traits
/// and two buttons, "派" to send it to work ("…" while that is under way, to cancel) and "撤" to take it off
/// its job. In landscape a fixed panel; in portrait a tag that folds out into a list, with a detail card
/// beside a tapped name. The survivor manager owns the assignment; this draws and forwards the clicks.
class SurvivorRoster {
public:
    /// One survivor as the roster shows it.
    struct Entry {
        /// Who it is, for the assignment and the detail card; compared, never read.
        const void* id = nullptr;
        std::string name;
        /// The job building's name; empty while idle.
        std::string job;
        bool hungry = false;
        /// Borrowed for the pass.
        std::span<const TraitDefinition> traits;
    };

    /// The survivor manager as the HUD reads it each pass.
    struct Links {
        std::vector<Entry> survivors;
        int capacity = 0;
        /// The survivor being sent to work, or null.
        const void* assigning = nullptr;
        std::function<void(const void*)> startAssign;
        std::function<void()> cancelAssign;
        std::function<void(const void*)> unassign;
    };

    static constexpr int PanelRows = 8;
    static constexpr float PanelRow = 44;
    static constexpr float PanelWidth = 216;
    static constexpr float PanelRight = 236;
    static constexpr float TagWidth = 250;
    static constexpr float TagRight = 264;
    static constexpr float TagHeight = 40;
    static constexpr float ListRow = 54;
    static constexpr float FoldTime = 0.22f;
    static constexpr float DetailWidth = 230;
    static constexpr float DetailTextWidth = 206;
    static constexpr float BelowColumn = 10;

    /// Draws the roster under the right column (which ends at columnBottom); nothing without survivors.
    /// The portrait list reaches down to listBottom at most: the build bar's top, or the selection sheet's
    /// when one stands above the bar, so that the list never runs under it. Returns the bottom of the
    /// portrait tag, which the middle rows must clear; columnBottom when no tag was drawn.
    float Draw(TooltipFrame& frame, const Links& links, float columnBottom, float listBottom);

    bool Open() const { return rosterOpen; }
    void SetOpen(bool open) { rosterOpen = open; }
    const void* Detail() const { return rosterDetail; }
    void SetDetail(const void* id) { rosterDetail = id; }
    Scroller& Scroll() { return scroll; }

    /// The landscape panel's rect for n survivors under a column ending at columnBottom, on a screen W wide.
    static Rect PanelRect(float W, float columnBottom, int n);
    /// Where the portrait detail card stands for a row whose top is at rowY.
    static float DetailY(const TooltipFrame& frame, float rowY, float height);
    /// The row's badge colour and whether its glyph is drawn in Ink.
    static Color BadgeColor(const Entry& e, const void* assigning);

private:
    void DrawPanel(TooltipFrame& frame, const Links& links, float columnBottom);
    void DrawTag(TooltipFrame& frame, const Links& links, float top, float listBottom);
    void DrawDetail(TooltipFrame& frame, const Links& links, const Rect& list);
    /// Whether a row's controls take input: inside the view, not on a drag, at least partly shown.
    bool RowLive(bool rosterEnabled, bool pointerInView, float rowTop, float rowHeight, float viewHeight) const;

    bool rosterOpen = false;
    const void* rosterDetail = nullptr;
    Scroller scroll;
};
