#pragma once
// Reads the exchange's answer to a bid request and the native answer inside the chosen bid.
//
// Reading is lenient where the exchange is loose (a missing member reads as empty or 0, a price
// may come as a number or as a text holding one) and strict about what makes an ad: anything
// that does not lead to a usable bid — no JSON, a top-level "ext" (the exchange's way of saying
// "no bid"), no bid list, an empty one, an "adm" that is not JSON or has no asset list — reads
// as "no ad" (none), never as an error, so that a caller simply asks again later.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RavoAds {

// A parsed JSON document as the native-ad code keeps it (members in the order received).
using JsonNode = nlohmann::ordered_json;
using JsonDocument = std::shared_ptr<const JsonNode>;

struct BidCandidate {
    float price = 0.0f;
    std::string adm;       // the native answer, itself JSON text
    std::string deeplink;  // empty when absent
};

struct NativeAsset {
    std::string title;                    // empty when absent
    std::optional<std::string> imageUrl;  // set when the asset has an "img"
};

struct NativeAnswer {
    JsonDocument adm;
    bool fromAssetMember = false;  // "asset" was used, rather than "assets"
    // Only the assets whose "required" is the number 1, in order.
    std::vector<NativeAsset> requiredAssets;
    bool hasLink = false;
    std::string linkUrl;
};

class BidAnswerReader {
  public:
    // Documents nested deeper than this are refused (they would only exhaust the stack).
    static constexpr int kMaxDepth = 256;

    // The bids of an answer; none for "no ad". Never throws.
    static std::optional<std::vector<BidCandidate>> ReadBids(std::string_view body);
    // The bid with the highest price (as single-precision numbers), the first of equals.
    static std::size_t BestBid(const std::vector<BidCandidate>& bids);
    // The native answer of a bid's "adm"; none when it is not an ad. Never throws.
    static std::optional<NativeAnswer> ReadNative(std::string_view adm);

    // A JSON document, or none for text that is not JSON (or nested too deep).
    static JsonDocument Parse(std::string_view text);
    // The URL texts at native.imptrackers and native.link.clicktrackers of a native answer
    // (entries that are not texts are skipped).
    static std::vector<std::string> ImpTrackers(const JsonNode& adm);
    static std::vector<std::string> ClickTrackers(const JsonNode& adm);
    // Compact JSON text of a node, as logged.
    static std::string Text(const JsonNode& node);
};

}  // namespace RavoAds
