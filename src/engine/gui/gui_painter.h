#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/rect.h"
#include "engine/gui/text_layout.h"

#include <vector>

class Texture;

/// Draws into the batch; every coordinate it takes is in the caller's GUI coordinates.
class GuiPainter {
public:
    static void Quad(const Rect& r, const Texture* texture, const Rect& uv, Color color, bool text = false);
    /// Draws styled characters laid out in r by the style's alignment, records them, and returns the
    /// layout and its origin (for carets).
    static LaidText Chars(const Rect& r, const std::vector<StyledChar>& chars, const GuiStyle& style, Color tint,
                          Vec2* origin = nullptr, float scrollX = 0, bool record = true);
    /// Draws and records a text already laid out (at the current unit scale, in r's width if it wraps).
    static void Laid(const Rect& r, const LaidText& laid, const GuiStyle& style, Color tint, Vec2* origin = nullptr,
                     float scrollX = 0, bool record = true);
    static Color Dim(Color c);
};
