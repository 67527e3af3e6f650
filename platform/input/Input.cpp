/*
 * Forwards the game's static input queries to the InputService of the current runtime, which is
 * looked up anew on each call, so no input state is kept here.
 */
#include "platform/input/Input.h"

#include "platform/input/InputService.h"

namespace engine {

bool Input::GetMouseButton(int button) {
    return InputService::Current().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return InputService::Current().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return InputService::Current().GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
    const Vector2 p = InputService::Current().mousePosition();
    return {p.x, p.y, 0.0f};
}
int Input::touchCount() {
    return InputService::Current().touchCount();
}
// Returns a copy, which stays as it was when the next sampling rebuilds the service's list. The
// service's std::out_of_range for a bad index passes through to the caller.
Touch Input::GetTouch(int index) {
    return InputService::Current().GetTouch(index);
}
std::vector<Touch> Input::touches() {
    return InputService::Current().touches();
}
bool Input::GetKey(KeyCode key) {
    return InputService::Current().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return InputService::Current().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return InputService::Current().GetKeyUp(key);
}
bool Input::anyKey() {
    return InputService::Current().anyKey();
}
bool Input::anyKeyDown() {
    return InputService::Current().anyKeyDown();
}
std::string Input::inputString() {
    return InputService::Current().inputString();
}

}  // namespace engine
