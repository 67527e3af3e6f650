#include "cross_promotion/network/HttpHandler.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"

namespace CrossPromotion::Network {

namespace {

engine::Handle<HttpHandler>& Registered() {
    static engine::Handle<HttpHandler> instance;
    return instance;
}

int& ReportCount() {
    static int count = 0;
    return count;
}

}  // namespace

HttpHandler* HttpHandler::Instance() {
    if (HttpHandler* live = Registered().get()) {
        return live;
    }
    const engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime || runtime->tearingDown()) {
        return nullptr;
    }
    if (auto* found = engine::FindObjectOfType<HttpHandler>()) {
        Registered() = found;
        return found;
    }
    engine::GameObject* holder =
        engine::GameObject::Create("(singleton) " + std::string(kTypeName));
    auto* created = holder->AddComponent<HttpHandler>();
    engine::DontDestroyOnLoad(*holder);
    return created;
}

void HttpHandler::Awake() {
    Registered() = this;
}

engine::Task<bool> HttpHandler::ReportLevel() {
    ++ReportCount();
    co_return true;
}

int HttpHandler::reportLevelCount() {
    return ReportCount();
}

void HttpHandler::ResetForTests() {
    ReportCount() = 0;
}

}  // namespace CrossPromotion::Network
