#pragma once
// Base of the promoted-games list panels: one cell (GameItem) per game the server promotes for
// the panel's entry style, refreshed when the panel is enabled, every 60 s of game time while
// it is enabled, and on its refresh button. The style comes from the panel's name: list panels
// ask for FLOAT, slide-list panels for SIDEBAR, the rest for BANNER. When refreshes overlap,
// the latest one's answer makes the cells.
#include <string>
#include <string_view>
#include <vector>

#include "cross_promotion/ui/CrossPromotionShowType.h"
#include "cross_promotion/ui/ICrossPromotional.h"
#include "cross_promotion/ui/UIItem.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/LogSink.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace CrossPromotion::UI {

class PanelLayoutController;

class BaseShowPanel : public UIItem, public ICrossPromotional {
  public:
    static constexpr float DefaultRefreshDuration = 60.0f;

    // Editor fields.
    engine::Handle<engine::GameObject> appGenerateRoot;
    engine::Handle<engine::GameObject> appGameItemTemplate;
    engine::Handle<engine::Button> refreshButton;
    bool enableDebugLog = true;
    bool showTimerInUI = false;
    engine::Handle<engine::Text> timerDisplayText;

    // The cells made by the last generation.
    std::vector<engine::Handle<engine::GameObject>> AppGameItems;
    engine::Event<> OnTimerStart;
    engine::Event<> OnTimerStop;
    engine::Event<> OnTimerReset;
    engine::Event<float> OnTimerTick;
    engine::Handle<PanelLayoutController> panelLayoutController;

    engine::Task<> RefreshAppGameItem() override;
    void StartRefreshTimer(float duration) override;
    void StopRefreshTimer() override;
    void ResetRefreshTimer() override;
    void PauseRefreshTimer();
    void ResumeRefreshTimer();
    void ManualRefresh();
    void LogTimerStatus() const;
    // Makes the panel's box row (else the first one in the open scenes) reload.
    void RefreshNetProfitProgress();

    // The style asked of the server for a panel name.
    static CrossPromotionShowType StyleOf(UIPanelName panel);

    bool isTimerRunning() const { return _isTimerRunning; }
    bool isTimerPaused() const { return _isTimerPaused; }
    float currentTimerValue() const { return _currentTimerValue; }
    float refreshDuration() const { return _refreshDuration; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    virtual engine::Task<> GenerateAppGameItem();
    // The panel's class name in its log lines.
    virtual std::string_view ClassName() const = 0;
    // The base start hook: finds the layout controller of the panel's own object.
    void BaseStart();
    void BindClose(engine::Button* closeButton);
    // The start of a list with points pages: base start, the games layout, then go-to-shop,
    // refresh (the list, then the box row) and close.
    void StartWithPointsPages(engine::Button* gotoShopButton, engine::Button* closeButton);
    // The start of a horizontal list: base start, the games layout, refresh and close.
    void StartHorizontal(engine::Button* closeButton);
    void BindManualRefresh();
    void Log(engine::LogLevel level, std::string_view message) const;
    void ScaleCells(float scale);

  private:
    engine::Routine Countdown();
    void UpdateTimerLabel();

    engine::Coroutine _refreshTimerRoutine;
    float _refreshDuration = DefaultRefreshDuration;
    float _currentTimerValue = 0.0f;
    bool _isTimerRunning = false;
    bool _isTimerPaused = false;
    int _refreshSeq = 0;
};

}  // namespace CrossPromotion::UI
