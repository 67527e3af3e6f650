#pragma once
// The bridge's ad callback interface (com.quarlend.admob.overseasadsbridge.Interface.AdsCallback),
// implemented for the Java side, one per ad unit. Each method runs its game callback when one
// is set and does nothing otherwise. The Java side calls it on its own threads: set the
// callbacks before the proxy is handed over, and make them safe to run off the main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/java/JavaProxy.h"

class OverSeaAdsCallBack : public engine::java::JavaProxy {
  public:
    static constexpr const char* kInterfaceName =
        "com.quarlend.admob.overseasadsbridge.Interface.AdsCallback";

    OverSeaAdsCallBack();

    std::function<void()> AdLoadCallBack;
    std::function<void()> adExposeCallBack;
    std::function<void()> AdClickCallBack;
    std::function<void()> AdDismissedCallBack;
    std::function<void()> AdCloseCallBack;
    std::function<void(std::int32_t, const std::string&)> adErrorCallBack;
};
