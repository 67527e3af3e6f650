#pragma once
// Holds the park's three pop-up panels and opens them with the data of the site or spot the
// avatar stands on. One per park.
#include <string_view>

#include "park/PopPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class PopPanelManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PopPanelManager";

    static PopPanelManager* Instance() { return instance_.get(); }

    engine::Handle<PopPanel> collectGemPanel;
    engine::Handle<PopPanel> fastCollectGemPanel;
    engine::Handle<PopPanel> fastBuildPanel;

    void ShowFastBuildPanel(int remainingSeconds, int totalSeconds,
                            ConstructionCtrl& constructionCtrl);
    void ShowCollectGemPanel(int gemNum, DiamondProgress& diamondProgress);
    void ShowFastCollectGemPanel(int remainingSeconds, int totalSeconds, int gemNum,
                                 DiamondProgress& diamondProgress);
    // Hides all three, shown or not (collect, fast-build, fast-collect).
    void HideAllPanel();

    void Awake() override;

  private:
    static inline engine::Handle<PopPanelManager> instance_;
};
