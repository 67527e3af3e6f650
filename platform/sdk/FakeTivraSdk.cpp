/*
 * Records the messages a game builds step by step through static Java calls. CreateMsg opens a
 * message, SetMsg and SetMsgInt append fields to it, PostMsg stores a copy under its ids, and
 * CompleteMsg closes it. At most one message is open at a time, and the handlers share it with the
 * accessors through a mutex-guarded state.
 */
#include "platform/sdk/FakeTivraSdk.h"

#include <mutex>
#include <optional>

namespace engine {

namespace detail {

struct TivraState {
    std::mutex mutex;
    // Holds a value only between CreateMsg and CompleteMsg.
    std::optional<FakeTivraSdk::Message> open;
    std::vector<FakeTivraSdk::Message> posted;
    int completed = 0;
    bool initialized = false;
    bool regionSet = false;
};

}  // namespace detail

FakeTivraSdk::FakeTivraSdk(java::FakeJavaRuntime& runtime)
    : runtime_(&runtime), state_(std::make_shared<detail::TivraState>()) {
    // The handlers capture this shared pointer instead of this, so they stay valid even if the
    // runtime keeps them longer than this object lives.
    const auto state = state_;
    const auto addField = [state](const std::string& name, const java::JavaValue& value) {
        const std::lock_guard lock(state->mutex);
        // A field set while no message is open is dropped. Fields keep their call order, and a
        // repeated name adds a second entry instead of replacing the first.
        if (state->open) {
            state->open->fields.emplace_back(name, value.ToString());
        }
    };
    runtime.DefineClass(kClass)
        .StaticField("appIn", java::JavaType::Object)
        .StaticField("AppId", std::int64_t{0})
        .StaticField("AppKey", java::JavaType::String)
        .StaticField("AppSecret", java::JavaType::String)
        .Static("SetDefaultRegion",
                [state] {
                    const std::lock_guard lock(state->mutex);
                    state->regionSet = true;
                })
        .Static("InitTivraSDK",
                [state] {
                    const std::lock_guard lock(state->mutex);
                    state->initialized = true;
                })
        .Static("CreateMsg",
                [state] {
                    const std::lock_guard lock(state->mutex);
                    // A message that was still open is discarded along with its fields.
                    state->open = Message{};
                })
        .Static("SetMsg", [addField](const std::string& name,
                                     const std::string& value) { addField(name, value); })
        .Static("SetMsgInt",
                [addField](const std::string& name, std::int32_t value) { addField(name, value); })
        .Static("SetMsgInt",
                [addField](const std::string& name, std::int64_t value) { addField(name, value); })
        .Static("PostMsg",
                [state](const std::string& id, const std::string& subId) {
                    const std::lock_guard lock(state->mutex);
                    // Posting copies the message and leaves it open, so two posts before
                    // CompleteMsg give two entries, the second including any fields added in
                    // between. With no open message nothing is recorded.
                    if (state->open) {
                        state->open->id = id;
                        state->open->subId = subId;
                        state->posted.push_back(*state->open);
                    }
                })
        .Static("CompleteMsg", [state] {
            const std::lock_guard lock(state->mutex);
            state->open.reset();
            // Counts each CompleteMsg call, even when no message was open or it was never posted,
            // so this can differ from the number of posted messages.
            ++state->completed;
        });
    runtime.MarkSecret(kClass, "AppKey");
    runtime.MarkSecret(kClass, "AppSecret");
}

std::vector<FakeTivraSdk::Message> FakeTivraSdk::Posted() const {
    // The vector is copied while the lock is held, so the caller's list does not change with later
    // posts.
    const std::lock_guard lock(state_->mutex);
    return state_->posted;
}

int FakeTivraSdk::completedCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->completed;
}

bool FakeTivraSdk::initialized() const {
    const std::lock_guard lock(state_->mutex);
    return state_->initialized;
}

bool FakeTivraSdk::regionSet() const {
    const std::lock_guard lock(state_->mutex);
    return state_->regionSet;
}

}  // namespace engine
