/*
 * Keeps an editable string that obeys the content type, line type and character limit. Assigned
 * text goes through SetText and keystrokes through Type; both filter each character with Validate
 * and store the result with Commit, which refreshes the label before telling listeners. Focus
 * decides whether LateUpdate reads the keyboard at all: selecting or clicking turns it on, while
 * deselecting, disabling or submitting turns it off and reports the end of editing.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/InputService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFieldCodecs.h"
#include "platform/ui/UIService.h"
#include "platform/ui/Utf8.h"

namespace engine {

namespace {
bool Digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool AsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
// Letters beyond ASCII (accented Latin, Cyrillic, Chinese ...) are accepted in names as they
// are; punctuation and symbols of those ranges are rare in names and are let through too.
bool Letter(char32_t c) {
    return AsciiLetter(c) || c >= 0xC0;
}
// Changes ASCII letters only; others, such as é, stay as typed.
char32_t Upper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}
char32_t Lower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}
bool Contains(const std::vector<char32_t>& s, char32_t c) {
    return std::find(s.begin(), s.end(), c) != s.end();
}
constexpr std::u32string_view kEmailSymbols = U"!#$%&'*+-/=?^_`{|}~";
}  // namespace

// ---- text rules ----

char32_t InputField::Validate(const std::vector<char32_t>& before, char32_t c) const {
    // Returns the character to store, which may differ from c, or 0 to refuse it. The rules look
    // only at the characters accepted so far, so text has to be checked from its start, in order.
    if (c == U'\n' || c == U'\r' || c == U'\t') {
        return lineType_ == LineType::MultiLineNewline && c == U'\n' ? c : 0;
    }
    if (c < 0x20 || c == 0x7F) {
        return 0;  // other control characters never belong in a field
    }
    const char32_t last = before.empty() ? 0 : before.back();
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
        case ContentType::Custom:
            return c;
        case ContentType::IntegerNumber:
            // A minus sign counts only as the first character.
            return Digit(c) || (c == U'-' && before.empty()) ? c : 0;
        case ContentType::DecimalNumber:
            if (Digit(c) || (c == U'-' && before.empty())) {
                return c;
            }
            // A comma is stored as a point, so "1,5" becomes "1.5"; once a point is present,
            // further separators are refused.
            return (c == U'.' || c == U',') && !Contains(before, U'.') ? U'.' : 0;
        case ContentType::Alphanumeric:
            return Digit(c) || AsciiLetter(c) ? c : 0;
        case ContentType::Pin:
            return Digit(c) ? c : 0;
        case ContentType::Name:
            if (Letter(c)) {
                // Each word starts with a capital and goes on in small letters.
                const bool wordStart = before.empty() || last == U' ';
                // After an apostrophe the typed case is kept: "o'BRIEN smith" becomes "O'Brien
                // Smith", while "o'brien" becomes "O'brien".
                return wordStart ? Upper(c) : (last == U'\'' ? c : Lower(c));
            }
            if (c == U' ' || c == U'\'') {
                // Refuses a leading space or apostrophe and two separators in a row.
                return !before.empty() && last != U' ' && last != U'\'' ? c : 0;
            }
            return 0;
        case ContentType::EmailAddress:
            if (Digit(c) || AsciiLetter(c) || kEmailSymbols.find(c) != std::u32string_view::npos) {
                return c;
            }
            if (c == U'@') {
                // One @ at most, and never first; the point below may not come first, nor follow
                // another point or the @.
                return !before.empty() && !Contains(before, U'@') ? c : 0;
            }
            if (c == U'.') {
                return !before.empty() && last != U'.' && last != U'@' ? c : 0;
            }
            return 0;
    }
    return 0;
}

void InputField::SetText(std::string_view text, bool notify) {
    std::vector<char32_t> accepted;
    for (char32_t c : utf8::Decode(text)) {
        // The limit counts stored characters, not offered ones: with limit 3, "1a23" in an integer
        // field gives "123". A limit of 0 means none.
        if (characterLimit_ > 0 && accepted.size() >= static_cast<std::size_t>(characterLimit_)) {
            break;
        }
        if (const char32_t stored = Validate(accepted, c)) {
            accepted.push_back(stored);
        }
    }
    Commit(std::move(accepted), notify);
}

void InputField::Commit(std::vector<char32_t> chars, bool notify) {
    std::string next = utf8::Encode(chars);
    // Unchanged text raises no event, but the label is still refreshed because its mask may have
    // changed with the content type.
    if (next == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(next);
    UpdateLabel();
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::setCharacterLimit(int limit) {
    // Negative limits become 0. Passing the current text through SetText again cuts or filters it
    // under the new rule and notifies if that altered it.
    characterLimit_ = std::max(0, limit);
    SetText(std::string(text_), true);
}

void InputField::setContentType(ContentType type) {
    contentType_ = type;
    SetText(std::string(text_), true);
}

void InputField::setTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::setPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        // The mask has one asterisk per character and not per byte, so an accented letter shows as
        // one. text_ itself stays readable for listeners.
        const bool masked =
            contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
        label->setText(masked
                           ? utf8::Encode(std::vector<char32_t>(utf8::Length(text_), asteriskChar_))
                           : text_);
    }
    if (Graphic* p = placeholder_.get()) {
        // The placeholder is visible only while the text is empty.
        p->setEnabled(text_.empty());
    }
}

// ---- typing ----

void InputField::Type(std::string_view typed) {
    std::vector<char32_t> chars = utf8::Decode(text_);
    // Compared with the result at the end, so a letter typed and erased within one batch raises no
    // change event.
    const std::vector<char32_t> before = chars;
    bool submitted = false;
    for (char32_t c : utf8::Decode(typed)) {
        // Handled before the limit check, so a full field can still be erased.
        if (c == U'\b') {
            if (!chars.empty()) {
                chars.pop_back();
            }
            continue;
        }
        // Enter ends the batch: from "ab\ncd" the field takes "ab" and drops the rest. In
        // MultiLineNewline it falls through to Validate, which stores \n and refuses \r.
        if ((c == U'\n' || c == U'\r') && lineType_ != LineType::MultiLineNewline) {
            submitted = true;
            break;
        }
        if (characterLimit_ > 0 && chars.size() >= static_cast<std::size_t>(characterLimit_)) {
            // Skips rather than stops, because a later backspace or Enter in the same batch must
            // still count.
            continue;
        }
        if (const char32_t stored = Validate(chars, c)) {
            chars.push_back(stored);
        }
    }
    // The order listeners see is value changed, submit, end of edit, so a submit handler finds the
    // text already stored.
    if (chars != before) {
        Commit(std::move(chars), true);
    }
    if (submitted) {
        onSubmit_.Invoke(text_);
        DeactivateInputField();
    }
}

void InputField::LateUpdate() {
    if (!focused_) {
        return;
    }
    const std::string typed = InputService::Current().inputString();
    if (!typed.empty()) {
        Type(typed);
    }
}

// ---- focus ----

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    focused_ = true;
}

// The guard gives one end-of-edit event per focus, although submit, deselect and disable can all
// arrive here. The flag is cleared before the event, so a handler that calls this again returns at
// once.
void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    // Editing ends before the base class handles the disable.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Awake() {
    Selectable::Awake();
    // Loaded text is filtered and cut without calling the change listeners.
    SetText(std::string(text_), false);  // a scene's text obeys the same rules
    UpdateLabel();
}

// Covers the label, the placeholder and the three events; a new reference member has to be added
// here as well.
void InputField::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent_);
    map.Remap(placeholder_);
    onValueChanged_.RemapReferences(map);
    onEndEdit_.RemapReferences(map);
    onSubmit_.RemapReferences(map);
}

void InputField::RegisterType() {
    TypeRegistry::Instance()
        .Component<InputField>("InputField")
        .Field("interactable", ui::MemberOf<InputField>(&InputField::interactable_))
        .Field("targetGraphic", ui::MemberOf<InputField>(&InputField::targetGraphic_))
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("contentType", &InputField::contentType_)
        .Field("lineType", &InputField::lineType_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("onValueChanged", &InputField::onValueChanged_)
        .Field("onEndEdit", &InputField::onEndEdit_)
        .Field("onSubmit", &InputField::onSubmit_);
}

}  // namespace engine
