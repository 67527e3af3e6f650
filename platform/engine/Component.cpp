/*
 * Gives every component its shared services by passing the work on. Name, tag and transform come
 * from the owning game object, while delayed calls and routines go to the runtime's scheduler,
 * keyed by this component. Only the enabled flag is handled here, with the runtime told when a
 * change matters.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace engine {

Component::Component() = default;

// The callback bits describe the concrete type, which the copy shares. The owner, cloner and
// lifecycle flags keep their defaults.
Component::Component(const Component& other)
    : Object(CopyTag{}), frameCallbacks_(other.frameCallbacks_), enabled_(other.enabled_) {}

Component::~Component() = default;

// Valid only once the component is attached, as this and the next three accessors go straight
// through owner_.
Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the refresh, which receives only the component and so has to find the new
    // value in it.
    enabled_ = enabled;
    if (owner_ && owner_->activeInHierarchy()) {
        if (Runtime* rt = Runtime::TryCurrent()) {
            rt->RefreshComponent(*this);
        }
    }
}

std::string Component::typeName() const {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    // Cuts the namespace: "engine::AudioSource" becomes "AudioSource".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string Component::ToString() const {
    return (owner_ ? owner_->name() : std::string()) + " (" + std::string(typeName()) + ")";
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    // The period of -1 sets a single call apart from InvokeRepeating, whose period is never below
    // 0.
    Runtime::Current().scheduler().Invoke(*this, std::move(name), delaySeconds, -1.0,
                                          std::move(call));
}

void Component::InvokeRepeating(std::string name, float firstSeconds, float periodSeconds,
                                std::function<void()> call) {
    Runtime::Current().scheduler().Invoke(*this, std::move(name), firstSeconds,
                                          std::max(0.0f, periodSeconds), std::move(call));
}

void Component::CancelInvoke() {
    Runtime::Current().scheduler().CancelInvokes(*this);
}

void Component::CancelInvoke(std::string_view name) {
    Runtime::Current().scheduler().CancelInvoke(*this, name);
}

bool Component::IsInvoking() const {
    return Runtime::Current().scheduler().IsInvoking(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return Runtime::Current().scheduler().IsInvoking(*this, name);
}

Coroutine Component::StartCoroutine(Routine routine) {
    // The component's own enabled flag is not tested, so a disabled component on an active object
    // can still start a routine.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Debug::LogWarning("Routine not started: game object '" +
                          (owner_ ? owner_->name() : std::string()) + "' is inactive");
        return {};
    }
    return Runtime::Current().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) {
    // The handle alone picks the routine; this component is not passed along.
    Runtime::Current().scheduler().Stop(routine);
}

void Component::StopAllCoroutines() {
    Runtime::Current().scheduler().StopAll(*this);
}

}  // namespace engine
