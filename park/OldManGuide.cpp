/*
 * Start either switches the dialog off, when its key already holds 1, or makes mask and panel
 * transparent and schedules Init. Init locks the avatar, fades both in and lets the panel rise;
 * Update turns presses into a page change or a Close, which frees the avatar again. tapTimes is
 * the page state: 0 on the first page, 1 on the second.
 */
#include "park/OldManGuide.h"

#include "park/ParkAvatar.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

namespace {
// An alpha of 200 on the 0 to 255 scale, about 0.78.
constexpr float kMaskAlpha = 200.0f / 255.0f;
}

void OldManGuide::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    rectTransform = GetComponent<engine::RectTransform>();
}

void OldManGuide::Start() {
    if (engine::PlayerPrefs::GetInt(playerPrefsString, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::GameObject* parent = gameObject().parent()) {
        backMask = parent->GetComponent<engine::Image>();
    }
    if (engine::Image* mask = backMask.get()) {
        mask->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    tapTimes = 0;
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->setAlpha(0.0f);
    }
    Invoke("Init", kInitDelaySeconds, [this] { Init(); });
}

void OldManGuide::Init() {
    ParkAvatar::SetCanMove(false);
    if (engine::Image* mask = backMask.get()) {
        engine::TweenColor(*mask, {0.0f, 0.0f, 0.0f, kMaskAlpha}, 0.1f);
    }
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        engine::TweenAlpha(*group, 1.0f, 0.3f);
    }
    if (engine::RectTransform* rect = rectTransform.get()) {
        const auto moveY = [rect](float y, float seconds) {
            // Each step reads the position anew and replaces only y, so x is left alone. The
            // lambdas hold a raw pointer, so the tween must not run on after the rect is
            // destroyed.
            return engine::Tweens::To([rect] { return rect->anchoredPosition().y; },
                                      [rect](float v) {
                                          engine::Vector2 p = rect->anchoredPosition();
                                          p.y = v;
                                          rect->setAnchoredPosition(p);
                                      },
                                      y, seconds)
                .SetTarget(rect->gameObject());
        };
        engine::Sequence rise = engine::Tweens::NewSequence();
        // The panel overshoots to 520 and settles at 490, 0.4 s in all.
        rise.Append(moveY(520.0f, 0.3f)).Append(moveY(490.0f, 0.1f)).SetTarget(gameObject());
    }
}

void OldManGuide::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    // With two pages the first press finds tapTimes at 0 and turns the page, and the second finds
    // 1 and closes.
    if (isOneTap || tapTimes == 1) {
        Close();
        return;
    }
    if (engine::GameObject* first = text1.get()) {
        first->SetActive(false);
    }
    if (engine::GameObject* second = text2.get()) {
        second->SetActive(true);
    }
    tapTimes = 1;
}

void OldManGuide::Close() {
    ParkAvatar::SetCanMove(true);
    // Switching the parent off takes the mask away together with the dialog.
    if (engine::GameObject* parent = gameObject().parent()) {
        parent->SetActive(false);
    } else {
        gameObject().SetActive(false);
    }
    // Written only on closing, so a guide that was never closed is still due the next time.
    engine::PlayerPrefs::SetInt(playerPrefsString, 1);
}
