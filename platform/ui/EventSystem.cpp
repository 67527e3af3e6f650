/*
 * Forwards to the runtime's UIService and keeps no state of its own, so every instance shares one
 * selection and one drag threshold. Enabling registers the component with the service and
 * disabling removes it. The other members, apart from current() and OnDisable, expect a service to
 * exist.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/UIService.h"

namespace engine {

EventSystem* EventSystem::current() {
    const UIService* ui = UIService::TryCurrent();
    return ui ? ui->currentEventSystem() : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return UIService::Current().selectedGameObject();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    UIService::Current().SetSelectedGameObject(object);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return UIService::Current().pointers().IsPointerOverGameObject(pointerId);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    return UIService::Current().RaycastAll(screen);
}

float EventSystem::pixelDragThreshold() const {
    return UIService::Current().pixelDragThreshold;
}

void EventSystem::setPixelDragThreshold(float pixels) {
    // Negative thresholds become 0, so -5 is stored as 0.
    UIService::Current().pixelDragThreshold = pixels < 0.0f ? 0.0f : pixels;
}

void EventSystem::OnEnable() {
    UIService::Current().Register(*this);
}

void EventSystem::OnDisable() {
    // With no current service there is nothing to unregister from, so disabling is then a no-op.
    if (UIService* ui = UIService::TryCurrent()) {
        ui->Unregister(*this);
    }
}

void EventSystem::RegisterType() {
    TypeRegistry::Instance().Component<EventSystem>("EventSystem");
}

}  // namespace engine
