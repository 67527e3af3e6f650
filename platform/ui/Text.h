#pragma once
// A label. Also serves where the game uses the text-rendering package's interface label
// (TextMeshProUGUI). Without a font renderer its preferred size is an estimate: half the font
// size per character (a full font size for wide scripts such as Chinese), one font size times
// the line spacing per line.
#include <string>

#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
  public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    // At least 1.
    void setFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool enableAutoSizing() const { return enableAutoSizing_; }
    void setEnableAutoSizing(bool on) { enableAutoSizing_ = on; }
    bool richText() const { return richText_; }
    void setRichText(bool on) { richText_ = on; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    std::string typeName() const override { return "Text"; }
    static void RegisterType();

  private:
    void SetLayoutDirty();

    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool enableAutoSizing_ = false;
    bool richText_ = true;
};

// The label type of the text-rendering package; the same component here.
using TextMeshProUGUI = Text;

}  // namespace engine
