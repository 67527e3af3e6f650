/*
 * Gives other park code a shared way to reach the money label; Awake fills the handle, so
 * Instance() has nothing to return before that.
 */
#pragma once
// The park's interface: the park-money label.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

class PlaygroundUI : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PlaygroundUI";

    static PlaygroundUI* Instance() { return instance_.get(); }

    engine::Handle<engine::Text> moneyNumText;

    void UpdateMoneyNum(int num);

    void Awake() override;

  private:
    static inline engine::Handle<PlaygroundUI> instance_;
};
