#pragma once
// A text entry. A click (or selection) focuses it; while focused, the characters typed each
// frame are added at the end, a backspace removes the last character, and return ends the
// edit (single line). Every text, typed or set by code, is limited to characterLimit
// characters (not bytes: a limit never splits a UTF-8 character) and to what the content type
// allows; onValueChanged runs only when the text really changes, onEndEdit when focus ends.
// The text component shows the text (masked for passwords and PINs), the placeholder shows
// while it is empty.
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Text;

enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9,
};
enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

class InputField final : public Selectable, public IPointerClickHandler {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string_view text) { SetText(text, true); }
    void SetTextWithoutNotify(std::string_view text) { SetText(text, false); }
    // 0: no limit. Lowering it cuts the current text.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    // Re-checks the current text against the new type.
    void setContentType(ContentType type);
    LineType lineType() const { return lineType_; }
    void setLineType(LineType type) { lineType_ = type; }
    char32_t asteriskChar() const { return asteriskChar_; }
    void setAsteriskChar(char32_t c) { asteriskChar_ = c; }
    Handle<Text> textComponent() const { return textComponent_; }
    void setTextComponent(Text* text);
    Handle<Graphic> placeholder() const { return placeholder_; }
    void setPlaceholder(Graphic* graphic);
    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
    UIEvent<const std::string&>& onSubmit() { return onSubmit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Awake() override;
    void RemapReferences(const ReferenceMap& map) override;
    std::string typeName() const override { return "InputField"; }
    static void RegisterType();

  private:
    void SetText(std::string_view text, bool notify);
    // The character to store for `c` typed after `before`, or 0 to refuse it.
    char32_t Validate(const std::vector<char32_t>& before, char32_t c) const;
    void Type(std::string_view typed);
    void Commit(std::vector<char32_t> chars, bool notify);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    char32_t asteriskChar_ = U'*';
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
    UIEvent<const std::string&> onSubmit_;
    bool focused_ = false;
};

// The text-rendering package's input field; the same component here.
using TMP_InputField = InputField;

}  // namespace engine
