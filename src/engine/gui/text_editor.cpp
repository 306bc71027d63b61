/*
 * Keeps the text as code points, so the caret, the anchor and the cap count characters, and
 * converts to and from UTF-8 only at its edges. The selection is the stretch between anchor and
 * caret, and none exists when the two are equal. Key turns movements into MoveTo, and edits into a
 * selection that DeleteSelection removes or Insert replaces. A composition is held apart from the
 * text, and while one is present Key changes nothing.
 */
#include "engine/gui/text_editor.h"

#include "engine/gui/utf8_text.h"

#include <algorithm>

void TextEditor::Reset(std::string_view value, int cap) {
    text = Utf8::Decode(value);
    // A negative cap becomes 0, which means no cap. The starting text is not cut to the cap;
    // Insert only refuses to add beyond it.
    maxLength = std::max(cap, 0);
    caret = anchor = static_cast<int>(text.size());
    composition.clear();
    compositionCursor = 0;
}

std::string TextEditor::Text() const {
    return Utf8::Encode(text);
}

std::string TextEditor::SelectedText() const {
    return Utf8::Encode(std::u32string_view(text).substr(static_cast<std::size_t>(SelectionStart()),
                                                         static_cast<std::size_t>(SelectionEnd() - SelectionStart())));
}

void TextEditor::DeleteSelection() {
    if (!HasSelection()) return;
    int start = SelectionStart();
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(SelectionEnd() - start));
    caret = anchor = start;
}

void TextEditor::Insert(std::string_view typed) {
    composition.clear();
    compositionCursor = 0;
    std::u32string add;
    for (char32_t c : Utf8::Decode(typed))
        if (c != U'\n' && c != U'\r') add.push_back(c);
    // The selection goes before the room is measured, so the characters it frees can be used. With
    // a cap of 5, "abcd" and "bc" selected, typing "xyz" leaves "ad", room for 3, and gives
    // "axyzd" with the caret at 4.
    DeleteSelection();
    if (maxLength > 0) {
        int room = std::max(0, maxLength - static_cast<int>(text.size()));
        if (static_cast<int>(add.size()) > room) add.resize(static_cast<std::size_t>(room));
    }
    text.insert(static_cast<std::size_t>(caret), add);
    caret = anchor = caret + static_cast<int>(add.size());
}

void TextEditor::SetComposition(std::string_view composing, int cursor) {
    // An empty composition ends composing without touching the selection.
    if (!composing.empty()) DeleteSelection();
    composition = Utf8::Decode(composing);
    compositionCursor = std::clamp(cursor, 0, static_cast<int>(composition.size()));
}

void TextEditor::MoveTo(int index, bool select) {
    caret = std::clamp(index, 0, static_cast<int>(text.size()));
    if (!select) anchor = caret;
}

void TextEditor::SelectAll() {
    anchor = 0;
    caret = static_cast<int>(text.size());
}

bool TextEditor::Key(GuiKey key, bool shift, bool control, const std::function<std::string()>& paste,
                     const std::function<void(const std::string&)>& copy) {
    // While the input method composes, its own window owns the editing keys.
    if (!composition.empty()) return key != GuiKey::Escape && key != GuiKey::Tab && key != GuiKey::Other;
    switch (key) {
    case GuiKey::Left:
        // Without shift, an arrow key first collapses a selection to its edge on that side instead
        // of stepping one character from the caret.
        if (HasSelection() && !shift)
            MoveTo(SelectionStart(), false);
        else
            MoveTo(caret - 1, shift);
        return true;
    case GuiKey::Right:
        if (HasSelection() && !shift)
            MoveTo(SelectionEnd(), false);
        else
            MoveTo(caret + 1, shift);
        return true;
    case GuiKey::Home:
    case GuiKey::Up: MoveTo(0, shift); return true;
    case GuiKey::End:
    case GuiKey::Down: MoveTo(static_cast<int>(text.size()), shift); return true;
    case GuiKey::Backspace:
        // With nothing selected, one character is selected and then deleted. At the start of the
        // text MoveTo clamps, the selection stays empty and nothing is removed.
        if (!HasSelection()) MoveTo(caret - 1, true);
        DeleteSelection();
        return true;
    case GuiKey::Delete:
        if (!HasSelection()) MoveTo(caret + 1, true);
        DeleteSelection();
        return true;
    case GuiKey::A:
        if (!control) return false;
        SelectAll();
        return true;
    case GuiKey::C:
    case GuiKey::X:
        if (!control) return false;
        if (HasSelection() && copy) copy(SelectedText());
        if (key == GuiKey::X) DeleteSelection();
        return true;
    case GuiKey::V:
        if (!control) return false;
        if (paste) Insert(paste());
        return true;
    default: return false;
    }
}
