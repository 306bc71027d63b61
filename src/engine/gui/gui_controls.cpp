/*
 * These controls are immediate: one call both reacts to the current event and, in the paint pass,
 * draws. Nothing is kept per control; what must last between calls sits in GuiContext as the
 * active, hot and keyboard control ids and a single text editor that the fields share. Buttons and
 * toggles go through PressControl, which handles the event first and then draws from the resulting
 * state. Text fields and scroll views return the new value, which the caller stores and passes in
 * again next time. BeginScrollView leaves a clip open, so it needs a matching EndScrollView.
 */
#include "engine/gui/gui.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_painter.h"
#include "engine/gui/utf8_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Click reports once, on release over the control; Repeat reports on the press and again in each
// paint pass while held.
enum class Press { Click, Repeat };

// The rectangle is in the caller's coordinates, like MousePosition, so this works inside groups
// and scroll views.
bool PointerOver(const Rect& r) {
    const GuiContext& g = GuiContext::Get();
    return g.pointerKnown && r.Contains(Gui::MousePosition());
}

// Used for the look only, not for deciding clicks. A touch never hovers, and while one control is
// being pressed no other one lights up.
bool Hovered(int id, const Rect& r) {
    const GuiContext& g = GuiContext::Get();
    if (!Gui::enabled || !PointerOver(r) || g.pointerTouch) return false;
    if (g.activeControl != 0 && g.activeControl != id) return false;
    // Another hot control blocks this one only while the pointer is still inside its pixels, so a
    // hot id left behind by a moved pointer does not suppress the hover.
    return g.hotControl == 0 || g.hotControl == id || !g.hotPixels.Contains(g.pointer * g.pixelsPerUnit);
}

// Makes the control the hot one, as the last painted (so the topmost) under the pointer.
void MarkHot(int id, const Rect& r) {
    GuiContext& g = GuiContext::Get();
    g.hotNext = id;
    // Kept in pixels because the test in Hovered runs from other controls, whose local coordinates
    // may differ.
    g.hotPixelsNext = g.PixelBounds(r);
}

// The pointer logic every clickable control shares. True on a click (or, for a repeat button, while held).
bool DoPress(int id, const Rect& r, Press mode) {
    GuiContext& g = GuiContext::Get();
    GuiEvent& e = Gui::CurrentEvent();
    switch (e.type) {
    case GuiEventType::PointerDown:
        // The press makes the control active, which is what later drag and release events are
        // matched against, wherever the pointer has gone by then.
        if (Gui::enabled && e.button == 0 && PointerOver(r)) {
            g.activeControl = id;
            e.Use();
            return mode == Press::Repeat;
        }
        return false;
    case GuiEventType::PointerDrag:
        if (g.activeControl == id) e.Use();
        return false;
    case GuiEventType::PointerUp:
        if (g.activeControl != id) return false;
        // Released even when the pointer has left the control; otherwise it would stay active and
        // keep the others from hovering.
        g.activeControl = 0;
        e.Use();
        // Letting go outside the rectangle cancels the click.
        return mode == Press::Click && PointerOver(r);
    case GuiEventType::Paint:
        if (Gui::enabled && PointerOver(r)) MarkHot(id, r);
        // A held repeat button fires once per paint pass, so its rate follows the frame rate, and
        // it pauses while the pointer is off it.
        return mode == Press::Repeat && g.activeControl == id && PointerOver(r);
    default: return false;
    }
}

bool PressControl(const Rect& r, const GuiContent& content, const GuiStyle& style, Press mode, bool on) {
    int id = Gui::GetControlId();
    bool result = DoPress(id, r, mode);
    if (Gui::CurrentPass() == GuiPass::Paint) {
        const GuiContext& g = GuiContext::Get();
        // Sliding off a held button shows it as released, matching the click that would then be
        // cancelled.
        bool held = g.activeControl == id && PointerOver(r);
        Gui::DrawStyle(r, content, style, Hovered(id, r), held, on, g.keyboardControl == id);
    }
    return result;
}

}  // namespace

bool Gui::Button(const Rect& r, const GuiContent& content, const GuiStyle& style) {
    return PressControl(r, content, style, Press::Click, false);
}

bool Gui::Button(const Rect& r, const GuiContent& content) {
    return Button(r, content, Skin().button);
}

bool Gui::RepeatButton(const Rect& r, const GuiContent& content, const GuiStyle& style) {
    return PressControl(r, content, style, Press::Repeat, false);
}

bool Gui::Toggle(const Rect& r, bool value, const GuiContent& content, const GuiStyle& style) {
    // The style is drawn with the value passed in; the flipped value shows once the caller passes
    // it back.
    return PressControl(r, content, style, Press::Click, value) ? !value : value;
}

namespace {

// The characters a field shows: its text with the composition spliced in at the caret, underlined.
std::vector<StyledChar> FieldChars(const TextEditor& editor, const StyledChar& base, int& compositionStart) {
    // Decoded to code points so that indices here count characters, as the caret does, and not
    // bytes.
    std::u32string text = Utf8::Decode(editor.Text());
    std::vector<StyledChar> out;
    compositionStart = editor.Caret();
    // Runs one step past the last character so that a caret at the end still gets its composition.
    // With text "abc", caret 1 and composition "xy" the result is "axybc" and compositionStart is
    // 1.
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        if (i == editor.Caret())
            for (char32_t c : editor.Composition()) {
                StyledChar s = base;
                s.code = c;
                s.underline = true;
                out.push_back(s);
            }
        if (i < static_cast<int>(text.size())) {
            StyledChar s = base;
            s.code = text[static_cast<std::size_t>(i)];
            out.push_back(s);
        }
    }
    return out;
}

// The x of the gap before a glyph; an index at or past the end gives the right edge of the last
// glyph, and empty text gives 0.
float PenAt(const LaidText& laid, int index) {
    if (laid.glyphs.empty() || index <= 0) return 0;
    if (index >= static_cast<int>(laid.glyphs.size())) return laid.glyphs.back().x + laid.glyphs.back().advance;
    return laid.glyphs[static_cast<std::size_t>(index)].x;
}

int IndexAt(const LaidText& laid, float x) {
    int index = 0;
    for (const LaidText::Glyph& g : laid.glyphs) {
        // Picks the nearer gap by the glyph's middle: for a glyph at 10 with advance 8, x 13 lands
        // before it and x 14 after it.
        if (x < g.x + g.advance * 0.5f) return index;
        ++index;
    }
    return index;
}

}  // namespace

std::string Gui::TextField(const Rect& r, const std::string& text, int maxLength, const GuiStyle& style) {
    GuiContext& g = GuiContext::Get();
    const int id = GetControlId();
    GuiEvent& e = CurrentEvent();
    TextEditor& editor = g.editor;
    const Rect inner = style.padding.Remove(r);

    // Loads the shared editor for this field. Does nothing if the field already owns it, so the
    // caret and selection survive from call to call.
    auto begin = [&] {
        if (g.editorId == id) return;
        g.editorId = id;
        editor.Reset(text, maxLength);
        g.editorReturned = text;
    };
    if (g.keyboardControl == id) {
        begin();
        // The caller changed the text (cleared a search, say): editing goes on from what it shows now.
        if (text != g.editorReturned) {
            editor.Reset(text, maxLength);
            // Recorded at once, so the same outside change is not taken for a new one.
            g.editorReturned = text;
        }
    }
    bool focused = g.keyboardControl == id;

    StyledChar base;
    base.size = style.EffectiveFontSize();
    base.bold = style.fontStyle == FontStyle::Bold;
    auto caretFromPointer = [&] {
        std::vector<StyledChar> chars = RichText::Parse(editor.Text(), base, false);
        LaidText laid = TextLayout::Lay(chars, g.fonts, g.UnitScale(), 0, base.size);
        return IndexAt(laid, MousePosition().x - inner.x);
    };

    switch (e.type) {
    case GuiEventType::PointerDown:
        if (enabled && PointerOver(r)) {
            g.keyboardControl = id;
            // Must come before MoveTo, as the editor may still hold another field's text.
            begin();
            focused = true;
            editor.MoveTo(caretFromPointer(), e.shift);
            g.activeControl = id;
            e.Use();
        } else if (focused) {
            // A press elsewhere drops the focus but leaves the event unused for whatever lies
            // under the pointer. Clearing editorId makes the next focus load the text afresh.
            g.keyboardControl = 0;
            g.editorId = 0;
            focused = false;
        }
        break;
    case GuiEventType::PointerDrag:
        if (g.activeControl == id) {
            // Passes true where a press passes the shift state, so a drag extends the selection.
            editor.MoveTo(caretFromPointer(), true);
            e.Use();
        }
        break;
    case GuiEventType::PointerUp:
        if (g.activeControl == id) {
            g.activeControl = 0;
            e.Use();
        }
        break;
    case GuiEventType::KeyDown:
        // Keys the editor does not act on stay unused for later controls.
        if (focused && enabled && editor.Key(e.key, e.shift, e.control, readClipboard, writeClipboard)) e.Use();
        break;
    case GuiEventType::Text:
        if (focused && enabled) {
            editor.Insert(e.text);
            e.Use();
        }
        break;
    case GuiEventType::Composition:
        if (focused && enabled) {
            editor.SetComposition(e.text, e.cursor);
            e.Use();
        }
        break;
    default: break;
    }

    if (CurrentPass() == GuiPass::Paint) {
        if (enabled && PointerOver(r)) MarkHot(id, r);
        const GuiStyleState& state = focused ? style.focused : style.normal;
        // A focused style without a background of its own falls back to the normal one.
        const Texture* background = state.background ? state.background.get() : style.normal.background.get();
        if (background != nullptr) DrawNineSlice(r, background, style.border, GuiPainter::Dim(color * backgroundColor));
        base.color = state.textColor;
        Color tint = GuiPainter::Dim(color * contentColor);
        if (!focused) {
            GuiPainter::Chars(inner, RichText::Parse(text, base, false), style, tint);
        } else {
            int compositionStart = 0;
            std::vector<StyledChar> chars = FieldChars(editor, base, compositionStart);
            LaidText measured = TextLayout::Lay(chars, g.fonts, g.UnitScale(), 0, base.size);
            // During composition the caret stands inside the composed text, not at its start.
            int caretIndex = compositionStart + editor.CompositionCursor();
            float caretX = PenAt(measured, caretIndex);
            // The text slides left so that the caret stays inside the field.
            float scroll = std::max(0.0f, caretX - inner.width + 1);
            Vec2 origin(0);
            LaidText laid = GuiPainter::Chars(inner, chars, style, tint, &origin, scroll);
            // Empty text has no lines, so the font size gives the caret its height.
            const float lineHeight = laid.lines.empty() ? base.size : laid.lines.front().height;
            g.PushClip(inner, Vec2(0));
            // Hidden during composition, because the spliced characters shift the indices the
            // selection refers to.
            if (editor.HasSelection() && editor.Composition().empty()) {
                float x0 = PenAt(laid, editor.SelectionStart());
                float x1 = PenAt(laid, editor.SelectionEnd());
                GuiPainter::Quad(Rect(origin.x + x0, origin.y, x1 - x0, lineHeight), nullptr, Rect(0, 0, 1, 1),
                                 Skin().selectionColor * tint);
            }
            // The width is 2 units at scale 1 and 1 unit at scale 2; scales below 1 count as 1.
            Rect caret(origin.x + caretX, origin.y, 1.0f / std::max(g.UnitScale(), 1.0f) * 2.0f, lineHeight);
            GuiPainter::Quad(caret, nullptr, Rect(0, 0, 1, 1), Skin().caretColor * tint);
            EndGroup();
            // Asked for again in each paint pass by the focused field.
            g.wantsTextNext = true;
            g.caretPixelsNext = g.PixelBounds(caret);
        }
    }
    if (!focused) return text;
    // What the caller is expected to pass next time; any other text counts as an outside change.
    g.editorReturned = editor.Text();
    return g.editorReturned;
}

std::string Gui::TextField(const Rect& r, const std::string& text, int maxLength) {
    return TextField(r, text, maxLength, Skin().textField);
}

// Returns the scroll after this event, clamped; the caller keeps it and passes it in next time.
// Only the vertical direction has a bar, while the wheel moves both.
Vec2 Gui::BeginScrollView(const Rect& position, Vec2 scroll, const Rect& content) {
    GuiContext& g = GuiContext::Get();
    GuiEvent& e = CurrentEvent();
    const GuiSkin& skin = Skin();
    const bool needsBar = content.height > position.height;
    const float viewWidth = position.width - (needsBar ? skin.scrollBarWidth : 0);
    const float maxScroll = std::max(0.0f, content.height - position.height);
    const float maxScrollX = std::max(0.0f, content.width - viewWidth);
    // Taken even without a bar, so the call uses the same number of ids either way.
    const int barId = GetControlId();

    const Rect bar(position.XMax() - skin.scrollBarWidth, position.y, skin.scrollBarWidth, position.height);
    // The thumb shows the visible share: a view of 100 over content of 400 gives 25, but never
    // less than two bar widths.
    const float thumbHeight =
        needsBar ? std::max(skin.scrollBarWidth * 2, position.height * position.height / content.height) : 0;
    const float track = position.height - thumbHeight;
    if (e.type == GuiEventType::Wheel && enabled && PointerOver(position)) {
        scroll.y += e.delta.y * skin.wheelStep;
        scroll.x += e.delta.x * skin.wheelStep;
        e.Use();
    } else if (e.type == GuiEventType::PointerDown && enabled && needsBar && PointerOver(bar)) {
        g.activeControl = barId;
        e.Use();
    } else if (e.type == GuiEventType::PointerDrag && g.activeControl == barId) {
        // Scales thumb travel to content travel: a track of 75 and a maximum scroll of 300 move
        // the content 4 units per unit dragged. A thumb that fills the track cannot be dragged.
        if (track > 0) scroll.y += e.delta.y * maxScroll / track;
        e.Use();
    } else if (e.type == GuiEventType::PointerUp && g.activeControl == barId) {
        g.activeControl = 0;
        e.Use();
    }
    // Applied on every call, so content that has shrunk pulls an old scroll back into range.
    scroll.y = std::clamp(scroll.y, 0.0f, maxScroll);
    scroll.x = std::clamp(scroll.x, 0.0f, maxScrollX);

    // Drawn before the clip is pushed, since the bar lies outside the clipped view.
    if (needsBar && CurrentPass() == GuiPass::Paint) {
        DrawNineSlice(bar, skin.scrollBar.normal.background.get(), skin.scrollBar.border, GuiPainter::Dim(color));
        float thumbY = position.y + (maxScroll > 0 ? track * scroll.y / maxScroll : 0);
        DrawNineSlice(Rect(bar.x, thumbY, bar.width, thumbHeight), skin.scrollThumb.normal.background.get(),
                      skin.scrollThumb.border, GuiPainter::Dim(color));
    }
    g.scrolls.push_back(GuiContext::ScrollFrame{position, content, scroll, barId});
    // The offset brings the content point at the scroll position to the view's top left corner.
    g.PushClip(Rect(position.x, position.y, viewWidth, position.height),
               Vec2(position.x - scroll.x - content.x, position.y - scroll.y - content.y));
    return scroll;
}

void Gui::EndScrollView() {
    GuiContext& g = GuiContext::Get();
    // A surplus call closes nothing, so a group opened by other code stays open.
    if (g.scrolls.empty()) return;
    g.scrolls.pop_back();
    EndGroup();
}
