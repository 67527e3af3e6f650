/*
 * Start copies the label's text and blanks the label, then Reveal rebuilds the text from that
 * copy, one character per step.
 */
#include "core/TextTypewriter.h"

#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

void TextTypewriter::Start() {
    engine::Text* label = textComponent.get();
    if (!label) {
        return;
    }
    // Taken before the label is blanked, since Reveal decodes this copy.
    fullText = label->text();
    label->setText("");
    StartCoroutine(Reveal());
}

// Characters, not bytes: a Chinese label never shows half a character.
engine::Routine TextTypewriter::Reveal() {
    const std::vector<char32_t> characters = engine::utf8::Decode(fullText);
    currentText.clear();
    // One pass more than there are characters: "abc" shows "", "a", "ab", "abc", with a wait after
    // each, the last included.
    for (std::size_t shown = 0; shown <= characters.size(); ++shown) {
        if (shown > 0) {
            currentText += engine::utf8::Encode(characters[shown - 1]);
        }
        // Fetched again on each pass, because the label may go away during a wait.
        if (engine::Text* label = textComponent.get()) {
            label->setText(currentText);
        }
        co_await engine::WaitForSeconds(delay);
    }
}
