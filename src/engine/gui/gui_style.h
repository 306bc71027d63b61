#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_content.h"
#include "engine/gui/rect.h"

#include <memory>
#include <string>

class Texture;

/// Space around or inside a rectangle, in GUI units (for a nine-slice border, in texture pixels).
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    /// The rectangle grown by the offsets.
    constexpr Rect Add(const Rect& r) const {
        return Rect(r.x - left, r.y - top, r.width + Horizontal(), r.height + Vertical());
    }
    /// The rectangle shrunk by the offsets.
    constexpr Rect Remove(const Rect& r) const {
        return Rect(r.x + left, r.y + top, r.width - Horizontal(), r.height - Vertical());
    }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold };

/// Text beyond the content rectangle is drawn anyway, or cut off at it.
enum class TextClipping { Overflow, Clip };

/// How a control looks in one of its states.
struct GuiStyleState {
    /// Drawn over the whole rectangle, nine-sliced by the style's border; none draws nothing.
    std::shared_ptr<Texture> background;
    Color textColor{0, 0, 0, 1};
};

/// The look of a control: its backgrounds and text colours by state, its spacing and its text. Styles
/// are plain values; screens copy and change them freely.
class GuiStyle {
public:
    std::string name;
    GuiStyleState normal, hover, active, focused;
    /// The states of a control that is on (a toggle that is set).
    GuiStyleState onNormal, onHover, onActive, onFocused;

    /// Between the rectangle's edge and its content.
    RectOffset padding;
    /// Between this control and its neighbours in automatic layout.
    RectOffset margin;
    /// The background's nine-slice border, in texture pixels, drawn at one GUI unit a pixel.
    RectOffset border;

    TextAnchor alignment = TextAnchor::UpperLeft;
    /// In GUI units; 0 takes the GUI's default size.
    float fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Overflow;

    /// A non-zero fixed size overrides what automatic layout would give.
    float fixedWidth = 0;
    float fixedHeight = 0;
    /// Whether automatic layout stretches the control to fill its group.
    bool stretchWidth = true;
    bool stretchHeight = false;

    /// The font size this style draws at.
    float EffectiveFontSize() const;
    /// The size the content needs without wrapping, padding included.
    Vec2 CalcSize(const GuiContent& content) const;
    /// The height the content needs at that width, padding included (wrapping when the style wraps).
    float CalcHeight(const GuiContent& content, float width) const;

    /// A style that draws nothing and adds no space.
    static const GuiStyle& None();
};
