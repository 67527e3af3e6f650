/*
 * Keeps a list of promoted games on screen and renews it on a countdown. Enabling the panel starts
 * the timer and a first refresh; each expiry or manual refresh destroys the old cells, asks the
 * server for games in the panel's style and instantiates cells from a template. The requests are
 * asynchronous, so a sequence number lets only the latest refresh build cells. Derived panels pick
 * the start helper that suits their buttons and layouts, and disabling or destroying the panel
 * stops the timer.
 */
#include "cross_promotion/ui/BaseShowPanel.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>

#include "cross_promotion/network/GameInfo.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/ui/GameItem.h"
#include "cross_promotion/ui/NetProfit_MainProgress.h"
#include "cross_promotion/ui/PanelLayoutController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Format.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

CrossPromotionShowType BaseShowPanel::StyleOf(UIPanelName panel) {
    // The result goes into the server request and into each cell; panel names without a case of
    // their own count as BANNER.
    switch (panel) {
        case UIPanelName::ListAppPanel:
        case UIPanelName::ListAppHorizontalPanel:
            return CrossPromotionShowType::FLOAT;
        case UIPanelName::SlideListAppPanel:
        case UIPanelName::SlideListAppHorizontalPanel:
            return CrossPromotionShowType::SIDEBAR;
        default:
            return CrossPromotionShowType::BANNER;
    }
}

void BaseShowPanel::Log(engine::LogLevel level, std::string_view message) const {
    // The switch silences errors too, including the reports of a missing layout controller or a
    // failed list.
    if (!enableDebugLog) {
        return;
    }
    const auto clock = engine::WallClock::Current();
    const engine::LocalDateTime now = clock->ToLocal(clock->UnixSeconds());
    engine::Debug::LogAt(
        level, fmt::format("[{}] {} - {}", ClassName(), engine::Format::TimeOfDay(now), message));
}

// ---- life cycle ----

void BaseShowPanel::Start() {
    BaseStart();
}

void BaseShowPanel::BaseStart() {
    // A missing controller is only logged; the start methods that switch layouts test the handle
    // again and go on without it.
    panelLayoutController = GetComponent<PanelLayoutController>();
    if (!panelLayoutController) {
        Log(engine::LogLevel::Error, "未找到 PanelLayoutController 组件");
    }
}

void BaseShowPanel::BindClose(engine::Button* closeButton) {
    if (closeButton) {
        closeButton->onClick().AddListener(
            engine::Delegate<void()>::Bind(static_cast<UIItem*>(this), &UIItem::CloseUIItem));
    }
}

void BaseShowPanel::BindManualRefresh() {
    if (engine::Button* refresh = refreshButton.get()) {
        refresh->onClick().AddListener(
            engine::Delegate<void()>::Bind(this, &BaseShowPanel::ManualRefresh));
    }
}

void BaseShowPanel::StartWithPointsPages(engine::Button* gotoShopButton,
                                         engine::Button* closeButton) {
    BaseStart();
    if (PanelLayoutController* layouts = panelLayoutController.get()) {
        layouts->ShowMainLayout();
    }
    if (gotoShopButton) {
        gotoShopButton->onClick().AddListener(engine::Delegate<void()>::Owned(*this, [this] {
            // Resolved at each click instead of captured, so a click with no controller does
            // nothing.
            if (PanelLayoutController* layouts = panelLayoutController.get()) {
                layouts->ShowShopLayout();
            }
        }));
    }
    if (engine::Button* refresh = refreshButton.get()) {
        // Two listeners share the button: the first renews the game list and restarts the
        // countdown, the second renews the progress row, which BindManualRefresh leaves alone.
        refresh->onClick().AddListener(
            engine::Delegate<void()>::Bind(this, &BaseShowPanel::ManualRefresh));
        refresh->onClick().AddListener(
            engine::Delegate<void()>::Bind(this, &BaseShowPanel::RefreshNetProfitProgress));
    }
    BindClose(closeButton);
}

void BaseShowPanel::StartHorizontal(engine::Button* closeButton) {
    BaseStart();
    if (PanelLayoutController* layouts = panelLayoutController.get()) {
        layouts->ShowMainLayout();
    }
    BindManualRefresh();
    BindClose(closeButton);
}

void BaseShowPanel::RefreshNetProfitProgress() {
    // A row inside this panel wins over one found elsewhere in the scene. The request is bound to
    // the row, not to this panel.
    NetProfit_MainProgress* row = GetComponentInChildren<NetProfit_MainProgress>();
    if (!row) {
        row = engine::FindObjectOfType<NetProfit_MainProgress>();
    }
    if (row) {
        row->RefreshUserBoxInfo().BindTo(*row).Forget();
    }
}

void BaseShowPanel::OnEnable() {
    // The countdown refreshes only after a full duration, so the list is also requested here at
    // once.
    StartRefreshTimer(DefaultRefreshDuration);
    RefreshAppGameItem().BindTo(*this).Forget();
    Log(engine::LogLevel::Info, fmt::format("Panel启用 - 开始刷新计时器，时长: {}秒",
                                            engine::Format::Shortest(DefaultRefreshDuration)));
}

void BaseShowPanel::OnDisable() {
    StopRefreshTimer();
    Log(engine::LogLevel::Info, "Panel禁用 - 停止刷新计时器");
}

void BaseShowPanel::OnDestroy() {
    StopRefreshTimer();
}

// ---- refresh timer ----

void BaseShowPanel::StartRefreshTimer(float duration) {
    // A second start replaces the running countdown; two routines would both subtract from
    // _currentTimerValue and drain it twice as fast. OnTimerStop is not raised for the replaced
    // one.
    if (_refreshTimerRoutine) {
        StopCoroutine(_refreshTimerRoutine);
        _refreshTimerRoutine = {};
        _isTimerRunning = false;
    }
    // Set before the routine starts because Countdown reads them. They are stored even when an
    // inactive object makes the start return early, without a routine and without OnTimerStart.
    _refreshDuration = duration;
    _currentTimerValue = duration;
    _isTimerPaused = false;
    if (!gameObject().activeInHierarchy()) {
        Log(engine::LogLevel::Warning, "无法启动计时器：游戏对象未激活");
        return;
    }
    _refreshTimerRoutine = StartCoroutine(Countdown());
    _isTimerRunning = true;
    Log(engine::LogLevel::Info,
        fmt::format("刷新计时器已启动，时长: {}秒", engine::Format::Shortest(duration)));
    OnTimerStart.Invoke();
}

engine::Routine BaseShowPanel::Countdown() {
    // Each step is taken before its one-second wait: from 30 the value becomes 29 at once, reaches
    // 0 after 29 waits, and the refresh follows the 30th. Fractions round up: 2.5 goes 1.5, 0.5,
    // -0.5 and takes three waits. The duration must be above zero, as the only wait is in the
    // inner loop.
    while (true) {
        while (_currentTimerValue > 0.0f) {
            // While paused the loop still wakes each second but subtracts nothing, so the
            // remaining time is kept and resuming needs no new routine.
            if (!_isTimerPaused) {
                _currentTimerValue -= 1.0f;
                UpdateTimerLabel();
                OnTimerTick.Invoke(_currentTimerValue);
                // Rounded to a whole number for the remainder test; a start from 30 logs at 20, 10
                // and 0.
                if (std::lround(_currentTimerValue) % 10 == 0) {
                    Log(engine::LogLevel::Info,
                        fmt::format("计时器运行中，剩余时间: {}秒",
                                    engine::Format::Fixed(_currentTimerValue, 0)));
                }
            }
            co_await engine::WaitForSeconds(1.0f);
        }
        Log(engine::LogLevel::Info, "计时器到期，执行自动刷新");
        // Not awaited, so the next countdown begins without waiting for the server's answer.
        RefreshAppGameItem().BindTo(*this).Forget();
        _currentTimerValue = _refreshDuration;
    }
}

void BaseShowPanel::StopRefreshTimer() {
    // Without a routine no event is raised, so OnDisable followed by OnDestroy sends OnTimerStop
    // once.
    if (!_refreshTimerRoutine) {
        return;
    }
    StopCoroutine(_refreshTimerRoutine);
    _refreshTimerRoutine = {};
    _isTimerRunning = false;
    Log(engine::LogLevel::Info, "刷新计时器已停止");
    OnTimerStop.Invoke();
}

void BaseShowPanel::ResetRefreshTimer() {
    if (!_isTimerRunning) {
        return;
    }
    // On an active object listeners get OnTimerStop, OnTimerStart and then OnTimerReset. The
    // restart reuses the last duration given and also ends a pause.
    StopRefreshTimer();
    StartRefreshTimer(_refreshDuration);
    Log(engine::LogLevel::Info, "刷新计时器已重置");
    OnTimerReset.Invoke();
}

void BaseShowPanel::PauseRefreshTimer() {
    if (_isTimerRunning && !_isTimerPaused) {
        _isTimerPaused = true;
        Log(engine::LogLevel::Info, "刷新计时器已暂停");
    }
}

void BaseShowPanel::ResumeRefreshTimer() {
    if (_isTimerRunning && _isTimerPaused) {
        _isTimerPaused = false;
        Log(engine::LogLevel::Info, "刷新计时器已恢复");
    }
}

void BaseShowPanel::ManualRefresh() {
    Log(engine::LogLevel::Info, "手动刷新触发");
    RefreshAppGameItem().BindTo(*this).Forget();
    // Restarts the full countdown so that an automatic refresh does not follow shortly after a
    // manual one; with no timer running it does nothing.
    ResetRefreshTimer();
}

void BaseShowPanel::UpdateTimerLabel() {
    engine::Text* label = timerDisplayText.get();
    if (!showTimerInUI || !label) {
        return;
    }
    // The cast drops the fraction: 125.5 becomes 125, which splits into 2 minutes and 5 seconds.
    const int remaining = std::max(0, static_cast<int>(_currentTimerValue));
    label->setText(fmt::format("下次刷新: {}:{}", engine::Format::Pad(remaining / 60, 2),
                               engine::Format::Pad(remaining % 60, 2)));
}

void BaseShowPanel::LogTimerStatus() const {
    // Elapsed time is derived, not stored: a duration of 30 with 12 left prints 18.
    Log(engine::LogLevel::Info,
        fmt::format(
            "计时器状态详情:\n- 运行中: {}\n- 暂停中: {}\n- 总时长: {}秒\n- 剩余时间: {}秒\n"
            "- 已用时间: {}秒",
            engine::Format::Bool(_isTimerRunning), engine::Format::Bool(_isTimerPaused),
            engine::Format::Shortest(_refreshDuration),
            engine::Format::Fixed(_currentTimerValue, 1),
            engine::Format::Fixed(_refreshDuration - _currentTimerValue, 1)));
}

// ---- the list ----

engine::Task<> BaseShowPanel::RefreshAppGameItem() {
    // Raised first, so that a request still waiting from an earlier refresh finds itself outdated
    // when its answer comes.
    ++_refreshSeq;
    Log(engine::LogLevel::Info, "开始刷新游戏列表...");
    if (!AppGameItems.empty()) {
        Log(engine::LogLevel::Info, fmt::format("清理现有游戏项，数量: {}", AppGameItems.size()));
        // A cell may already have been destroyed elsewhere, so each handle is resolved before use.
        // The list then stays empty until the new answer arrives.
        for (const engine::Handle<engine::GameObject>& cell : AppGameItems) {
            if (engine::GameObject* live = cell.get()) {
                engine::Destroy(*live);
            }
        }
        AppGameItems.clear();
    }
    co_await GenerateAppGameItem();
}

engine::Task<> BaseShowPanel::GenerateAppGameItem() {
    // Remembered before the wait for the server. If this run holds 4 and another refresh raises
    // _refreshSeq to 5 meanwhile, this run stops after its wait and the one holding 5 makes the
    // cells; otherwise both would add theirs to AppGameItems.
    const int seq = _refreshSeq;
    try {
        Log(engine::LogLevel::Info, "开始获取游戏列表数据...");
        const CrossPromotionShowType style = StyleOf(panelName);
        std::vector<GameInfo> games;
        if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
            games = co_await server->GetCurrentDisplayAppList(style);
        }
        if (seq != _refreshSeq) {
            co_return;  // a later refresh makes the cells
        }
        // A missing HttpHandler and an empty answer end alike: a warning and no cells until the
        // next refresh.
        if (games.empty()) {
            Log(engine::LogLevel::Warning, "未获取到游戏数据或数据为空");
            co_return;
        }
        Log(engine::LogLevel::Info, fmt::format("成功获取游戏数据，数量: {}", games.size()));
        const engine::GameObject* source = appGameItemTemplate.get();
        engine::GameObject* root = appGenerateRoot.get();
        for (const GameInfo& game : games) {
            if (!source) {
                break;
            }
            engine::GameObject* cell =
                engine::Instantiate(*source, root ? &root->transform() : nullptr);
            if (!cell) {
                continue;
            }
            // Switched on explicitly, so the template itself may be kept inactive.
            cell->SetActive(true);
            if (auto* item = cell->GetComponent<GameItem>()) {
                item->InitDisplayItem(game, style);
            }
            // Recorded even when it has no GameItem, so that the next refresh destroys it as well.
            AppGameItems.emplace_back(cell);
        }
        Log(engine::LogLevel::Info, fmt::format("游戏列表生成完成，总数: {}", AppGameItems.size()));
    } catch (const std::exception& error) {
        // Handled here because the callers in this class forget the task. Cells made before the
        // error stay in AppGameItems for the next refresh to destroy.
        Log(engine::LogLevel::Error, std::string("生成游戏列表时发生错误: ") + error.what());
    }
}

void BaseShowPanel::ScaleCells(float scale) {
    // The scale is absolute, so calls do not add up: 1.2 applied twice leaves 1.2. Cells made by a
    // later refresh need another call.
    for (const engine::Handle<engine::GameObject>& cell : AppGameItems) {
        if (engine::GameObject* live = cell.get()) {
            live->transform().setLocalScale(engine::Vector3::one());
            live->transform().setLocalScale(engine::Vector3{scale, scale, scale});
        }
    }
}

}  // namespace CrossPromotion::UI
