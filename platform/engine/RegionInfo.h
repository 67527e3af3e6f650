#pragma once
// The platform's region table: ISO 3166-1 two-letter country and region codes.
#include <string>
#include <string_view>

namespace engine {

class RegionInfo {
  public:
    // A region by its two-letter code ("in", "IN") or by a specific culture's name ("hi-IN");
    // letter case does not matter. Anything else throws std::invalid_argument.
    explicit RegionInfo(std::string_view name);

    // The upper-case two-letter code ("IN").
    const std::string& TwoLetterISORegionName() const { return code_; }

    static bool IsKnownCode(std::string_view code);

  private:
    std::string code_;
};

}  // namespace engine
