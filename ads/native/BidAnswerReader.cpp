/*
 * Reads an ad exchange's answer in two stages: ReadBids lists the bids of the first seat, and
 * ReadNative parses one bid's adm text, itself a JSON document, into the parts of a native ad.
 * BestBid picks between the stages. Both go through Parse, which turns malformed or too deeply
 * nested text into null, and optional members are looked up through helpers that accept wrong
 * types. The tracker readers work later on the parsed adm tree.
 */
#include "ads/native/BidAnswerReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Strings.h"

namespace RavoAds {

namespace {

// Present and not null: how the exchange's optional members are tested.
const JsonNode* Member(const JsonNode& node, std::string_view name) {
    if (!node.is_object()) {
        return nullptr;
    }
    const auto it = node.find(name);
    if (it == node.end() || it->is_null()) {
        return nullptr;
    }
    // Points into the caller's tree, so it is valid only as long as that document lives.
    return &*it;
}

// A missing member and one of another type both read as empty text.
std::string TextOf(const JsonNode* node) {
    return node && node->is_string() ? node->get<std::string>() : std::string();
}

// Accepts a number or a numeric string, so 1.25 and "1.25" give the same price; anything else is
// 0.
float PriceOf(const JsonNode* node) {
    if (!node) {
        return 0.0f;
    }
    if (node->is_number()) {
        // A price beyond the float range compares as the largest one: converting it as it
        // stands would be undefined.
        const double price = node->get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        if (std::isnan(price)) {
            return 0.0f;
        }
        return static_cast<float>(std::clamp(price, -kMax, kMax));
    }
    float value = 0.0f;
    if (node->is_string() && engine::Strings::TryParseFloat(node->get<std::string>(), value)) {
        return value;
    }
    return 0.0f;
}

// 1 and 1.0 pass; true and the string "1" do not, because neither is a JSON number.
bool IsNumberOne(const JsonNode* node) {
    return node && node->is_number() && node->get<double>() == 1.0;
}

// The deepest nesting of arrays and objects, counted on the raw text (strings skipped), so
// that a hostile document is refused before the recursive parts of the JSON library see it.
bool NestingWithin(std::string_view text, int limit) {
    // With a limit of 2, "[[1]]" passes and "[[[1]]]" is refused at its third bracket. Whether the
    // brackets match in kind is left to the parser.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string and
                // brackets after it are still skipped.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the count below zero; the parser refuses such text
            // at that bracket.
            --depth;
        }
    }
    return true;
}

// Keeps the list's order and drops entries that are not strings; no list gives an empty result.
std::vector<std::string> TextsOf(const JsonNode* list) {
    std::vector<std::string> out;
    if (!list || !list->is_array()) {
        return out;
    }
    for (const JsonNode& entry : *list) {
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        }
    }
    return out;
}

// The image URL is the member's JSON text without its quotes: a missing "url" gives "null".
std::string ImageUrlOf(const JsonNode& img) {
    const auto it = img.is_object() ? img.find("url") : img.end();
    const std::string text =
        it == img.end() ? "null" : it->dump(-1, ' ', false, JsonNode::error_handler_t::replace);
    return engine::Strings::RemoveChars(text, "\"");
}

}  // namespace

// The final false turns parser exceptions off, so bad text comes back as a discarded value. The
// text "null" is valid JSON and gives a document, so callers still have to check what the root is.
JsonDocument BidAnswerReader::Parse(std::string_view text) {
    if (!NestingWithin(text, kMaxDepth)) {
        return nullptr;
    }
    JsonNode node = JsonNode::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) {
        return nullptr;
    }
    return std::make_shared<const JsonNode>(std::move(node));
}

std::optional<std::vector<BidCandidate>> BidAnswerReader::ReadBids(std::string_view body) {
    const JsonDocument answer = Parse(body);
    // An "ext" member at the top level rejects the whole answer, unless its value is null.
    if (!answer || !answer->is_object() || Member(*answer, "ext")) {
        return std::nullopt;
    }
    const JsonNode* seatbid = Member(*answer, "seatbid");
    if (!seatbid || !seatbid->is_array() || seatbid->empty()) {
        return std::nullopt;
    }
    const JsonNode* bids = Member(seatbid->front(), "bid");
    if (!bids || !bids->is_array() || bids->empty()) {
        return std::nullopt;
    }
    std::vector<BidCandidate> out;
    out.reserve(bids->size());
    // Each bid gets an entry, even without a price or adm, so positions in the result match those
    // in the answer. BestBid's index relies on this.
    for (const JsonNode& bid : *bids) {
        BidCandidate candidate;
        candidate.price = PriceOf(Member(bid, "price"));
        candidate.adm = TextOf(Member(bid, "adm"));
        if (const JsonNode* ext = Member(bid, "ext")) {
            candidate.deeplink = TextOf(Member(*ext, "deeplink"));
        }
        out.push_back(std::move(candidate));
    }
    return out;
}

// Prices 1.2, 3.0, 3.0 give index 1: the strict comparison keeps the earlier of equal bids. An
// empty list also gives 0, which is no valid index; ReadBids never returns one.
std::size_t BidAnswerReader::BestBid(const std::vector<BidCandidate>& bids) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < bids.size(); ++i) {
        if (bids[i].price > bids[best].price) {
            best = i;
        }
    }
    return best;
}

std::optional<NativeAnswer> BidAnswerReader::ReadNative(std::string_view adm) {
    JsonDocument document = Parse(adm);
    if (!document) {
        return std::nullopt;
    }
    const JsonNode* native = Member(*document, "native");
    NativeAnswer answer;
    const JsonNode* assets = native ? Member(*native, "asset") : nullptr;
    // "assets" is tried only when "asset" is missing or null. An "asset" of the wrong type is not
    // replaced by it and ends in no answer.
    answer.fromAssetMember = assets != nullptr;
    if (!assets && native) {
        assets = Member(*native, "assets");
    }
    if (!assets || !assets->is_array()) {
        return std::nullopt;
    }
    for (const JsonNode& asset : *assets) {
        if (!IsNumberOne(Member(asset, "required"))) {
            continue;
        }
        // A required asset with neither title nor image still adds an entry, with its fields left
        // empty.
        NativeAsset used;
        if (const JsonNode* title = Member(asset, "title")) {
            used.title = TextOf(Member(*title, "text"));
        }
        if (const JsonNode* img = Member(asset, "img")) {
            used.imageUrl = ImageUrlOf(*img);
        }
        answer.requiredAssets.push_back(std::move(used));
    }
    // native cannot be null here, because the assets tested above were found inside it.
    if (const JsonNode* link = Member(*native, "link")) {
        answer.hasLink = true;
        answer.linkUrl = TextOf(Member(*link, "url"));
    }
    // Hands over the shared document without copying the tree, so the trackers can be read from it
    // later.
    answer.adm = std::move(document);
    return answer;
}

// Expects the whole adm tree, with "native" at its root, and not the native object itself.
std::vector<std::string> BidAnswerReader::ImpTrackers(const JsonNode& adm) {
    const JsonNode* native = Member(adm, "native");
    return TextsOf(native ? Member(*native, "imptrackers") : nullptr);
}

std::vector<std::string> BidAnswerReader::ClickTrackers(const JsonNode& adm) {
    const JsonNode* native = Member(adm, "native");
    const JsonNode* link = native ? Member(*native, "link") : nullptr;
    return TextsOf(link ? Member(*link, "clicktrackers") : nullptr);
}

// Writes compact JSON on one line; the replace handler puts a substitute character for invalid
// UTF-8, where the default would throw.
std::string BidAnswerReader::Text(const JsonNode& node) {
    return node.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}

}  // namespace RavoAds
