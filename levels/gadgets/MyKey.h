#pragma once
// The chest-room key hidden in a level: the first ball to reach it picks it up. The key flies to
// its spot under the level camera and shrinks away, jingles, and the level remembers the key.
#include <string_view>

#include "platform/engine/Component.h"

class MyKey : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyKey";

    bool isFirstEnter = false;  // set at start; cleared by the ball that picks the key up

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void FlyAway();
    void Jingle() const;
    void TellTheLevel() const;
};
