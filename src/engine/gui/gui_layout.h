#pragma once

#include "engine/gui/gui_style.h"
#include "engine/gui/rect.h"

#include <initializer_list>
#include <string>

/// A constraint on one control or group of automatic layout.
struct GuiLayoutOption {
    enum class Kind { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
    Kind kind;
    float value;
};

using GuiLayoutOptions = std::initializer_list<GuiLayoutOption>;

/// Automatic layout over the immediate-mode GUI. In the layout pass each control states the size it
/// wants; when the drawing function returns, groups share out their space; later passes of the frame
/// get the same calls back in the same order and receive their rectangles. A drawing function must
/// therefore make the same layout calls in every pass of a frame. Groups left open are closed at the
/// end of the function; a call the layout pass did not see gets an empty rectangle.
class GuiLayout {
public:
    static GuiLayoutOption Width(float w) { return {GuiLayoutOption::Kind::Width, w}; }
    static GuiLayoutOption Height(float h) { return {GuiLayoutOption::Kind::Height, h}; }
    static GuiLayoutOption MinWidth(float w) { return {GuiLayoutOption::Kind::MinWidth, w}; }
    static GuiLayoutOption MaxWidth(float w) { return {GuiLayoutOption::Kind::MaxWidth, w}; }
    static GuiLayoutOption MinHeight(float h) { return {GuiLayoutOption::Kind::MinHeight, h}; }
    static GuiLayoutOption MaxHeight(float h) { return {GuiLayoutOption::Kind::MaxHeight, h}; }
    static GuiLayoutOption ExpandWidth(bool on) { return {GuiLayoutOption::Kind::ExpandWidth, on ? 1.0f : 0.0f}; }
    static GuiLayoutOption ExpandHeight(bool on) { return {GuiLayoutOption::Kind::ExpandHeight, on ? 1.0f : 0.0f}; }

    /// Lays out inside a fixed rectangle (a vertical group) instead of the whole screen.
    static void BeginArea(const Rect& r, const GuiStyle& style = GuiStyle::None());
    static void EndArea();
    static void BeginHorizontal(const GuiStyle& style = GuiStyle::None(), GuiLayoutOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(const GuiStyle& style = GuiStyle::None(), GuiLayoutOptions options = {});
    static void EndVertical();
    /// A gap of that many GUI units along the group.
    static void Space(float units);
    /// A gap that takes whatever the group has left over, shared with other flexible spaces.
    static void FlexibleSpace();

    /// Reserves a rectangle for content in a style.
    static Rect GetRect(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
    /// Reserves a rectangle of a size.
    static Rect GetRect(float width, float height, const GuiStyle& style = GuiStyle::None(),
                        GuiLayoutOptions options = {});
    /// The rectangle of the last control placed.
    static Rect LastRect();

    static void Label(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
    static void Box(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
    static bool Button(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
    static bool Toggle(bool value, const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
    static std::string TextField(const std::string& text, int maxLength, const GuiStyle& style,
                                 GuiLayoutOptions options = {});

private:
    friend class Gui;
    static void BeginDrawer(const void* key);
    static void EndDrawer();
    static void Forget();
};
