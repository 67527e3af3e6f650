/*
 * Supplies the park's side of a floating joystick: it finds the two graphics in its children,
 * decides whether a press may start and whether steering may go on, and converts screen points to
 * canvas positions. Both decisions depend on TouchManager's playerCanMove, and with no
 * TouchManager the answer is no.
 */
#include "park/JoyStickPanel.h"

#include "core/Toolkit.h"
#include "park/TouchManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {
// A canvas narrower than this has not been laid out yet.
constexpr float kLaidOutWidth = 10.0f;
}  // namespace

JoyStickPanel::JoyStickPanel() {
    radius = Radius;
    followSpeed = FollowSpeed;
}

JoyStickPanel& JoyStickPanel::OnJoyStickInput(engine::Delegate<void(engine::Vector2)> callback) {
    onInput() += std::move(callback);
    return *this;
}

void JoyStickPanel::Awake() {
    if (engine::GameObject* back = gameObject().FindChild("JoyStickBack")) {
        background = &engine::RectTransform::Of(*back);
        if (engine::GameObject* knob = back->FindChild("Stick")) {
            stick = &engine::RectTransform::Of(*knob);
        }
    }
    if (!background || !stick) {
        engine::Debug::LogError(ToString() +
                                ": needs a child \"JoyStickBack\" with a child \"Stick\"");
    }
    // The base runs last, when background and stick have been looked up.
    FloatingJoystick::Awake();
}

bool JoyStickPanel::AcceptsPress() {
    const TouchManager* touch = TouchManager::Instance();
    if (!touch || !touch->playerCanMove) {
        return false;
    }
    const engine::EventSystem* events = engine::EventSystem::current();
    // Being over an object is not enough to refuse a press: the selected object must also be in
    // the UI layer, so with nothing selected the press is accepted.
    if (events && events->IsPointerOverGameObject()) {
        const engine::GameObject* selected = events->currentSelectedGameObject();
        if (selected && selected->layer() == engine::LayerMask::NameToLayer("UI")) {
            engine::Debug::Log("Clicked on UI element in UI layer!");
            return false;
        }
    }
    return true;
}

bool JoyStickPanel::Steering() {
    const TouchManager* touch = TouchManager::Instance();
    return touch && touch->playerCanMove;
}

engine::Vector2 JoyStickPanel::ToCanvas(engine::Vector3 screen) {
    // The size is kept once it is at least 10 wide; a first reading of 0 is taken again on the
    // next call, while 1080 stays.
    if (!_canvasSize || _canvasSize->x < kLaidOutWidth) {
        if (const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>()) {
            _canvasSize = canvas->rootCanvas().rectTransform().rect().size();
        }
    }
    return Toolkit::ScreenToAnchorPos({screen.x, screen.y},
                                      _canvasSize.value_or(engine::Vector2{}));
}
