#include "levels/ui/MyUIManager.h"

#include "levels/MyLevelManager.h"
#include "platform/ui/CanvasGroup.h"

namespace {

engine::Handle<MyUIManager>& Registered() {
    static engine::Handle<MyUIManager> instance;
    return instance;
}

}  // namespace

MyUIManager* MyUIManager::Instance() {
    return Registered().get();
}

void MyUIManager::Awake() {
    Registered() = this;
}

void MyUIManager::Switch(const engine::Handle<engine::GameObject>& panel, bool on) {
    if (panel) {
        panel->SetActive(on);
    }
}

void MyUIManager::OpenMainPanel() {
    Switch(mainPanel, true);
    if (mainPanel) {
        if (auto* group = mainPanel->GetComponent<engine::CanvasGroup>()) {
            group->setAlpha(1.0f);
        }
    }
    ClosePlayPanel();
}

void MyUIManager::Close() {
    if (_isShowSuccessPanel) {
        OpenSuccessPanel();
        _isShowSuccessPanel = false;
        return;
    }
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->InstantiateNewLevel();
    }
}
