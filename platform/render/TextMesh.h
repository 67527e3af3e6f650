#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/render/TextAnchor.h"

namespace engine {

// Where the text sits relative to its object's position: TextAnchor, shared with the interface.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A text label standing in the world (counters above the truck, gate multipliers, building
// labels). It faces along its object's forward, so a billboard is a label whose forward is kept
// pointing away from the camera.
class TextMesh : public Component {
  public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // 0 means the font's own size.
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float size) { characterSize_ = size; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor anchor) { anchor_ = anchor; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Shrinking the font to fit its box (labels that must keep one size switch it off).
    bool enableAutoSizing() const { return autoSizing_; }
    void setEnableAutoSizing(bool on) { autoSizing_ = on; }

  private:
    friend void RegisterRenderTypes();
    std::string text_;
    Color color_ = Color::white();
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1.0f;
    bool autoSizing_ = false;
};

}  // namespace engine
