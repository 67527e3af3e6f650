#pragma once
#include <memory>
#include <string_view>

namespace RavoAds {

// The payload of the banner's events. It carries nothing yet, and every sender passes none.
class RavoAdsInfo {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.RavoAdsInfo";
    struct Record {};

    RavoAdsInfo() = default;  // none
    static RavoAdsInfo Make() {
        RavoAdsInfo info;
        info.record_ = std::make_shared<const Record>();
        return info;
    }
    bool IsNone() const { return record_ == nullptr; }

  private:
    std::shared_ptr<const Record> record_;
};

}  // namespace RavoAds
