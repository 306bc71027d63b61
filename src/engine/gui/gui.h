#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_event.h"
#include "engine/gui/gui_pass.h"
#include "engine/gui/gui_skin.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/gui_text_record.h"
#include "engine/gui/rect.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Texture;
class Component;
struct GuiBatch;

/// How a texture fills a rectangle whose shape differs from its own.
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

/// The immediate-mode GUI. Each frame the host feeds the input events, then RunFrame calls every
/// component's OnGui once in a layout pass, once in an input pass for each event, and once in a paint
/// pass, ordered by GUI depth: lower depths lie on top, so they paint last and see input first. The
/// paint pass fills a GuiBatch for the renderer and records every visible text. Without a window all
/// of it runs the same. Main thread only.
///
/// Coordinates are GUI units from the top left. The host sets how many framebuffer pixels a unit
/// takes (HiDPI); `matrix` maps further (a UI scale), and groups move the origin and clip.
class Gui {
public:
    // The host's side.

    /// Finds and opens the fonts for a sample of the characters the game shows. False, with a line for
    /// the player ("install fonts-lxgw-wenkai") in `error`, when no installed font covers them.
    static bool LoadFonts(std::u32string_view sample, std::string& error);
    static bool FontsLoaded();
    static void SetScreen(int framebufferWidth, int framebufferHeight, float pixelsPerUnit);
    /// The screen in GUI units, before `matrix`.
    static float ScreenWidth();
    static float ScreenHeight();
    static float PixelsPerUnit();
    /// Queues an input event for the next frame; positions are framebuffer pixels from the top left.
    static void Feed(GuiEvent event);
    /// Runs the passes over every started, active and enabled component of the world.
    static void RunFrame();
    /// Runs the passes over one drawing function, at depth 0; for tools and tests.
    static void RunFrame(const std::function<void()>& onGui);
    static const GuiBatch& Batch();
    /// The texts of the last paint pass, in painting order.
    static const std::vector<GuiTextRecord>& Texts();
    /// A text field has the keyboard, so the host should take text from the input method.
    static bool WantsTextInput();
    /// The caret of the focused text field in framebuffer pixels, where the input method's candidate
    /// box belongs; zero-sized without a focused field.
    static Rect TextInputRect();
    /// Forgets every control state, queued event and depth; between tests.
    static void Reset();
    /// Reads and writes the system clipboard for copy and paste in text fields; unset means none.
    static inline std::function<std::string()> readClipboard;
    static inline std::function<void(const std::string&)> writeClipboard;

    // The state a drawing function reads and sets. It is reset before each OnGui call.

    static GuiPass CurrentPass();
    /// The event of this pass: Layout, Paint, a fed event, or Used once a control has taken it.
    static GuiEvent& CurrentEvent();
    /// The pointer in the caller's coordinates (through `matrix` and the open groups).
    static Vec2 MousePosition();
    /// The movement of the current drag in the caller's coordinates.
    static Vec2 MouseDelta();
    /// A pointer button (or a finger) is held down.
    static bool PointerHeld();
    /// The last pointer input was a touch, which leaves nothing hovered.
    static bool PointerIsTouch();
    /// Sets the calling component's GUI depth. Set in the layout pass, it orders the rest of the frame.
    static void SetDepth(int depth);
    static GuiSkin& Skin();

    static inline Mat4 matrix{1};
    /// Tints everything drawn.
    static inline Color color{1};
    /// Tints backgrounds only.
    static inline Color backgroundColor{1};
    /// Tints texts and images only.
    static inline Color contentColor{1};
    /// Controls react to input only while enabled, and are drawn dimmed otherwise.
    static inline bool enabled = true;
    /// Off while drawing copies that only decorate a text (an outline, a halo), so that the texts the
    /// play-test driver reads hold each text once.
    static inline bool recordTexts = true;

    /// A matrix that scales (or rotates, in degrees) about a pivot in the caller's coordinates (inside
    /// any open group), to multiply onto `matrix` from the right: matrix = matrix * ScaleAbout(s, p).
    static Mat4 ScaleAbout(float scale, Vec2 pivot);
    static Mat4 RotateAbout(float degrees, Vec2 pivot);
    /// Maps a point of the caller's coordinates to framebuffer pixels, and back.
    static Vec2 ToPixels(Vec2 local);
    static Vec2 FromPixels(Vec2 pixels);

    // Controls.

    /// A new id for the next control, the same each pass and frame while the drawing code is the same.
    static int GetControlId();
    /// The control that holds the pointer press, 0 for none.
    static int ActiveControl();
    static void SetActiveControl(int id);
    /// The topmost enabled control under the pointer at the last paint, 0 for none.
    static int HotControl();
    /// The control that has the keyboard (a text field), 0 for none.
    static int KeyboardControl();
    static void SetKeyboardControl(int id);
    /// Names the next control, so that FocusControl can give it the keyboard.
    static void SetNextControlName(std::string name);
    static void FocusControl(std::string_view name);
    /// The name of the control with the keyboard, empty for none or an unnamed one.
    static std::string FocusedControlName();

    static void Box(const Rect& r, const GuiContent& content, const GuiStyle& style);
    static void Box(const Rect& r, const GuiContent& content);
    static void Label(const Rect& r, const GuiContent& content, const GuiStyle& style);
    static void Label(const Rect& r, const GuiContent& content);
    /// True in the pass where a press that began on it is released over it.
    static bool Button(const Rect& r, const GuiContent& content, const GuiStyle& style);
    static bool Button(const Rect& r, const GuiContent& content);
    /// True when pressed and in every paint pass while the press is held over it.
    static bool RepeatButton(const Rect& r, const GuiContent& content, const GuiStyle& style);
    /// The new value: flipped by a click.
    static bool Toggle(const Rect& r, bool value, const GuiContent& content, const GuiStyle& style);
    /// A one-line text field. Returns the edited text, at most maxLength characters (0: no cap) of
    /// typed text; the input method's composition is shown underlined at the caret until committed.
    static std::string TextField(const Rect& r, const std::string& text, int maxLength, const GuiStyle& style);
    static std::string TextField(const Rect& r, const std::string& text, int maxLength = 0);

    /// Draws a style as a control in the given states would show it (paint pass only).
    static void DrawStyle(const Rect& r, const GuiContent& content, const GuiStyle& style, bool hover, bool active,
                          bool on, bool focused);
    /// Draws a texture tinted by `color` (paint pass only); a null texture draws a flat quad.
    static void DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode = ScaleMode::StretchToFill,
                            float imageAspect = 0);
    /// Draws part of a texture; uv is in 0..1 with v = 0 at the texture's top row.
    static void DrawTextureWithTexCoords(const Rect& r, const Texture* texture, const Rect& uv);
    /// Draws a texture nine-sliced: corners of `border` texture pixels keep their size (at one GUI unit
    /// a pixel, shrunk to fit a small rectangle), edges and middle stretch.
    static void DrawNineSlice(const Rect& r, const Texture* texture, const RectOffset& border, Color tint);

    /// Moves the origin to r's corner and clips everything until EndGroup to r.
    static void BeginGroup(const Rect& r);
    static void EndGroup();
    /// A clipped view of `content` (in the view's own coordinates) inside `position`, scrolled by the
    /// wheel and a vertical bar. Returns the new scroll position; close with EndScrollView.
    static Vec2 BeginScrollView(const Rect& position, Vec2 scroll, const Rect& content);
    static void EndScrollView();

    /// The size a text needs in a style, and its height at a width (the style's padding included).
    static Vec2 MeasureText(std::string_view text, const GuiStyle& style);
    static float TextHeight(std::string_view text, const GuiStyle& style, float width);

private:
    friend class GuiLayout;
    friend class GuiPainter;
    static void RunPasses(const std::vector<std::function<void()>>& drawers, const std::vector<const void*>& keys,
                          const std::vector<int>& depths);
};
