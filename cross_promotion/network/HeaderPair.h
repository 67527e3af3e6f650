#pragma once
#include <string>
#include <utility>

namespace CrossPromotion::Network {

// A header set on every request of the transport; a pair with an empty key or value is skipped.
struct HeaderPair {
    std::string key;
    std::string value;

    HeaderPair() = default;
    HeaderPair(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}

    std::string ToString() const { return key + ": " + value; }
};

}  // namespace CrossPromotion::Network
