/*
 * Forwards cancelling, disposing and their queries to a state made in the constructor and shared
 * with copies and tokens, so that state lives on while one of them still holds it.
 */
#include "platform/async/CancellationSource.h"

#include "platform/async/CancellationState.h"

namespace engine {

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationToken CancellationSource::Token() const {
    return CancellationToken(state_);
}

void CancellationSource::Cancel() {
    state_->Cancel();
}

bool CancellationSource::IsCancellationRequested() const {
    return state_->IsCancellationRequested();
}

void CancellationSource::Dispose() {
    state_->Dispose();
}

bool CancellationSource::IsDisposed() const {
    return state_->IsDisposed();
}

}  // namespace engine
