/*
 * Owns one callback registration and removes it on destruction, so a callback cannot outlive what
 * its holder guards. Dispose may block while the callback runs on another thread, so don't call it
 * holding a lock the callback needs.
 */
#include "platform/async/CancellationRegistration.h"

#include <utility>

#include "platform/async/CancellationState.h"

namespace engine {

CancellationRegistration::CancellationRegistration(std::shared_ptr<detail::CancellationState> state,
                                                   std::uint64_t id)
    : state_(id != 0 ? std::move(state) : nullptr), id_(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(
    CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The callback held so far is removed first; overwriting its id would leave it registered
        // with no handle to remove it.
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() {
    Dispose();
}

void CancellationRegistration::Dispose() {
    if (state_) {
        state_->Unregister(std::exchange(id_, 0));
        state_.reset();
    }
}

}  // namespace engine
