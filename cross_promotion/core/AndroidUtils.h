#pragma once
#include <string>

namespace CrossPromotion::Utils {

// The installation check of the Android utility class "com.custom.pwAds.Utils".
class AndroidUtils {
  public:
    static constexpr const char* kUtilsClass = "com.custom.pwAds.Utils";

    // Whether the app is installed and can be launched; false when the check itself fails.
    static bool QueryPackage(const std::string& packageName);
};

}  // namespace CrossPromotion::Utils
