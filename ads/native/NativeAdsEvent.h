#pragma once
// A public event of the banner manager: handlers are added and removed with += and -=, and the
// manager raises it. An event without handlers does nothing.
#include <functional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/TypeName.h"

namespace RavoAds {

template <class... Args>
class NativeAdsEvent {
  public:
    using Handler = engine::Delegate<void(Args...)>;

    NativeAdsEvent& operator+=(Handler handler) {
        event_ += std::move(handler);
        if (onAdd_) {
            onAdd_(*this);
        }
        return *this;
    }
    NativeAdsEvent& operator-=(const Handler& handler) {
        event_ -= handler;
        return *this;
    }
    std::size_t size() const { return event_.size(); }
    // The subscription's text, as logged: its type and how many handlers it holds.
    std::string Text() const {
        return "Action<" + engine::TypeNameList<Args...>() + "> (" + std::to_string(size()) +
               " handlers)";
    }

    // The manager's side.
    void Raise(Args... args) const { event_.Invoke(args...); }
    void WhenAdded(std::function<void(const NativeAdsEvent&)> onAdd) { onAdd_ = std::move(onAdd); }
    void Clear() { event_.Clear(); }

  private:
    engine::Event<Args...> event_;
    std::function<void(const NativeAdsEvent&)> onAdd_;
};

}  // namespace RavoAds
