/*
 * Fills the engine's type registry with this module's types, pairing each registered name with a
 * C++ type and each field name with a member pointer. The configuration asset comes first, then
 * the network, core, archive and delay components. Two further functions add the user interface
 * and animation types.
 */
#include "cross_promotion/CrossPromotionTypes.h"

#include "cross_promotion/animation/AnimationTypes.h"
#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/core/DelayPromotion.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/network/HttpManager.h"
#include "cross_promotion/network/NetworkConfig.h"
#include "cross_promotion/ui/UITypes.h"
#include "platform/engine/TypeRegistry.h"

void RegisterCrossPromotionTypes() {
    using namespace CrossPromotion;
    // Held by reference so that the entries land in the shared registry and not in a local copy.
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The string is the name that data uses and the pointer is where the value goes. Renaming a
    // member therefore needs only its pointer changed here, while changing a string breaks the
    // match with data written under the old name. The leading underscores are part of those names.
    // The value's type is not written out, because the member pointer carries it.
    registry.Asset<Network::NetworkConfig>("CrossPromotion.Network.NetworkConfig")
        .Field("_baseUrl", &Network::NetworkConfig::_baseUrl)
        .Field("_apiEntryUrl", &Network::NetworkConfig::_apiEntryUrl)
        .Field("_resourceBaseUrl", &Network::NetworkConfig::_resourceBaseUrl)
        .Field("_requestTimeoutSeconds", &Network::NetworkConfig::_requestTimeoutSeconds)
        .Field("_connectTimeoutSeconds", &Network::NetworkConfig::_connectTimeoutSeconds)
        .Field("_downloadTimeoutSeconds", &Network::NetworkConfig::_downloadTimeoutSeconds)
        .Field("_maxRetryCount", &Network::NetworkConfig::_maxRetryCount)
        .Field("_retryDelaySeconds", &Network::NetworkConfig::_retryDelaySeconds)
        .Field("_retryDelayMultiplier", &Network::NetworkConfig::_retryDelayMultiplier)
        .Field("_enableCache", &Network::NetworkConfig::_enableCache)
        .Field("_enableApiResponseCache", &Network::NetworkConfig::_enableApiResponseCache)
        .Field("_enableImageResourceCache", &Network::NetworkConfig::_enableImageResourceCache)
        .Field("_cacheExpireHours", &Network::NetworkConfig::_cacheExpireHours)
        .Field("_maxCacheEntries", &Network::NetworkConfig::_maxCacheEntries)
        .Field("_enableDebugLog", &Network::NetworkConfig::_enableDebugLog)
        .Field("_logRequestDetails", &Network::NetworkConfig::_logRequestDetails)
        .Field("_logResponseDetails", &Network::NetworkConfig::_logResponseDetails)
        .Field("_defaultHeaders", &Network::NetworkConfig::_defaultHeaders)
        .Field("_environment", &Network::NetworkConfig::_environment)
        .Field("_developmentConfig", &Network::NetworkConfig::_developmentConfig)
        .Field("_testingConfig", &Network::NetworkConfig::_testingConfig)
        .Field("_productionConfig", &Network::NetworkConfig::_productionConfig);
    // Registered as a component, not an asset: the configuration is a field of the manager, under
    // its own name.
    registry.Component<Network::HttpManager>("CrossPromotion.Network.HttpManager")
        .Field("_networkConfig", &Network::HttpManager::_networkConfig);
    // No fields are listed, so this entry offers the component by name with nothing to set on it.
    registry.Component<Network::HttpHandler>("CrossPromotion.Network.HttpHandler");
    // Just the two memory diagnostics settings are registered as fields; another member of the
    // core needs its own Field call to be set by name.
    registry.Component<Core::CrossPromotionCore>("CrossPromotion.Core.CrossPromotionCore")
        .Field("enableMemoryDiagnostics", &Core::CrossPromotionCore::enableMemoryDiagnostics)
        .Field("memoryDiagnosticsIntervalSeconds",
               &Core::CrossPromotionCore::memoryDiagnosticsIntervalSeconds);
    registry.Component<Archive::ArchiveManager>("CrossPromotion.Archive.ArchiveManager");
    // The registered names follow the namespaces, and this class sits directly in CrossPromotion,
    // so its name has no middle part.
    registry.Component<DelayPromotion>("CrossPromotion.DelayPromotion")
        .Field("crosspromotion", &DelayPromotion::crosspromotion);
    // These two calls take no argument, so they do not use the reference above. Without them the
    // module's interface and animation types would be absent after this function returns.
    RegisterCrossPromotionUITypes();
    RegisterCrossPromotionAnimationTypes();
}
