/*
 * Holds the host's two handlers and calls them on request. A missing handler ends in a logged
 * warning, and a std::exception from one is logged and goes no further, so a request does not
 * interrupt the module code that made it.
 */
#include "cross_promotion/core/AdBridge.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Debug.h"

namespace CrossPromotion {

AdBridge::ShowRewardAdHandler& AdBridge::RewardProvider() {
    // Created on first use, so a handler can be stored even while other static objects are still
    // being initialised.
    static ShowRewardAdHandler provider;
    return provider;
}

AdBridge::AddDiamondsHandler& AdBridge::Provider() {
    static AddDiamondsHandler provider;
    return provider;
}

void AdBridge::ConfigureShowRewardAd(ShowRewardAdHandler handler) {
    RewardProvider() = std::move(handler);
}

bool AdBridge::IsConfigured() {
    return static_cast<bool>(RewardProvider());
}

void AdBridge::RequestRewardAd(Action onSuccess) {
    // Works on a copy, so a provider that stores or clears the handler during the call does not
    // replace the one being run.
    const ShowRewardAdHandler provider = RewardProvider();
    if (!provider) {
        engine::Debug::LogWarning("[CrossPromotion] 未配置激励广告提供者，已忽略本次请求。");
        return;
    }
    try {
        provider(std::move(onSuccess));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[CrossPromotion] 调用激励广告失败: ") + error.what());
    }
}

void AdBridge::ConfigureAddDiamonds(AddDiamondsHandler handler) {
    Provider() = std::move(handler);
}

void AdBridge::AddDiamonds(int amount) {
    if (amount <= 0) {
        return;
    }
    const AddDiamondsHandler provider = Provider();
    if (!provider) {
        engine::Debug::LogWarningf("[CrossPromotion] 未配置加钻提供者，忽略本次请求: +{}", amount);
        return;
    }
    try {
        provider(amount);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[CrossPromotion] 加钻失败: ") + error.what());
    }
}

// Empties both hooks, so that one test's handlers do not reach the next.
void AdBridge::ResetForTests() {
    RewardProvider() = ShowRewardAdHandler();
    Provider() = AddDiamondsHandler();
}

}  // namespace CrossPromotion
