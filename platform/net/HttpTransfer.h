#pragma once
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class HttpTransferState;
}

// A request handed to the HttpClient, from Send until its completion has run. Copies name the
// same transfer; an empty handle names none.
class HttpTransfer {
  public:
    HttpTransfer() = default;
    explicit HttpTransfer(std::shared_ptr<detail::HttpTransferState> state);

    // Stops the exchange at once, from any thread: the connection is dropped and the completion
    // reports HttpErrorKind::Aborted, unless the exchange had already ended. Idempotent.
    void Abort() const;
    bool valid() const { return state_ != nullptr; }

    friend bool operator==(const HttpTransfer& a, const HttpTransfer& b) {
        return a.state_ == b.state_;
    }
    std::size_t Hash() const { return std::hash<const void*>()(state_.get()); }

  private:
    std::shared_ptr<detail::HttpTransferState> state_;
};

}  // namespace engine

template <>
struct std::hash<engine::HttpTransfer> {
    std::size_t operator()(const engine::HttpTransfer& transfer) const { return transfer.Hash(); }
};
