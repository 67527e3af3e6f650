#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Header fields in the order they were first set. Names compare without regard to case; a
// later Set of a name replaces the earlier value in place.
class HttpHeaders {
  public:
    using Entry = std::pair<std::string, std::string>;

    void Set(std::string name, std::string value);
    // Adds a field even when the name is already present (answers may repeat a field).
    void Add(std::string name, std::string value);
    void Remove(std::string_view name);
    bool Has(std::string_view name) const;
    // The first value of the name.
    std::optional<std::string> Get(std::string_view name) const;

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
