/*
 * Reads and registers on a shared CancellationState; a token without one reports no cancellation
 * and returns an empty registration, dropping the callback.
 */
#include "platform/async/CancellationToken.h"

#include <utility>

#include "platform/async/CancellationState.h"
#include "platform/async/OperationCanceledError.h"

namespace engine {

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state)
    : state_(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->IsCancellationRequested();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledError();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) {
        return {};
    }
    const std::uint64_t id = state_->Register(std::move(callback));
    // With id 0 (the callback already ran, or the state is disposed) the registration keeps no
    // state and reports inactive.
    return CancellationRegistration(state_, id);
}

}  // namespace engine
