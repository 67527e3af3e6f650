#pragma once
#include <string>
#include <utility>

namespace CrossPromotion::Network {

// The outcome of every request operation of the transport; failures are values, never errors.
template <class T>
struct NetworkResult {
    bool IsSuccess = false;
    T Data{};
    std::string ErrorMessage;

    static NetworkResult Success(T data) { return NetworkResult{true, std::move(data), {}}; }
    static NetworkResult Failure(std::string errorMessage) {
        return NetworkResult{false, T{}, std::move(errorMessage)};
    }
};

}  // namespace CrossPromotion::Network
