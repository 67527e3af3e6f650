// Text entry: limits, content types, typing through the input, and when it reports.
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

// Builds one input field, 300 by 60, in the middle of a canvas and checks what it stores, shows
// and reports. Text reaches it from code through setText, or from the fixture's input, which is
// handled when a frame runs and needs the field to have focus, so the typing tests tap it first.
// The label receives the text as displayed, while two listeners append each reported value to
// changes and ends. Those logs let a test check the number and order of reports as well as the
// final text.
class InputFieldTest : public uitest::UITest {
  protected:
    Canvas* canvas = MakeCanvas();
    Text* label = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    // Must stay below canvas and label. Members are initialised in declaration order, and
    // MakeField reads canvas and assigns label; a label declared later would be set back to null
    // by its own initialiser.
    InputField* field = MakeField();

    InputField* MakeField() {
        Image* box = MakeImage(canvas->gameObject(), "field", {}, {300, 60});
        auto* f = box->gameObject().AddComponent<InputField>();
        label =
            MakeRect(box->gameObject(), "Text", {}, {300, 60})->gameObject().AddComponent<Text>();
        f->setTextComponent(label);
        f->onValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
        f->onEndEdit().AddListener([this](const std::string& s) { ends.push_back(s); });
        return f;
    }
};

struct ContentCase {
    const char* name;
    ContentType type;
    const char* input;
    const char* stored;
};

class ContentTable : public InputFieldTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentTable, KeepsOnlyWhatTheContentTypeAllows) {
    field->setContentType(GetParam().type);
    field->setText(GetParam().input);
    EXPECT_EQ(field->text(), GetParam().stored);
}

// The number rows pin position as well as character: a minus survives only in front, so "-12a3-4"
// gives "-1234", and the first comma or point becomes the one decimal point. The name row drops
// leading spaces, narrows two spaces to one and raises the first letter of each word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentTable,
    ::testing::Values(
        ContentCase{"standard", ContentType::Standard, "Any text, 123!", "Any text, 123!"},
        ContentCase{"standard_single_line_drops_breaks", ContentType::Standard, "a\nb\tc", "abc"},
        ContentCase{"integer", ContentType::IntegerNumber, "-12a3-4", "-1234"},
        ContentCase{"decimal", ContentType::DecimalNumber, "-3.1.4,1x", "-3.141"},
        ContentCase{"decimal_comma", ContentType::DecimalNumber, "2,5", "2.5"},
        ContentCase{"alphanumeric", ContentType::Alphanumeric, "ab_C 9é", "abC9"},
        ContentCase{"pin", ContentType::Pin, "12-34 56", "123456"},
        ContentCase{"name", ContentType::Name, "  mary  o'neil-x", "Mary O'neilx"},
        ContentCase{"name_keeps_chinese", ContentType::Name, "李 小龙", "李 小龙"},
        ContentCase{"email", ContentType::EmailAddress, "Jo..hn@@ex ample.com",
                    "Jo.hn@example.com"},
        ContentCase{"email_no_leading_at", ContentType::EmailAddress, "@a", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, TheLimitCountsCharactersAndNeverSplitsOne) {
    field->setCharacterLimit(3);
    // Each of these characters takes three bytes in UTF-8, so the kept text is nine bytes long
    // under a limit of 3.
    field->setText("中文名字");
    EXPECT_EQ(field->text(), "中文名");
    // The literal is split before "cd" because a hex escape swallows every hex digit that follows
    // it, and c and d are hex digits.
    field->setText(
        "ab\xF0\x9F\x98\x80"
        "cd");  // an emoji is one character
    EXPECT_EQ(field->text(), "ab\xF0\x9F\x98\x80");
    field->setCharacterLimit(2);
    EXPECT_EQ(field->text(), "ab") << "lowering the limit cuts the text";
}

TEST_F(InputFieldTest, BrokenUtf8IsReplacedNotPassedOn) {
    // 0xC3 opens a two-byte sequence whose second byte is absent. The expected bytes are U+FFFD,
    // the replacement character, in UTF-8.
    field->setText("a\xC3");  // a sequence cut short
    EXPECT_EQ(field->text(), "a\xEF\xBF\xBD");
}

TEST_F(InputFieldTest, ReportsOnlyRealChanges) {
    field->setText("abc");
    field->setText("abc");
    // The silent setter leaves no entry in changes, yet it does replace the stored text, which is
    // why the next line has "xyz" to filter down to an empty string and report.
    field->SetTextWithoutNotify("xyz");
    field->setContentType(ContentType::IntegerNumber);  // "xyz" does not survive
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", ""}));
    EXPECT_EQ(label->text(), "");
}

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldAndReturnEndsTheEdit) {
    // Text typed without focus is dropped rather than queued: "lost" must not turn up once the tap
    // gives focus.
    input.TypeText("lost");  // not focused yet
    Frames(1);
    Tap(Screen({0, 0}));
    EXPECT_TRUE(field->isFocused());
    input.TypeText("hi5");
    Frames(1);
    input.KeyDown(KeyCode::Backspace);
    Frames(1);
    input.KeyUp(KeyCode::Backspace);
    input.TypeText("!");
    Frames(1);
    EXPECT_EQ(field->text(), "hi!");
    EXPECT_EQ(changes, (std::vector<std::string>{"hi5", "hi", "hi!"}));
    input.KeyDown(KeyCode::Return);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi!"}));
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    Tap(Screen({0, 0}));
    input.TypeText("x");
    Frames(1);
    // The field reaches 30 units above and below the centre, so a tap 500 below it lands outside.
    Tap(Screen({0, -500}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
}

TEST_F(InputFieldTest, PinsAreShownMaskedAndStoredPlain) {
    field->setContentType(ContentType::Pin);
    field->setText("1234");
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(label->text(), "****");
}

TEST_F(InputFieldTest, TheTextComponentCarriesTheColourGameCodeSets) {
    field->textComponent()->setColor(Color::red());
    EXPECT_EQ(label->color(), Color::red());
}

}  // namespace
