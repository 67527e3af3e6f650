/*
 * Fetches the echo service's answer and strips its line breaks, turning a standard exception into
 * an empty string so that a bid request can still be built.
 */
#include "ads/native/NetWorkTool.h"

#include "ads/native/HttpHelper.h"
#include "ads/native/NativeAdsEnvironment.h"
#include "platform/engine/Strings.h"

namespace RavoAds {

engine::Task<std::string> NetWorkTool::GetExtranetIp() {
    std::string address;
    try {
        const std::string url = NativeAdsEnvironment::Current().addressEchoUrl;
        address = co_await HttpHelper::Instance().DownloadString(url);
    } catch (const std::exception&) {
        co_return std::string();
    }
    co_return engine::Strings::RemoveChars(address, "\r\n");
}

}  // namespace RavoAds
