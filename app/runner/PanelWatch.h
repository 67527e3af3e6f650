#pragma once
// For the headless run's log: prints each level-scene panel as it opens or closes, and each
// change of the gem balance and of the chest-room key count, so a run can be followed (and
// checked) without a screen.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/TagIDs.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"

class PanelWatch {
  public:
    void Check(const engine::Runtime& runtime) {
        MyUIManager* ui = MyUIManager::Instance();
        if (ui != manager_.get()) {
            // A new level scene: its panels start from what they show now, unprinted.
            manager_ = ui;
            shown_.fill(std::nullopt);
        }
        if (ui) {
            CheckPanels(*ui, runtime);
        }
        CheckCount(TagIDs::SavedGemNum, "gems", gems_, runtime);
        CheckCount(TagIDs::GotKeyNum, "keys", keys_, runtime);
    }

  private:
    using PanelField = engine::Handle<engine::GameObject> MyUIManager::*;
    static constexpr std::array<PanelField, 9> kPanels{
        &MyUIManager::startPanel,   &MyUIManager::playPanel,  &MyUIManager::mainPanel,
        &MyUIManager::successPanel, &MyUIManager::gemPanel,   &MyUIManager::settingPanel,
        &MyUIManager::shopPanel,    &MyUIManager::chestPanel, &MyUIManager::topRewardPanel};

    void CheckPanels(const MyUIManager& ui, const engine::Runtime& runtime) {
        for (std::size_t i = 0; i < kPanels.size(); ++i) {
            const engine::GameObject* panel = (ui.*kPanels[i]).get();
            if (!panel) {
                continue;
            }
            const bool shown = panel->activeInHierarchy();
            if (shown_[i] && *shown_[i] != shown) {
                engine::Debug::Logf("[frame {} t={:.2f}s] panel {} {}", runtime.time().frameCount,
                                    runtime.time().time, panel->name(),
                                    shown ? "opened" : "closed");
            }
            shown_[i] = shown;
        }
    }

    static void CheckCount(const std::string& key, const char* what, std::optional<int>& last,
                           const engine::Runtime& runtime) {
        const int now = engine::PlayerPrefs::GetInt(key, 0);
        if (last && *last != now) {
            engine::Debug::Logf("[frame {} t={:.2f}s] {}: {} -> {} ({:+})",
                                runtime.time().frameCount, runtime.time().time, what, *last, now,
                                now - *last);
        }
        last = now;
    }

    engine::Handle<MyUIManager> manager_;
    std::array<std::optional<bool>, kPanels.size()> shown_{};
    std::optional<int> gems_;
    std::optional<int> keys_;
};
