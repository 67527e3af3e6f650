#pragma once
#include <functional>
#include <memory>

namespace engine {

// Keeps a callback registered with the input service; dropping it unregisters. Safe to outlive
// the service (the runtime may be torn down first).
class InputSubscription {
  public:
    InputSubscription() = default;
    InputSubscription(std::weak_ptr<const void> owner, std::function<void()> cancel)
        : owner_(std::move(owner)), cancel_(std::move(cancel)) {}
    ~InputSubscription() { Reset(); }
    InputSubscription(InputSubscription&& other) noexcept { *this = std::move(other); }
    InputSubscription& operator=(InputSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            owner_ = std::move(other.owner_);
            cancel_ = std::move(other.cancel_);
            other.cancel_ = nullptr;
        }
        return *this;
    }
    InputSubscription(const InputSubscription&) = delete;
    InputSubscription& operator=(const InputSubscription&) = delete;

    bool active() const { return cancel_ && !owner_.expired(); }
    void Reset() {
        if (cancel_ && !owner_.expired()) {
            cancel_();
        }
        cancel_ = nullptr;
        owner_.reset();
    }

  private:
    std::weak_ptr<const void> owner_;
    std::function<void()> cancel_;
};

}  // namespace engine
