// Editing the text of a focused InputField as people do: the caret and the selection moved by keys and
// by the pointer, typing and deleting at the caret, the clipboard, and what the field draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Clipboard.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/ReferenceImage.h"
#include "tests/engine/ui/EventSystemTestSupport.h"

using engine::GameObject;
using engine::InputField;
using engine::KeyCode;

namespace {

// Sets up one field that nearly fills a screen of 160 x 40, its label 4 inside it on every side,
// so the pointer test can aim by plain pixel positions. Keys and text go through the engine's
// input queue and take effect when a frame runs; calls on the field itself, such as SetSelection
// or Copy, act at once.
class InputEditingTest : public EventSystemFixture {
protected:
    InputEditingTest() {
        engine::Screen::SetResolution(160, 40);
        GameObject& canvas = AddCanvas("Canvas");
        field = &MakeField(canvas, "Name", 4);
        engine::Clipboard::SetText("");
    }
    // The resolution is static and outlives the world, so it is put back for the tests that
    // follow.
    ~InputEditingTest() override { engine::Screen::SetResolution(1280, 720); }

    // The label is a child of the field's box, but the field knows it only through textComponent.
    // The drag test reads its glyph positions from there, which the font size and left alignment
    // set here decide.
    InputField& MakeField(GameObject& canvas, const std::string& name, float y) {
        GameObject& go = Box(name, canvas, 4, y, 152, 32);
        GameObject& label = Box(name + " Text", go, 8, y + 4, 144, 24, false);
        auto& text = label.AddComponent<engine::Text>();
        text.SetFontSize(16);
        text.color = {0, 0, 0};
        text.alignment = engine::TextAnchor::MiddleLeft;
        auto& f = go.AddComponent<InputField>();
        f.textComponent = engine::Handle<engine::Text>(&text);
        return f;
    }
    engine::InputState& Input() { return engine::InputState::Of(world.engine()); }
    // A press and release of `key` with `modifier` held over them.
    void Press(KeyCode key, KeyCode modifier = KeyCode::None) {
        // QueueKeyPress puts a frame break between down and up, so the first frame sees the
        // modifier and the key go down together and the second sees both go up. Queued after the
        // key, the modifier would come too late.
        if (modifier != KeyCode::None) Input().QueueKey(modifier, true);
        Input().QueueKeyPress(key);
        if (modifier != KeyCode::None) Input().QueueKey(modifier, false);
        world.RunFrames(2);
    }
    // Editing characters go in as text as well: \b deletes before the caret and \x7f after it.
    void Type(const std::string& text) {
        Input().QueueText(text);
        world.RunFrame();
    }
    // Looked up by path on each call, and null as long as there is no such object. The path
    // depends on the names Canvas and Name given in the constructor.
    const engine::InputCaret* Caret() {
        GameObject* go = world.engine().Find("Canvas/Name/Name Input Caret");
        return go ? go->GetComponent<engine::InputCaret>() : nullptr;
    }

    // Belongs to its GameObject in the world; the fixture only points at it.
    InputField* field = nullptr;
};

TEST_F(InputEditingTest, KeysMoveTheCaretAndTypingGoesWhereItIs) {
    // The caret is the end that moves and the anchor the one that stays; without a selection they
    // are equal. Both count characters, not bytes: after two Chinese characters of three bytes
    // each the caret is at 2.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* text;
        int caret, anchor;
    };
    // The steps share one field and build on each other, so a step put in or taken out changes the
    // expectations after it. From "tabel" with the caret at 3, Backspace takes the b and leaves
    // the caret at 2, and typing b brings back both.
    const std::vector<Step> steps = {
        {"typed at the end", [&] { Type("tabel"); }, "tabel", 5, 5},
        {"two to the left", [&] { Press(KeyCode::LeftArrow); Press(KeyCode::LeftArrow); }, "tabel", 3, 3},
        {"a Backspace before the caret", [&] { Type("\b"); }, "tael", 2, 2},
        {"typed in the middle", [&] { Type("b"); }, "tabel", 3, 3},
        {"a Delete after the caret", [&] { Type("\x7f"); }, "tabl", 3, 3},
        {"Home", [&] { Press(KeyCode::Home); }, "tabl", 0, 0},
        {"shift and right select", [&] { Press(KeyCode::RightArrow, KeyCode::LeftShift); Press(KeyCode::RightArrow, KeyCode::LeftShift); }, "tabl", 2, 0},
        {"typing replaces the selection", [&] { Type("S"); }, "Sbl", 1, 1},
        {"End", [&] { Press(KeyCode::End); Type("e"); }, "Sble", 4, 4},
        {"select all and delete", [&] { Press(KeyCode::A, KeyCode::LeftControl); Type("\b"); }, "", 0, 0},
        {"Chinese", [&] { Type("牌桌"); Press(KeyCode::LeftArrow); Type("大"); }, "牌大桌", 2, 2},
    };
    field->ActivateInputField();
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(field->text(), s.text) << s.what;
        EXPECT_EQ(field->caretPosition(), s.caret) << s.what;
        EXPECT_EQ(field->selectionAnchorPosition(), s.anchor) << s.what;
    }
}

TEST_F(InputEditingTest, CopyCutAndPasteGoThroughTheClipboard) {
    field->ActivateInputField();
    Type("hello world");
    field->SetSelection(0, 5);
    Press(KeyCode::C, KeyCode::LeftControl);
    EXPECT_EQ(engine::Clipboard::GetText(), "hello");
    // End also drops the selection; with "hello" still selected the paste would replace it instead
    // of adding to the end.
    Press(KeyCode::End);
    Press(KeyCode::V, KeyCode::LeftControl);
    EXPECT_EQ(field->text(), "hello worldhello");
    // Characters 5 up to 11, the end not included: the space and "world". The right Control key
    // has to work as the left one does.
    field->SetSelection(5, 11);
    Press(KeyCode::X, KeyCode::RightControl);
    EXPECT_EQ(field->text(), "hellohello");
    EXPECT_EQ(engine::Clipboard::GetText(), " world");
    // A password is not copied; a single-line field pastes without the line breaks.
    field->contentType = InputField::ContentType::Password;
    // Copy() leaves the clipboard alone here, so it still holds what the cut put there.
    field->SelectAll();
    field->Copy();
    EXPECT_EQ(engine::Clipboard::GetText(), " world");
    field->contentType = InputField::ContentType::Standard;
    engine::Clipboard::SetText("a\nb");
    field->SetCaretPosition(0);
    field->Paste();
    EXPECT_EQ(field->text(), "abhellohello");
    // The platform's clipboard, when one is installed.
    std::string platform = "from the phone";
    // A backend is a pair of functions, one to read and one to write. Both hold platform by
    // reference, so the backend has to be taken out again before this test returns.
    engine::Clipboard::SetBackend({[&] { return platform; }, [&](const std::string& t) { platform = t; }});
    field->SetCaretPosition(0);
    field->Paste();
    // The paste put the platform's text at the start, so the first four characters are "from", and
    // the copy writes them back to the platform.
    field->SetSelection(0, 4);
    field->Copy();
    engine::Clipboard::SetBackend({});
    EXPECT_EQ(field->text(), "from the phoneabhellohello");
    EXPECT_EQ(platform, "from");
}

TEST_F(InputEditingTest, APressPlacesTheCaretAndADragSelects) {
    field->SetText("abcdef");
    world.RunFrame();
    pointer.Press(150, 20);  // right of the text: its end
    world.RunFrame();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 6);
    const engine::TextLayout layout = field->textComponent->Layout();
    // Glyph 2 is read next, so a layout of another length has to stop the test here.
    ASSERT_EQ(layout.glyphs.size(), 6u);
    // Between "b" and "c": the left edge of "c" in screen pixels (the label starts at x 8).
    const float betweenBC = 8 + layout.glyphs[2].position.x - static_cast<const engine::RectTransform&>(field->textComponent->transform()).rect().x;
    // The first press has to end, or the second would not be a press of its own.
    pointer.Release();
    world.RunFrame();
    pointer.Press(betweenBC, 20);
    world.RunFrame();
    EXPECT_EQ(field->caretPosition(), 2);
    // Moving with the button down takes the caret to the end, 6, while the anchor stays at 2 where
    // the press was.
    pointer.Move(150, 20);
    world.RunFrame();
    pointer.Release();
    world.RunFrame();
    EXPECT_EQ(field->selectedText(), "cdef");
    EXPECT_EQ(field->caretPosition(), 6);
    EXPECT_EQ(field->selectionAnchorPosition(), 2);
}

TEST_F(InputEditingTest, TheCaretBlinksAndTheSelectionIsDrawn) {
    field->ActivateInputField();
    Type("Table 8");
    // The lines below use Caret() without asking again, so a missing caret object stops the test.
    ASSERT_NE(Caret(), nullptr);
    EXPECT_GT(Caret()->caret().height, 0) << "shown at once after typing";
    // One blink takes 1 / 0.85 = 1.18 seconds, and the caret shows for the first 0.59 of them. 0.7
    // lies in the hidden half; a wait beyond 1.18 would find the caret shown again.
    world.RunFor(0.7);  // past half a blink (0.85 a second)
    EXPECT_EQ(Caret()->caret().height, 0) << "hidden half the time";
    Press(KeyCode::LeftArrow, KeyCode::LeftShift);
    EXPECT_GT(Caret()->caret().height, 0) << "a move shows it again";
    // One rectangle, as the selected 8 stands on a single line.
    EXPECT_EQ(Caret()->selection().size(), 1u);
    // The ends may be given in descending order; these take in "Table" and the space after it.
    field->SetSelection(6, 0);
    world.RunFrame();
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    EXPECT_TRUE(reference::Matches("input-field-selection", screen));
    // Works without another frame: the caret and the selection are gone when the call returns.
    field->DeactivateInputField();
    EXPECT_TRUE(Caret()->selection().empty());
    EXPECT_EQ(Caret()->caret().height, 0);
}

TEST_F(InputEditingTest, TypeTypesAsTheKeyboardDoes) {
    field->characterLimit();
    field->SetCharacterLimit(4);
    // The field's own Type() needs neither the input queue nor a frame: it takes the focus itself
    // and handles the characters in order. With a limit of 4 the e and f are dropped.
    field->Type("abcdef");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "abcd");
    field->Type("\b\b\nx");  // the Return ends the edit; what follows it is not typed
    EXPECT_EQ(field->text(), "ab");
    EXPECT_FALSE(field->isFocused());
    // Read-only holds for this way of typing too, not just for the queued text.
    field->readOnly = true;
    field->Type("z");
    EXPECT_EQ(field->text(), "ab");
}

}  // namespace
