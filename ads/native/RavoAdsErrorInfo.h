#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace RavoAds {

// The error of a failed banner load or show: a text, or none. It converts from a text (a new
// record holding it) and to a text (its errorInof; "" for none).
class RavoAdsErrorInfo {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.RavoAdsErrorInfo";

    RavoAdsErrorInfo() = default;            // none
    RavoAdsErrorInfo(std::string errorInof)  // NOLINT: converts from a text, like the record
        : errorInof_(std::make_shared<const std::string>(std::move(errorInof))) {}
    operator std::string() const { return errorInof(); }  // NOLINT

    bool IsNone() const { return errorInof_ == nullptr; }
    std::string errorInof() const { return errorInof_ ? *errorInof_ : std::string(); }

  private:
    std::shared_ptr<const std::string> errorInof_;
};

}  // namespace RavoAds
