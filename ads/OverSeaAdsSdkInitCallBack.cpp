/*
 * Routes the Java side's start-up method names to the proxy's callback members, testing at each
 * call whether one is set.
 */
#include "ads/OverSeaAdsSdkInitCallBack.h"

OverSeaAdsSdkInitCallBack::OverSeaAdsSdkInitCallBack() : JavaProxy(kInterfaceName) {
    On("onStrategyInitComplete", [this] {
        if (strategyInitComplete) {
            strategyInitComplete();
        }
    });
    On("onMixAdInitComplete", [this] {
        if (mixAdInitComplete) {
            mixAdInitComplete();
        }
    });
    // The integer and the Java object are passed through unchanged.
    On("onChannelInitComplete",
       [this](std::int32_t code, const engine::java::JavaObject& channelAppInfoData) {
           if (channelInitComplete) {
               channelInitComplete(code, channelAppInfoData);
           }
       });
    On("onInitComplete", [this] {
        if (initComplete) {
            initComplete();
        }
    });
}
