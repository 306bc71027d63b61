#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <string>
#include <string_view>

class ChoiceCardOutro;
class GuiStyle;

/// What the three choice screens share: where card i of n stands in the landscape form and row i in the
/// portrait form as the set slides in and as it leaves, the card frame, the title and the dim. Geometry is
/// in the HUD's GUI units on a screen of W by H.
class ChoiceCardLayout {
public:
    /// Where a card or row is and how it looks at this moment.
    struct Placed {
        Rect rect;
        float alpha = 1;
        float scale = 1;
    };

    static constexpr float EntryDelay = 0.12f;
    static constexpr float EntryStagger = 0.07f;
    static constexpr float EntryTime = 0.38f;
    static constexpr float Overshoot = 1.6f;
    static constexpr float FadeSpeed = 1.5f;
    static constexpr float CardMargin = 20;
    static constexpr float CardRise = 160;
    static constexpr float CardHoverLift = 8;
    static constexpr float CardSwell = 0.08f;
    static constexpr float CardLeave = 50;
    static constexpr float RowSwell = 0.05f;
    static constexpr float RowLeave = 60;
    static constexpr float RowSide = 16;
    static constexpr float RowSlide = 120;
    static constexpr float RowsDrop = 90;
    static constexpr float RowsTitleAbove = 100;
    static constexpr float RowTextX = 84;
    static constexpr float RowButtonW = 92;
    static constexpr float RowButtonInset = 14;
    static constexpr float RowTextSlack = 26;

    ChoiceCardLayout(float width, float height, const ChoiceCardOutro& exit) : W(width), H(height), outro(exit) {}

    float W;
    float H;

    /// Card i of n, cw wide (shrunk so that the set fits with 20 a side) and ch high.
    Placed CardRect(std::string_view key, int i, int n, float cw, float ch, float gap, float yOffset,
                    float since) const;
    /// Row i of n, rowH high, across the screen less 16 a side.
    Placed RowRect(std::string_view key, int i, int n, float rowH, float gap, float since) const;
    float RowsTitleY(int n, float rowH, float gap) const;
    static Rect RowText(const Rect& r, float y, float h);
    static Rect RowButton(const Rect& r, float h);

    /// Tints the GUI by the alpha and scales it about the card's centre; returns the matrix to put back.
    static Mat4 BeginCard(const Placed& card);
    static void EndCard(const Mat4& saved);
    /// The glow behind a card (breathing when glow is set, wider under the mouse) and the card's paper.
    static void DrawCardFrame(const Rect& r, Color frame, bool glow, bool hover);
    /// The screen's title sliding down into place at y and its subtitle under it; no subtitle when empty.
    void ModalTitle(float y, std::string_view title, std::string_view subtitle, float since) const;
    /// The dim under the screen, reaching target in a quarter second.
    static void ModalDim(float target, float since);
    /// A colour moved a third of the way to Ink, for a label in the card's own colour.
    static Color Darken(Color c);

    /// A label in the style, its text made smaller (down to a floor) when it would not fit the height, so
    /// that a long relic or perk text never runs under the card's button.
    static void FitLabel(const Rect& r, const std::string& text, const GuiStyle& style);

    /// The row forms' title and body styles, made once and recoloured at night.
    static GuiStyle& RowTitle();
    static GuiStyle& RowBody();

private:
    /// The entry slide-in 0..1 with its overshoot and the alpha of item i.
    static void Entry(int i, float since, float& back, float& alpha);

    const ChoiceCardOutro& outro;
};
