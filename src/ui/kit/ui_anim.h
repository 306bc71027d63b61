#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_content.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/rect.h"

#include <string>
#include <string_view>
#include <unordered_map>

class GuiStyle;

/// The kit's animation and buttons. Immediate-mode screens keep no widgets, so each animated element is
/// remembered under a string key: how far a panel is open, how long since something opened, a number
/// that counts toward its target. Everything runs on unscaled time, so it keeps moving while the game
/// is paused. Keys are never forgotten. Main thread only.
class UiAnim {
public:
    struct State {
        bool open = false;
        /// Unscaled time of the last change of `open`.
        float since = 0;
        /// The progress reached at that change.
        float from = 0;
    };

    /// While set, every kit button and click area is disabled and no tap is taken.
    static inline bool InputSuppressed = false;

    static float Now();
    static float OutCubic(float t);
    static float InCubic(float t);
    /// Overshoots past 1 and settles.
    static float OutBack(float t, float s);

    /// Open progress 0..1 of a keyed element, linear over `duration`; a new key starts settled, and a
    /// reversal half-way goes back from where it was.
    static float Toggle(std::string_view key, bool open, float duration);
    static float Progress(const State& s, float duration);
    /// Seconds since the key last turned open, 999 while it is closed.
    static float SinceOpened(std::string_view key, bool open);
    /// A number that glides toward its target at `speed`, jumps over gaps above 5000 and snaps within 0.5.
    static int Roll(std::string_view key, int target, float speed);

    /// A pointer press is held and the pointer lies in r.
    static bool Pressed(const Rect& r);
    /// The kit's button: paper, a glow and growth under the mouse, a shrink while pressed, a click from
    /// the GUI's own button or from a tap, and a click sound. True in the pass it is clicked.
    static bool Button(const Rect& r, const GuiContent& content, const GuiStyle& style);
    static bool Button(const Rect& r, std::string_view text, const GuiStyle& style);
    static bool Button(const Rect& r, const char* text, const GuiStyle& style);
    /// An invisible click area with the button's enabling and tap rules; no paint, no sound.
    static bool Click(const Rect& r);
    /// Button over a rectangle reserved from the automatic layout.
    static bool LayoutButton(std::string_view text, const GuiStyle& style, GuiLayoutOptions options = {});
    /// Returns the GUI matrix and scales it about the pivot unless the scale is within 0.001 of 1. The
    /// caller sets the returned matrix back.
    static Mat4 PushScale(float scale, Vec2 pivot);

    /// The hover key of a button at r: two buttons at the same spot share it.
    static std::string HoverKey(const Rect& r);
    /// Forgets every key; between tests.
    static void ResetForTests();

private:
    static inline std::unordered_map<std::string, State> states;
    static inline std::unordered_map<std::string, float> tweens;
};
