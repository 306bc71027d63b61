/*
 * Checks text entry at two levels: a text field run through GUI frames, and the TextEditor on its
 * own. Frame feeds events and puts the text the field returns back into the member text, so edits
 * build up from one call to the next. The field takes typed text just while it has the keyboard,
 * so tests call Focus to click it before they expect an edit.
 */
#include "engine/gui/gui_batch.h"
#include "engine/gui/text_editor.h"
#include "engine/gui/utf8_text.h"
#include "gui_test_fonts.h"

#include <string>
#include <vector>

namespace {

const Rect Field(100, 100, 300, 32);

class TextFieldTest : public GuiTest {
protected:
    std::string text;
    // 0 sets no cap.
    int maxLength = 0;

    void Frame(const std::vector<GuiEvent>& events = {}) {
        for (const GuiEvent& e : events) Gui::Feed(e);
        // The field runs once per pass, and each pass must get the text that the one before
        // returned, or an edit from an input pass would be lost.
        Gui::RunFrame([&] { text = Gui::TextField(Field, text, maxLength); });
    }
    void Focus() { Frame({GuiEvent::PointerDown(Field.Center()), GuiEvent::PointerUp(Field.Center())}); }
    // Returns the first recorded text, which is the field's, as nothing else is drawn in these
    // frames. Empty if nothing was recorded.
    std::string Shown() const {
        for (const GuiTextRecord& r : Gui::Texts()) return r.text;
        return {};
    }
};

}  // namespace

TEST_F(TextFieldTest, EditsWithTheKeysOnceClicked) {
    Frame({GuiEvent::Typed("x")});
    EXPECT_EQ(text, "") << "typing goes nowhere before the field has the keyboard";
    Focus();
    // Left puts the caret between b and c, so Backspace removes b.
    Frame({GuiEvent::Typed("abc"), GuiEvent::KeyDown(GuiKey::Left), GuiEvent::KeyDown(GuiKey::Backspace)});
    EXPECT_EQ(text, "ac");
    Frame({GuiEvent::KeyDown(GuiKey::Home), GuiEvent::KeyDown(GuiKey::Delete), GuiEvent::Typed("中")});
    EXPECT_EQ(text, "中c");
    Frame({GuiEvent::KeyDown(GuiKey::A, false, true), GuiEvent::Typed("新")});
    EXPECT_EQ(text, "新");
    Frame({GuiEvent::KeyDown(GuiKey::Home), GuiEvent::KeyDown(GuiKey::End, true), GuiEvent::Typed("旧的")});
    EXPECT_EQ(text, "旧的");
    EXPECT_EQ(Shown(), "旧的");
    Frame({GuiEvent::PointerDown(Vec2(10, 10)), GuiEvent::Typed("z")});
    EXPECT_EQ(text, "旧的") << "a press elsewhere takes the keyboard away";
    EXPECT_FALSE(Gui::WantsTextInput());
}

TEST_F(TextFieldTest, CapsTypedTextInCharacters) {
    maxLength = 4;
    Focus();
    Frame({GuiEvent::Typed("一二三四五六")});
    EXPECT_EQ(text, "一二三四");
    // Backspace leaves three characters, so just the first of the two typed fits.
    Frame({GuiEvent::KeyDown(GuiKey::Backspace), GuiEvent::Typed("ab")});
    EXPECT_EQ(text, "一二三a");
    EXPECT_EQ(Utf8::Length(text), 4);
}

TEST_F(TextFieldTest, ShowsTheCompositionAtTheCaretUntilItIsCommitted) {
    Focus();
    // Puts the caret between the two characters, so the composition must appear in the middle.
    Frame({GuiEvent::Typed("前后"), GuiEvent::KeyDown(GuiKey::Left)});
    Rect before = Gui::TextInputRect();
    EXPECT_TRUE(Gui::WantsTextInput());
    EXPECT_GT(before.height, 0);
    Frame({GuiEvent::Composition("zhong", 5)});
    EXPECT_EQ(text, "前后") << "a composition is not text yet";
    EXPECT_EQ(Shown(), "前zhong后");
    EXPECT_GT(Gui::TextInputRect().x, before.x) << "the candidate box follows the caret";
    std::size_t underlines = 0;
    for (const GuiDrawCommand& c : Gui::Batch().commands)
        if (c.texture == nullptr) underlines += c.quadCount;
    EXPECT_GE(underlines, 5u + 1u) << "one underline a composed character, and the caret";
    Frame({GuiEvent::KeyDown(GuiKey::Backspace), GuiEvent::Typed("中")});
    EXPECT_EQ(text, "前中后") << "while composing, the input method owns the editing keys";
    EXPECT_EQ(Shown(), "前中后");
}

TEST(TextEditor, SelectionAndClipboard) {
    TextEditor editor;
    editor.Reset("你好世界", 0);
    std::string clipboard;
    auto copy = [&](const std::string& s) { clipboard = s; };
    auto paste = [&] { return std::string("朋友"); };
    // Reset leaves the caret at the end, so two steps left with shift select the last two
    // characters.
    editor.Key(GuiKey::Left, true, false, paste, copy);
    editor.Key(GuiKey::Left, true, false, paste, copy);
    EXPECT_EQ(editor.SelectedText(), "世界");
    editor.Key(GuiKey::X, false, true, paste, copy);
    EXPECT_EQ(clipboard, "世界");
    EXPECT_EQ(editor.Text(), "你好");
    editor.Key(GuiKey::V, false, true, paste, copy);
    EXPECT_EQ(editor.Text(), "你好朋友");
    editor.MoveTo(0, false);
    // At the start there is nothing to remove, but the key still counts as handled.
    EXPECT_TRUE(editor.Key(GuiKey::Backspace, false, false, paste, copy));
    EXPECT_EQ(editor.Text(), "你好朋友");
    editor.Insert("一\n二");
    EXPECT_EQ(editor.Text(), "一二你好朋友") << "a field holds one line";
}
