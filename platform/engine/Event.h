#pragma once
// A multicast event: an ordered invocation list of delegates. `+=` appends (duplicates allowed),
// `-=` removes the last equal entry; an invocation runs a snapshot of the list taken when it
// starts, so handlers may add or remove handlers. A throwing handler stops the rest and the
// error reaches the invoker. Handlers whose target object was destroyed are skipped.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = Delegate<void(Args...)>;

    Event& operator+=(Handler handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        const auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
        if (it != handlers_.rend()) {
            handlers_.erase(std::next(it).base());
        }
        return *this;
    }

    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) {
            handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasSubscribers() const { return !handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
