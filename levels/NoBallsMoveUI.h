#pragma once
// The no-move dialog of a stuck level: freezes the level while it is up and pops its title,
// buttons and text in on real time.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class NoBallsMoveUI : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "NoBallsMoveUI";

    engine::Handle<engine::Image> title;
    engine::Handle<engine::Image> car;
    engine::Handle<engine::GameObject> button_left;
    engine::Handle<engine::GameObject> button_right;
    engine::Handle<engine::Text> text;

    void OnEnable() override;
    void OnDisable() override;

  private:
    static void FadeIn(const engine::Handle<engine::Image>& image);
    static void PopIn(const engine::Handle<engine::GameObject>& button);
};
