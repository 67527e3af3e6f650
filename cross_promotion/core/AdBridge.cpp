#include "cross_promotion/core/AdBridge.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Debug.h"

namespace CrossPromotion {

AdBridge::AddDiamondsHandler& AdBridge::Provider() {
    static AddDiamondsHandler provider;
    return provider;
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

void AdBridge::ResetForTests() {
    Provider() = AddDiamondsHandler();
}

}  // namespace CrossPromotion
