/*
 * Turns a queue of injected pointer, key and text events into one input state per frame. Injection
 * only appends to pending_; Sample, hooked into the Input phase, drains it, and events that must
 * wait go back in their old order. Pointer events update fingers_ or the mouse bits; the touch
 * list is then built from fingers_, and the emulated button 0 from that list, so these steps must
 * keep their sequence. Held bits carry over between frames, while down and up bits last for one.
 */
#include "platform/input/InputService.h"

#include <stdexcept>

#include "platform/input/MousePicking.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/SafeCall.h"

namespace engine {

namespace {
// Blocking keys share one int range: finger ids from 0 up, -1 for the mouse, and key codes shifted
// by 1 << 20, so that finger 13 and key code 13 do not block each other.
constexpr int kMouseDeviceKey = -1;
constexpr int kKeyBase = 1 << 20;

// The mouse buttons share one key, so a right press queued behind a left press waits for the next
// frame.
int BlockKey(const PointerEvent& e) {
    return e.isMouse() ? kMouseDeviceKey : e.pointerId;
}
int BlockKey(KeyCode key) {
    return kKeyBase + static_cast<int>(key);
}
bool Contains(const std::vector<int>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
// Refuses code 0 and anything outside the bitsets, so a code that passes can be used as an index.
bool ValidKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount;
}
int MouseKeyButton(KeyCode key) {
    switch (key) {
        case KeyCode::Mouse0:
            return 0;
        case KeyCode::Mouse1:
            return 1;
        case KeyCode::Mouse2:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

InputService::InputService(Runtime& runtime) : runtime_(runtime) {
    runtime.AddHook(Phase::Input, [this] { Sample(); });
    // World points of scripts go through the main camera of the moment.
    worldToScreen = [](Vector3 world) {
        const Camera* camera = Camera::main();
        if (!camera) {
            throw std::runtime_error("no main camera to place a world point on the screen");
        }
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return Vector2{screen.x, screen.y};
    };
}

InputService::~InputService() = default;

InputService& InputService::Current() {
    return Runtime::Current().Service<InputService>();
}

// ---- injection ----

void InputService::Enqueue(PointerEvent event) {
    // The button is -id - 1: id -3 gives 2, the last valid one, while -4 gives 3 and is refused
    // before ApplyMouse could index a bitset with it.
    if (event.isMouse() && event.mouseButton() >= kMouseButtons) {
        throw std::invalid_argument("mouse button " + std::to_string(event.mouseButton()) +
                                    " does not exist (0 to 2)");
    }
    pending_.emplace_back(event);
}

void InputService::PointerDown(Vector2 position, int pointerId) {
    Enqueue({PointerEventKind::Down, position, pointerId});
}

void InputService::PointerMove(Vector2 position, int pointerId) {
    Enqueue({PointerEventKind::Move, position, pointerId});
}

void InputService::PointerUp(int pointerId) {
    // The position is taken when the release is applied, after any queued moves.
    Enqueue({PointerEventKind::Up, Vector2{NAN, NAN}, pointerId});
}

void InputService::PointerUp(Vector2 position, int pointerId) {
    Enqueue({PointerEventKind::Up, position, pointerId});
}

void InputService::KeyDown(KeyCode key) {
    if (!ValidKey(key)) {
        throw std::invalid_argument("not a key code: " + std::to_string(static_cast<int>(key)));
    }
    pending_.emplace_back(KeyEvent{key, true});
}

void InputService::KeyUp(KeyCode key) {
    if (!ValidKey(key)) {
        throw std::invalid_argument("not a key code: " + std::to_string(static_cast<int>(key)));
    }
    pending_.emplace_back(KeyEvent{key, false});
}

void InputService::TypeText(std::string_view utf8) {
    pending_.emplace_back(TextEvent{std::string(utf8)});
}

// ---- subscriptions ----

InputSubscription InputService::AddFeeder(Feeder feeder) {
    const int id = callbacks_->nextId++;
    callbacks_->feeders.emplace_back(id, std::move(feeder));
    // The closure holds a weak reference because an owning one would keep the callback lists alive
    // after the service, and the subscription would still report itself active.
    std::weak_ptr<Callbacks> weak = callbacks_;
    return InputSubscription(callbacks_, [weak, id] {
        if (auto c = weak.lock()) {
            std::erase_if(c->feeders, [id](const auto& f) { return f.first == id; });
        }
    });
}

InputSubscription InputService::AddObserver(Observer observer) {
    const int id = callbacks_->nextId++;
    callbacks_->observers.emplace_back(id, std::move(observer));
    std::weak_ptr<Callbacks> weak = callbacks_;
    return InputSubscription(callbacks_, [weak, id] {
        if (auto c = weak.lock()) {
            std::erase_if(c->observers, [id](const auto& o) { return o.first == id; });
        }
    });
}

// ---- sampling ----

void InputService::Sample() {
    // Counted first, so feeders see the number of the frame they feed. They run before BeginFrame,
    // so the state they can read is still the previous frame's.
    ++sampledFrames_;
    RunFeeders();
    BeginFrame();
    ApplyQueue();
    BuildTouches();
    EmulateMouseFromTouches();
    RunObservers();
    PickOnPress(*this);
}

void InputService::RunFeeders() {
    // Ids, not the functions: a feeder may unsubscribe itself or another one.
    std::vector<int> ids;
    for (const auto& f : callbacks_->feeders) {
        ids.push_back(f.first);
    }
    // Each id is looked up again because an earlier feeder may have removed it. A feeder added
    // during the loop first runs at the next sampling.
    for (int id : ids) {
        const auto it = std::find_if(callbacks_->feeders.begin(), callbacks_->feeders.end(),
                                     [id](const auto& f) { return f.first == id; });
        if (it == callbacks_->feeders.end()) {
            continue;
        }
        // Copied because a feeder that unsubscribes itself erases its list entry, which would
        // destroy the function while it runs.
        const Feeder feeder = it->second;
        SafeCall("input feeder", [&] { feeder(*this); });
    }
}

void InputService::BeginFrame() {
    mouseDown_.reset();
    mouseUp_.reset();
    keysDown_.reset();
    keysUp_.reset();
    inputString_.clear();
    // A lifted finger stays in the map for the frame that reports its end and is removed at the
    // next sampling.
    std::erase_if(fingers_, [](const auto& f) {
        return f.second.phase == TouchPhase::Ended || f.second.phase == TouchPhase::Canceled;
    });
    for (auto& [id, finger] : fingers_) {
        // The baseline from which BuildTouches derives deltaPosition and tells Moved from
        // Stationary.
        finger.previous = finger.position;
        finger.phase = TouchPhase::Stationary;
    }
}

// Goes through the queue once and sets aside what must wait. With Down, Move and Up of one finger
// queued together, Down is applied and blocks the id, so the other two are deferred; the next
// frame applies both, and the touch ends at the moved position. Other fingers and keys are not
// held up.
void InputService::ApplyQueue() {
    std::deque<Queued> deferred;
    std::vector<int> blocked;  // pointers and keys that changed state, or have waiting events
    while (!pending_.empty()) {
        Queued next = std::move(pending_.front());
        pending_.pop_front();
        const bool applied = std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                // Text is never blocked, so it can overtake a key event queued before it.
                if constexpr (std::is_same_v<E, TextEvent>) {
                    inputString_ += e.text;
                    return true;
                } else {
                    return Apply(e, blocked);
                }
            },
            next);
        if (!applied) {
            deferred.push_back(std::move(next));
        }
    }
    pending_ = std::move(deferred);
}

bool InputService::Apply(const PointerEvent& e, std::vector<int>& blocked) {
    const int key = BlockKey(e);
    if (Contains(blocked, key)) {
        return false;
    }
    const bool applied = e.isMouse() ? ApplyMouse(e, blocked) : ApplyFinger(e, blocked);
    if (!applied) {
        blocked.push_back(key);
    }
    return applied;
}

bool InputService::ApplyFinger(const PointerEvent& e, std::vector<int>& blocked) {
    const auto it = fingers_.find(e.pointerId);
    const bool down = it != fingers_.end();
    // NaN in x marks a release without a position, which resolves to the finger's latest one:
    // after a move to (50, 10), PointerUp() releases at (50, 10).
    const Vector2 position =
        std::isnan(e.position.x) ? (down ? it->second.position : Vector2{}) : e.position;
    switch (e.kind) {
        case PointerEventKind::Down:
            if (down) {
                Debug::LogWarning("input: finger " + std::to_string(e.pointerId) +
                                  " pressed while already down; treated as a move");
                // Phase, raw position and order stay as they were, so a duplicate press starts no
                // second touch.
                it->second.position = position;
                return true;
            }
            fingers_[e.pointerId] =
                Finger{position, position, position, TouchPhase::Began, fingerOrder_++};
            blocked.push_back(e.pointerId);
            return true;
        case PointerEventKind::Move:
            if (down) {
                it->second.position = position;
            }
            return true;
        case PointerEventKind::Up:
        case PointerEventKind::Cancel:
            if (!down) {
                return true;  // nothing to release
            }
            it->second.position = position;
            it->second.phase =
                e.kind == PointerEventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            // Also holds back a new press of this id until BeginFrame has removed the ended
            // finger; applied now, it would count as a duplicate press.
            blocked.push_back(e.pointerId);
            return true;
    }
    return true;
}

bool InputService::ApplyMouse(const PointerEvent& e, std::vector<int>& blocked) {
    mousePresent_ = true;
    const int button = e.mouseButton();
    if (!std::isnan(e.position.x)) {
        mousePosition_ = e.position;
    }
    switch (e.kind) {
        case PointerEventKind::Down:
            // Only a real change sets the down bit and blocks the mouse; a repeated press is
            // consumed without effect on the buttons.
            if (!mouseHeld_[button]) {
                mouseHeld_[button] = true;
                mouseDown_[button] = true;
                blocked.push_back(kMouseDeviceKey);
            }
            return true;
        case PointerEventKind::Move:
            return true;
        case PointerEventKind::Up:
        case PointerEventKind::Cancel:
            if (mouseHeld_[button]) {
                mouseHeld_[button] = false;
                mouseUp_[button] = true;
                blocked.push_back(kMouseDeviceKey);
            }
            return true;
    }
    return true;
}

bool InputService::Apply(const KeyEvent& e, std::vector<int>& blocked) {
    const int key = BlockKey(e.key);
    if (Contains(blocked, key)) {
        return false;
    }
    // In range without a check, because KeyDown and KeyUp refuse invalid codes before queuing.
    const auto index = static_cast<std::size_t>(e.key);
    if (e.down && !keysHeld_[index]) {
        keysHeld_[index] = true;
        keysDown_[index] = true;
        // Added only when the key becomes held, so a key held over several frames yields one
        // character.
        if (e.key == KeyCode::Backspace) {
            inputString_ += '\b';
        } else if (e.key == KeyCode::Return) {
            inputString_ += '\n';
        }
        blocked.push_back(key);
    } else if (!e.down && keysHeld_[index]) {
        keysHeld_[index] = false;
        keysUp_[index] = true;
        blocked.push_back(key);
    }
    return true;
}

// Lists touches by press order, not by id as the map does: if finger 5 went down before finger 2,
// it comes first.
void InputService::BuildTouches() {
    std::vector<std::pair<std::int64_t, int>> order;
    for (const auto& [id, finger] : fingers_) {
        order.emplace_back(finger.order, id);
    }
    std::sort(order.begin(), order.end());
    touches_.clear();
    const float dt = runtime_.time().unscaledDeltaTime;
    for (const auto& [unused, id] : order) {
        Finger& f = fingers_.at(id);
        // Only Stationary is upgraded. Began, Ended and Canceled must survive, even if the finger
        // also moved in the frame it lifted.
        if (f.phase == TouchPhase::Stationary && !(f.position == f.previous)) {
            f.phase = TouchPhase::Moved;
        }
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        t.rawPosition = f.raw;
        t.deltaPosition = f.phase == TouchPhase::Began ? Vector2{} : f.position - f.previous;
        t.deltaTime = dt;
        t.phase = f.phase;
        touches_.push_back(t);
    }
}

// Treats the fingers together as one button. With A down, pressing B gives no new down, and
// lifting A gives no up while B remains; the up comes once no finger is left.
void InputService::EmulateMouseFromTouches() {
    const bool held = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    touchDown_ = held && !touchHeld_;
    touchUp_ = !held && touchHeld_;
    touchHeld_ = held;
    // The front touch may be the one ending this frame, so a release still reports where it
    // happened. Without touches the position is left alone.
    if (!touches_.empty()) {
        mousePosition_ = touches_.front().position;
    }
}

void InputService::RunObservers() {
    // Iterating over a copy lets observers subscribe or unsubscribe during the loop. One removed
    // midway is still called this frame, unlike a feeder.
    const auto observers = callbacks_->observers;
    for (const auto& [id, observer] : observers) {
        SafeCall("input observer", [&] { observer(*this); });
    }
}

// ---- queries ----

bool InputService::GetMouseButton(int button) const {
    if (button < 0 || button >= kMouseButtons) {
        return false;
    }
    // Mouse and touch state are stored apart and joined in the queries, so releasing the real
    // button does not end a hold by a finger.
    return mouseHeld_[button] || (button == 0 && touchHeld_);
}

bool InputService::GetMouseButtonDown(int button) const {
    if (button < 0 || button >= kMouseButtons) {
        return false;
    }
    return mouseDown_[button] || (button == 0 && touchDown_);
}

bool InputService::GetMouseButtonUp(int button) const {
    if (button < 0 || button >= kMouseButtons) {
        return false;
    }
    return mouseUp_[button] || (button == 0 && touchUp_);
}

const Touch& InputService::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("touch index " + std::to_string(index) + " outside 0.." +
                                std::to_string(touchCount() - 1));
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool InputService::GetKey(KeyCode key) const {
    // Mouse key codes are answered from the button state, so Mouse0 follows touches too.
    if (const int b = MouseKeyButton(key); b >= 0) {
        return GetMouseButton(b);
    }
    return ValidKey(key) && keysHeld_[static_cast<std::size_t>(key)];
}

bool InputService::GetKeyDown(KeyCode key) const {
    if (const int b = MouseKeyButton(key); b >= 0) {
        return GetMouseButtonDown(b);
    }
    return ValidKey(key) && keysDown_[static_cast<std::size_t>(key)];
}

bool InputService::GetKeyUp(KeyCode key) const {
    if (const int b = MouseKeyButton(key); b >= 0) {
        return GetMouseButtonUp(b);
    }
    return ValidKey(key) && keysUp_[static_cast<std::size_t>(key)];
}

bool InputService::anyKey() const {
    return keysHeld_.any() || mouseHeld_.any() || touchHeld_;
}

bool InputService::anyKeyDown() const {
    return keysDown_.any() || mouseDown_.any() || touchDown_;
}

}  // namespace engine
