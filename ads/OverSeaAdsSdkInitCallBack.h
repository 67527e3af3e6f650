#pragma once
// The bridge's start-up callback interface
// (com.quarlend.admob.overseasadsbridge.Interface.SdkInitCallBack), implemented for the Java
// side. Each method runs its game callback when one is set and does nothing otherwise. The
// Java side calls it on its own threads: set the callbacks before the proxy is handed over, and
// make them safe to run off the main thread.
#include <cstdint>
#include <functional>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

class OverSeaAdsSdkInitCallBack : public engine::java::JavaProxy {
  public:
    static constexpr const char* kInterfaceName =
        "com.quarlend.admob.overseasadsbridge.Interface.SdkInitCallBack";

    OverSeaAdsSdkInitCallBack();

    std::function<void()> strategyInitComplete;
    std::function<void()> mixAdInitComplete;
    std::function<void()> initComplete;
    std::function<void(std::int32_t, const engine::java::JavaObject&)> channelInitComplete;
};
