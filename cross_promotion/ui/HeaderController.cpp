/*
 * Keeps the header's points label and its two navigation buttons in step with the rest of the
 * panel. Awake subscribes to the layout controller and to the core's points event, Start shows the
 * points already known, and OnDestroy undoes both subscriptions. A layout switch rebinds the
 * buttons to the neighbouring layouts, and a points change counts the label from its shown number
 * to the new one. The controller is held by handle and checked before use, since it may go away
 * first.
 */
#include "cross_promotion/ui/HeaderController.h"

#include <string>

#include "cross_promotion/core/CrossPromotionCore.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Strings.h"
#include "platform/engine/World.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

namespace {

using LayoutType = PanelLayoutController::LayoutType;
using LayoutHandler = engine::Delegate<void(LayoutType)>;
using PointsHandler = engine::Delegate<void(int)>;

// A button that runs one layout switch of the controller while both live.
void Bind(engine::Button* button, const engine::Handle<PanelLayoutController>& controller,
          void (PanelLayoutController::*show)()) {
    if (!button) {
        return;
    }
    // Each layout switch binds again, so without this clearing a button would run the targets of
    // earlier layouts too.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(engine::Delegate<void()>::Owned(*button, [controller, show] {
        if (PanelLayoutController* live = controller.get()) {
            (live->*show)();
        }
    }));
}

}  // namespace

// Climbs from the object's parent to the nearest layout controller, then searches below it for a
// header, so with several panels open each finds its own. Failing that, it takes one found by
// type, which may be null.
HeaderController* HeaderController::Near(const engine::GameObject& object) {
    if (engine::GameObject* panel = object.parent()) {
        if (auto* controller = panel->GetComponentInParent<PanelLayoutController>()) {
            if (auto* own = controller->GetComponentInChildren<HeaderController>()) {
                return own;
            }
        }
    }
    return engine::FindObjectOfType<HeaderController>();
}

void HeaderController::Awake() {
    _panelLayoutController = PanelLayoutController::Near(gameObject());
    if (PanelLayoutController* controller = _panelLayoutController.get()) {
        controller->OnLayoutSwitch += LayoutHandler::Bind(this, &HeaderController::LayoutSwitch);
    }
    if (auto* core = Core::CrossPromotionCore::Instance()) {
        core->OnIntegralChange += PointsHandler::Bind(this, &HeaderController::RefreshIntegralText);
    }
}

// The event reports only changes, so the current points are read once here. If the user data isn't
// there yet, the label keeps its text until the next OnIntegralChange.
void HeaderController::Start() {
    const Core::CrossPromotionCore* core = Core::CrossPromotionCore::Existing();
    if (core && core->UserData()) {
        RefreshIntegralText(core->UserData()->integral);
    }
}

void HeaderController::OnDestroy() {
    // Stops the running count before the subscriptions are dropped.
    count_.Kill();
    if (PanelLayoutController* controller = _panelLayoutController.get()) {
        // Bound to the same object and method as in Awake, which is how the handler to remove is
        // identified.
        controller->OnLayoutSwitch -= LayoutHandler::Bind(this, &HeaderController::LayoutSwitch);
    }
    if (auto* core = Core::CrossPromotionCore::Existing()) {
        core->OnIntegralChange -= PointsHandler::Bind(this, &HeaderController::RefreshIntegralText);
    }
}

void HeaderController::LayoutSwitch(LayoutType type) {
    // Main returns early, so the buttons keep the bindings of the layout shown before.
    if (type == LayoutType::Main) {
        return;
    }
    // From Shop, back leads to Main and the other button to Info. From any other layout both lead
    // to Shop, and the second button shows shopSprite.
    const bool shop = type == LayoutType::Shop;
    Bind(backButton.get(), _panelLayoutController,
         shop ? &PanelLayoutController::ShowMainLayout : &PanelLayoutController::ShowShopLayout);
    Bind(gotoButton.get(), _panelLayoutController,
         shop ? &PanelLayoutController::ShowInfoLayout : &PanelLayoutController::ShowShopLayout);
    if (engine::Button* go = gotoButton.get()) {
        if (auto* picture = go->GetComponent<engine::Image>()) {
            picture->setSprite(shop ? infoSprite : shopSprite);
        }
    }
}

void HeaderController::RefreshIntegralText(int integral) {
    engine::Text* label = integralText.get();
    if (!label) {
        return;
    }
    // Counts from the number on screen: a label of "100" and 150 points run from 100 to 150. Text
    // that isn't a number starts at 150, so the new value shows without a visible count.
    int start = integral;
    if (!engine::Strings::TryParseInt(label->text(), start)) {
        start = integral;
    }
    const engine::Handle<engine::Text> target(label);
    // Ends the previous count, or two tweens would write different numbers to the same label.
    count_.Kill();
    int value = start;
    count_ = engine::Tweens::To([value]() mutable { return value; },
                                [target](int v) {
                                    if (engine::Text* live = target.get()) {
                                        live->setText(std::to_string(v));
                                    }
                                },
                                integral, kCountSeconds)
                 .SetEase(engine::Ease::OutQuad)
                 .SetTarget(*this);
    engine::Transform& shown = label->transform();
    // Finishes an earlier pulse before localScale is read. Starting from a label still enlarged to
    // 1.15 would aim for about 1.32 and then return to 1.15 instead of 1.
    engine::Tweens::Complete(&label->gameObject());
    // Two yoyo loops of 0.12 s grow the label and bring it back, 0.24 s in all.
    engine::TweenLocalScale(shown, shown.localScale() * 1.15f, 0.12f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::OutBack);
}

// Shakes the label's parent sideways for 0.25 s without changing the number; a label with no
// parent isn't shaken.
void HeaderController::NudgeIntegral() {
    engine::Text* label = integralText.get();
    if (!label) {
        return;
    }
    engine::Tweens::Complete(&label->gameObject());
    engine::Transform* parent = label->transform().parent();
    if (!parent) {
        return;
    }
    // Both lambdas hold the parent as a raw pointer, so the tween is given the parent's life token
    // as well as its object.
    engine::Tweens::Shake([parent] { return parent->localPosition(); },
                          [parent](engine::Vector3 p) { parent->setLocalPosition(p); }, 0.25f,
                          engine::Vector3{6.0f, 0.0f, 0.0f}, 40, 90.0f, false, true)
        .SetTarget(&parent->gameObject(), parent->gameObject().lifeToken());
}

}  // namespace CrossPromotion::UI
