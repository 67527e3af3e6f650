/*
 * Registers a handler for each Java method name on the proxy, forwarding the call to the matching
 * callback member.
 */
#include "ads/OverSeaAdsCallBack.h"

namespace {

void RunIfSet(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

OverSeaAdsCallBack::OverSeaAdsCallBack() : JavaProxy(kInterfaceName) {
    // The member is looked up when the method fires, so a callback assigned after construction
    // still takes effect.
    On("onAdLoaded", [this] { RunIfSet(AdLoadCallBack); });
    On("onAdExpose", [this] { RunIfSet(adExposeCallBack); });
    On("onAdClick", [this] { RunIfSet(AdClickCallBack); });
    On("onAdDismissed", [this] { RunIfSet(AdDismissedCallBack); });
    On("onAdClose", [this] { RunIfSet(AdCloseCallBack); });
    On("onAdError", [this](std::int32_t code, const std::string& message) {
        if (adErrorCallBack) {
            adErrorCallBack(code, message);
        }
    });
}
