#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Handle.h"

namespace engine {
class Text;
}

// Reveals a label's text one character at a time when it starts: empty first, then one more
// character every `delay` seconds of game time until the whole text shows.
class TextTypewriter : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TextTypewriter";

    engine::Handle<engine::Text> textComponent;
    float delay = 0.1f;
    std::string fullText;     // the label's text when it started
    std::string currentText;  // what the label shows now

    void Start() override;

  private:
    engine::Routine Reveal();
};
