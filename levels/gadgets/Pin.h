#pragma once
// A pin the balls bounce off: a click on about every second touch, drawn from its clip range
// so a shower of balls does not sound like one note.
#include <string_view>

#include "platform/engine/Component.h"

class Pin : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Pin";

    int clipIndex1 = 21;  // first clip of the range
    int clipIndex2 = 24;  // end of the range (excluded); equal to the first: always that clip

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void Click() const;
};
