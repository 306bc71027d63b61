#pragma once

#include "engine/gui/gui_event.h"

#include <functional>
#include <string>
#include <string_view>

/// The editing state of one text field: its text, caret and selection in characters, a cap on the
/// characters typed, and the input method's composition, which is shown but not part of the text until
/// the input method commits it.
class TextEditor {
public:
    /// Starts editing a text with the caret at its end; 0 means no cap.
    void Reset(std::string_view text, int maxLength);
    std::string Text() const;
    int Length() const { return static_cast<int>(text.size()); }
    int Caret() const { return caret; }
    int Anchor() const { return anchor; }
    bool HasSelection() const { return caret != anchor; }
    int SelectionStart() const { return caret < anchor ? caret : anchor; }
    int SelectionEnd() const { return caret < anchor ? anchor : caret; }
    std::string SelectedText() const;

    /// Replaces the selection by the text, cut to what the cap leaves room for; newlines are dropped,
    /// since a field holds one line. Ends any composition.
    void Insert(std::string_view typed);
    void SetComposition(std::string_view composing, int cursor);
    const std::u32string& Composition() const { return composition; }
    int CompositionCursor() const { return compositionCursor; }

    void MoveTo(int index, bool select);
    void SelectAll();
    /// Acts on an editing key; false for a key it does not use.
    bool Key(GuiKey key, bool shift, bool control, const std::function<std::string()>& paste,
             const std::function<void(const std::string&)>& copy);

private:
    void DeleteSelection();

    std::u32string text;
    std::u32string composition;
    int compositionCursor = 0;
    int caret = 0;
    int anchor = 0;
    int maxLength = 0;
};
