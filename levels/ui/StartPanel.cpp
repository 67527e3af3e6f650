/*
 * Waits for the first press, fades the overlay through its canvas group and then switches the
 * object off. The home button takes the other way out, calling the level manager's Replay and
 * hiding the overlay at once.
 */
#include "levels/ui/StartPanel.h"

#include "levels/MyLevelManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/Tweens.h"

void StartPanel::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (engine::Button* home = homeButton.get()) {
        home->onClick().AddListener(engine::Delegate<void()>::Bind(this, &StartPanel::BackHome));
    }
}

void StartPanel::OnEnable() {
    // The same object is shown again for later levels, so the last fade's flag and zero alpha have
    // to be undone.
    fading_ = false;
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->setAlpha(1.0f);
    }
}

void StartPanel::Update() {
    // One fade per showing: presses during the fade do not restart it.
    if (fading_ || !engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) {
        // Without a canvas group there is nothing to fade, so the press hides the overlay
        // directly.
        gameObject().SetActive(false);
        return;
    }
    fading_ = true;
    // The completion holds a handle instead of this object and checks it before use, since it runs
    // after the fade.
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::TweenAlpha(*group, 0.0f, kFadeSeconds).OnComplete([self] {
        if (engine::GameObject* overlay = self.get()) {
            overlay->SetActive(false);
        }
    });
}

void StartPanel::BackHome() {
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->Replay();
    }
    gameObject().SetActive(false);
}

void StartPanel::OnDestroy() {
    // The fade works on the canvas group, so tweens are stopped for both possible targets.
    engine::Tweens::Kill(&gameObject());
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        engine::Tweens::Kill(group);
    }
}
