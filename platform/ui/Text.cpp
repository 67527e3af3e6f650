/*
 * Holds a label's text and font settings and estimates the space it needs for layout. The estimate
 * counts characters and line breaks instead of measuring glyphs, and does not wrap lines. The
 * setters shown here mark the layout for rebuild, so that the preferred sizes are asked for again.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFieldCodecs.h"
#include "platform/ui/Utf8.h"

namespace engine {

namespace {
// East Asian scripts and other wide characters take a full em.
bool Wide(char32_t cp) {
    // Excludes 0x2000 up to 0x2E7F, so a dash such as U+2014 takes half an em while U+4E00 takes a
    // full one.
    return cp >= 0x1100 && !(cp >= 0x2000 && cp < 0x2E80);
}
}  // namespace

void Text::setText(std::string text) {
    // Setting the same text again costs no layout rebuild.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    SetLayoutDirty();
}

void Text::setFontSize(int size) {
    fontSize_ = std::max(1, size);
    SetLayoutDirty();
}

void Text::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    SetLayoutDirty();
}

void Text::SetLayoutDirty() {
    if (auto* rt = GetComponent<RectTransform>()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

float Text::preferredWidth() const {
    float widest = 0.0f;
    float line = 0.0f;
    for (char32_t cp : utf8::Decode(text_)) {
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        line += static_cast<float>(fontSize_) * (Wide(cp) ? 1.0f : 0.5f);
    }
    // The last line has no newline to close it, so it is compared here. At size 20, three Latin
    // letters above one wide character give 30 against 20.
    return std::max(widest, line);
}

float Text::preferredHeight() const {
    if (text_.empty()) {
        return 0.0f;
    }
    // Counting bytes works because in UTF-8 a newline byte is never part of a longer character. A
    // trailing newline adds a line.
    const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
    return static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing_;
}

void Text::RegisterType() {
    TypeRegistry::Instance()
        .Component<Text>("Text")
        .Field("text", &Text::text_)
        .Field("color", ui::MemberOf<Text>(&Text::color_))
        .Field("raycastTarget", ui::MemberOf<Text>(&Text::raycastTarget_))
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("enableAutoSizing", &Text::enableAutoSizing_)
        .Field("richText", &Text::richText_);
}

}  // namespace engine
