#include "ads/AdsTypes.h"

#include "ads/ThreadedCallbackManager.h"
#include "platform/engine/TypeRegistry.h"

void RegisterAdsTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<ThreadedCallbackManager>("ThreadedCallbackManager");
}
