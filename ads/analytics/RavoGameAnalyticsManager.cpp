#include "ads/analytics/RavoGameAnalyticsManager.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"

namespace {

engine::Handle<RavoGameAnalyticsManager>& Registered() {
    static engine::Handle<RavoGameAnalyticsManager> instance;
    return instance;
}

std::vector<std::string>& Recorded() {
    static std::vector<std::string> events;
    return events;
}

}  // namespace

RavoGameAnalyticsManager* RavoGameAnalyticsManager::Instance() {
    if (RavoGameAnalyticsManager* live = Registered().get()) {
        return live;
    }
    const engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime || runtime->tearingDown()) {
        return nullptr;
    }
    if (auto* found = engine::FindObjectOfType<RavoGameAnalyticsManager>()) {
        Registered() = found;
        return found;
    }
    engine::GameObject* holder = engine::GameObject::Create(std::string(kTypeName));
    auto* created = holder->AddComponent<RavoGameAnalyticsManager>();
    engine::DontDestroyOnLoad(*holder);
    return created;
}

void RavoGameAnalyticsManager::Awake() {
    Registered() = this;
}

void RavoGameAnalyticsManager::TrackGameLevelStart(int level) {
    Record("start", level);
}

void RavoGameAnalyticsManager::TrackGameLevelSuccessful(int level) {
    Record("success", level);
}

void RavoGameAnalyticsManager::TrackGameLevelFailed(int level) {
    Record("fail", level);
}

const std::vector<std::string>& RavoGameAnalyticsManager::RecordedLevelEvents() {
    return Recorded();
}

void RavoGameAnalyticsManager::ResetForTests() {
    Recorded().clear();
}

void RavoGameAnalyticsManager::Record(std::string_view kind, int level) {
    Recorded().push_back(std::string(kind) + ":" + std::to_string(level));
}
