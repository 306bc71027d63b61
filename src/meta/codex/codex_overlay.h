#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string_view>

struct CodexEntry;
struct Rect;
class Scroller;

/// The encyclopedia drawn over whichever HUD is up: a dimmed screen, a paper panel with the search field,
/// the seven tabs, a grid of cards or a list of rows, and the page being read cut into its sections. The
/// HUDs open it from their codex buttons, close it on Escape before their own panels, and call Draw at the
/// end of every GUI pass inside their UI-scale matrix. What it shows and where the reader stands is kept
/// by CodexBrowser; this class only draws and takes input. Nothing here fails: a missing icon draws its
/// glyph on a coloured disc. Main thread only.
class CodexOverlay {
public:
    /// Opens on the named tab (a name that is no tab: the first; none: the last one shown), at the top of
    /// the list, reporting the opening.
    static void Open(std::optional<std::string_view> tabName = std::nullopt);
    static void Close();
    static bool IsOpen();
    /// A new search text, taken whole; back to the top of the list.
    static void SetQuery(std::string_view query);
    /// Opens a page, at the top of its body.
    static void Select(const CodexEntry* entry);

    /// How many columns of cards a list view of that width holds: at least two, a card 200 wide.
    static int Columns(float viewWidth);

    /// Draws the overlay while it is open, in GUI units of a W x H screen whose top and bottom bands are
    /// kept clear of the panel.
    static void Draw(float width, float height, float safeTop, float safeBottom);

private:
    static void Styles();
    static void DrawHeader(const Rect& box);
    static float DrawSearch(const Rect& box, float y);
    static float DrawTabs(const Rect& box, float y);
    static void DrawList(const Rect& area);
    static void DrawDetail(const Rect& area);
    static bool Row(const Rect& r, const CodexEntry& entry, float alpha);
    static bool Card(const Rect& r, const CodexEntry& entry, float alpha);
    static void Chip(const Rect& r, std::string_view text, Color color);
    /// Shrinks a held row or card a little under the finger; returns the matrix to put back.
    static Mat4 Press(const Rect& r, const Scroller& scroller);

    static inline float openTime = 0;
    static inline float detailTime = 0;
};
