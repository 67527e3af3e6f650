#pragma once
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
class CancellationState;
}

// A callback registered on a CancellationToken. Destroying (or disposing) the registration
// removes the callback; once that returns the callback is not running on another thread and will
// not run. Move-only.
class CancellationRegistration {
  public:
    CancellationRegistration() = default;
    CancellationRegistration(std::shared_ptr<detail::CancellationState> state, std::uint64_t id);
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    // True while the callback is registered and has not run.
    bool active() const { return id_ != 0; }
    void Dispose();

  private:
    std::shared_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
