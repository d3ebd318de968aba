/*
 * Checks what an InputField makes of focus, typed text and keys: which characters it keeps, what
 * its label and placeholder show and when it raises its events. The fixture builds one field in a
 * small world and records the text of each event. Tests mostly give focus by calling the field's
 * handlers directly, queue text and keys as input and run frames to have them taken, then compare
 * the text, the label and the recorded events. Text set from code needs no frame. The last test
 * reads a field from scene text and has bad values refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/core/RejectedFields.h"
#include "engine/input/Input.h"

using engine::InputField;
using engine::KeyCode;
using engine::PointerEventData;
using engine::testing::World;
using ContentType = InputField::ContentType;
using LineType = InputField::LineType;

namespace {

// The pointers belong to objects of the world and are set once in the constructor. Each test gets
// a new fixture, and with it a fresh field and empty lists.
class InputFieldTest : public EngineLogErrors {
protected:
    // Before the world: ending the engine ends a focused field's edit, which the listeners record.
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    World world;
    InputField* field = nullptr;
    engine::Text* label = nullptr;
    engine::Text* hint = nullptr;

    InputFieldTest() {
        auto& go = world.engine().CreateGameObject("Field", nullptr, true);
        label = &world.engine().CreateGameObject("Text", &go.transform(), true).AddComponent<engine::Text>();
        hint = &world.engine().CreateGameObject("Placeholder", &go.transform(), true).AddComponent<engine::Text>();
        field = &go.AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = hint;
        // The listeners keep each event's text, so the lists show how many events came and in what
        // order, not just the last state.
        field->onValueChanged->AddListener([this](std::string t) { changes.push_back(std::move(t)); });
        field->onEndEdit->AddListener([this](std::string t) { ends.push_back(std::move(t)); });
        world.RunFrame();
    }
    // Calls the handler itself, without an event system, so no position or hit test plays a part.
    void Click() {
        PointerEventData e;
        field->OnPointerClick(e);
    }
    // Text queued together arrives in one frame and, where it changes the field, raises a single
    // change event.
    void Type(const std::string& text) {
        engine::InputState::Of(world.engine()).QueueText(text);
        world.RunFrame();
    }
    // The key goes down in one frame and up in the next, so both have to run before another key is
    // queued.
    void Press(KeyCode key) {
        engine::InputState::Of(world.engine()).QueueKeyPress(key);
        world.RunFrames(2);
    }
};

TEST_F(InputFieldTest, ClickFocusesAndTypedTextIsAppended) {
    // Typing without focus is lost, not saved up: it does not turn up once the field is clicked.
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "an unfocused field takes no typing";
    Click();
    EXPECT_TRUE(field->isFocused());
    Type("ab");
    Type("c");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(label->text, "abc");
    // Each event carries the whole text as it stands, not what was added, and "ab" typed in one
    // frame gives no event for the a alone.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc"}));
}

// The field switches the placeholder's whole object on and off, and SetText does so at once,
// without a frame.
TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(hint->gameObject().activeSelf());
    field->SetText("x");
    EXPECT_FALSE(hint->gameObject().activeSelf());
    field->SetText("");
    EXPECT_TRUE(hint->gameObject().activeSelf());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(3);
    Click();
    Type("\xE4\xBD\xA0\xE5\xA5\xBD");  // two Chinese characters, six bytes
    // Two of the three places are taken, so the a gets in and the rest of the batch is dropped.
    Type("abc");
    // The literal is in two parts because a hex escape takes in every hex digit after it; written
    // as one, the a would become part of the escape.
    EXPECT_EQ(field->text(), "\xE4\xBD\xA0\xE5\xA5\xBD" "a");
    field->SetText("wxyz");
    EXPECT_EQ(field->text(), "wxy") << "text set from code is held to the limit too";
}

TEST_F(InputFieldTest, BackspaceRemovesTheLastCharacterInTypingOrder) {
    Click();
    // Text and key fall in the same frame and are taken in the order queued, so Backspace finds
    // the accented letter at the end and removes both its bytes. The frame raises one event, for
    // the "ab" that is left.
    engine::InputState::Of(world.engine()).QueueText("ab\xC3\xA9");
    engine::InputState::Of(world.engine()).QueueKeyPress(KeyCode::Backspace);
    world.RunFrames(2);
    EXPECT_EQ(field->text(), "ab");
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a", ""})) << "no event for a backspace on nothing";
}

// The line type is not set here, so the field is a single-line one from the start.
TEST_F(InputFieldTest, ReturnEndsTheEditOfASingleLineField) {
    Click();
    Type("hi");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
    Type("more");
    EXPECT_EQ(field->text(), "hi") << "typing after the end goes nowhere";
}

TEST_F(InputFieldTest, MultiLineFieldsTakeNewlinesOrSubmit) {
    field->lineType = LineType::MultiLineNewline;
    Click();
    Type("a");
    Press(KeyCode::Return);
    Type("b");
    EXPECT_EQ(field->text(), "a\nb");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ends.empty());

    // The line type counts when the key comes, not when the edit begins: changed while the field
    // has the focus, it makes the next Return end the edit instead of adding a line break.
    field->lineType = LineType::MultiLineSubmit;
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"a\nb"}));
}

// Being selected focuses the field as a click does, and losing the selection ends the edit within
// the call, with no frame needed.
TEST_F(InputFieldTest, DeselectEndsTheEdit) {
    engine::BaseEventData e;
    field->OnSelect(e);
    EXPECT_TRUE(field->isFocused());
    Type("x");
    field->OnDeselect(e);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    field->OnDeselect(e);
    EXPECT_EQ(ends.size(), 1u) << "only a focused field ends an edit";
}

// The label shows a star for each character kept, not for each byte: two digits, a three-byte
// character and another digit give four stars for a password. A pin drops the character that is no
// digit, which leaves three. text() still returns the real text.
TEST_F(InputFieldTest, PasswordAndPinShowStars) {
    for (ContentType type : {ContentType::Password, ContentType::Pin}) {
        field->contentType = type;
        field->SetText("");
        Click();
        Type("12\xE4\xBD\xA0" "3");
        EXPECT_EQ(label->text, std::string(type == ContentType::Password ? 4 : 3, '*'));
        EXPECT_EQ(field->text(), type == ContentType::Password ? "12\xE4\xBD\xA0" "3" : "123");
    }
}

TEST_F(InputFieldTest, ReadOnlyTakesFocusButNoTyping) {
    field->SetText("fixed");
    field->readOnly = true;
    Click();
    EXPECT_TRUE(field->isFocused());
    Type("x");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "fixed");
}

TEST_F(InputFieldTest, NotInteractableTakesNoFocus) {
    field->interactable = false;
    Click();
    EXPECT_FALSE(field->isFocused());
    // Interactable again, so the refusal below can come only from the inactive object.
    field->interactable = true;
    field->gameObject().SetActive(false);
    Click();
    EXPECT_FALSE(field->isFocused());
}

// What each content type makes of the same typing, one character at a time.
TEST_F(InputFieldTest, EachContentTypeValidatesWhatIsTyped) {
    // A minus counts only at the start of a number, and a decimal takes one point. Alphanumeric
    // drops the accented letter. A name gets a capital at the start of each word and small letters
    // after it, loses leading and doubled spaces and keeps one apostrophe, so both later ones go.
    // An email address keeps one @ and no two points in a row.
    const struct {
        ContentType type;
        const char* typed;
        const char* expected;
    } cases[] = {
        {ContentType::Standard, "a1 -.@!", "a1 -.@!"},
        {ContentType::IntegerNumber, "-12-3.4a", "-1234"},
        {ContentType::IntegerNumber, "5-", "5"},
        {ContentType::DecimalNumber, "-1.2.3-x", "-1.23"},
        {ContentType::DecimalNumber, ".5", ".5"},
        {ContentType::Alphanumeric, "aB3 _-\xC3\xA9!", "aB3"},
        {ContentType::Name, "  jOHN  o'neil''x1", "John O'neilx"},
        {ContentType::Name, "\xE7\x8E\x8B wei", "\xE7\x8E\x8B Wei"},
        {ContentType::EmailAddress, "a.b..c@d@e f.g+h", "a.b.c@def.g+h"},
        {ContentType::Pin, "12ab-34", "1234"},
        {ContentType::Password, "p@ss word", "p@ss word"},
    };
    for (const auto& c : cases) {
        field->contentType = c.type;
        field->SetTextWithoutNotify("");
        Click();
        for (const char* p = c.typed; *p;) {
            // One character a frame, as a person types.
            std::size_t length = 1;
            // char may be signed; a byte of 0x80 or more would then be negative and fail each
            // comparison below.
            const unsigned char lead = static_cast<unsigned char>(*p);
            // The first byte of a UTF-8 character tells its length: 0xE7, as in the Chinese name,
            // lies from 0xE0 up to 0xEF and so means three bytes. This relies on the table holding
            // whole characters; one cut short would take p past the end of the string.
            if (lead >= 0xF0) length = 4; else if (lead >= 0xE0) length = 3; else if (lead >= 0xC0) length = 2;
            Type(std::string(p, length));
            p += length;
        }
        EXPECT_EQ(field->text(), c.expected) << "typed '" << c.typed << "' in content type " << static_cast<int>(c.type);
        field->contentType = c.type;
        // Set in one go, the same characters have to come out as they do typed one by one, so
        // rules that look at the text before a character, such as the single point, must hold
        // within a batch too.
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.expected) << "set '" << c.typed << "' in content type " << static_cast<int>(c.type);
    }
}

// The field names its label by path although the label is its own child and comes later in the
// text, so the reference has to be resolved after the children are made.
TEST(InputFieldScene, FieldsAreReadAndBadValuesNamed) {
    World world;
    engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Field", "rect": true,
      "components": [{"type": "InputField", "fields": {"text": "42", "characterLimit": 6, "contentType": "Pin",
        "lineType": "MultiLineSubmit", "readOnly": true, "interactable": false,
        "textComponent": {"ref": "Field/Label"}}}],
      "children": [{"name": "Label", "rect": true, "components": [{"type": "Text"}]}]}]})",
                                           "field.json");
    world.RunFrame();
    auto* field = world.engine().Find("Field")->GetComponent<InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "42");
    EXPECT_EQ(field->characterLimit(), 6);
    EXPECT_EQ(field->contentType, ContentType::Pin);
    EXPECT_EQ(field->lineType, LineType::MultiLineSubmit);
    EXPECT_TRUE(field->readOnly);
    EXPECT_FALSE(field->interactable);
    // Text read from a file reaches the label masked as well, a star for each of the two digits.
    EXPECT_EQ(world.engine().Find("/Field/Label")->GetComponent<engine::Text>()->text, "**");

    // A file is held to more than code is: SetText would cut "12a" to "12" and "abc" to the limit,
    // but here a text that breaks the content type or the limit is refused.
    const engine::testing::RejectedFields bad[] = {{R"({"contentType": "Phone"})", "contentType"},
               {R"({"characterLimit": -1})", "characterLimit"},
               {R"({"contentType": "IntegerNumber", "text": "12a"})", "not a valid text"},
               {R"({"characterLimit": 2, "text": "abc"})", "not a valid text"},
               {R"({"textComponent": {"ref": "Control"}})", "Text"}};
    engine::testing::ExpectFieldsRejected("InputField", bad);
}

}  // namespace
