#pragma once
// The lose dialog: freezes the level while it is up and pops its pictures and buttons in on
// real time.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

class ReplayLevelInterface : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ReplayLevelInterface";

    std::vector<engine::Handle<engine::Image>> imageList;
    std::vector<engine::Handle<engine::GameObject>> transformsList;  // popped in after the fade

    void OnEnable() override;
    void OnDisable() override;
};
