/*
 * Keeps header fields as a list in insertion order and finds names without regard to case. Add
 * always appends, so a name may occur several times; Get returns the first match and Remove erases
 * all of them.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

void HttpHeaders::Set(std::string name, std::string value) {
    for (Entry& entry : entries_) {
        if (NamesEqual(entry.first, name)) {
            // Changes the first match in place, keeping its position and original spelling.
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Add(std::string name, std::string value) {
    entries_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Remove(std::string_view name) {
    std::erase_if(entries_, [&](const Entry& entry) { return NamesEqual(entry.first, name); });
}

bool HttpHeaders::Has(std::string_view name) const {
    return Get(name).has_value();
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (NamesEqual(entry.first, name)) {
            return entry.second;
        }
    }
    return std::nullopt;
}

}  // namespace engine
