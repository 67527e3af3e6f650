#pragma once
// A spot for a building's next level. It only does what every spot does (shows its saved price,
// hides its building, stops on park close) and takes no payment.
#include <string_view>

#include "park/TriggerCtrl.h"

class UpgradeTriggerCtrl : public TriggerCtrl {
  public:
    static constexpr std::string_view kTypeName = "UpgradeTriggerCtrl";

    engine::Handle<engine::GameObject> upOneLevelBuild;
};
