/*
 * Finds or creates a shared root object in the active scene and starts one independent coroutine
 * on it per delayed action.
 */
#include "core/DelayProcessor.h"

#include "core/CommonTools.h"
#include "platform/engine/GameObject.h"

void DelayProcessor::DelayProcess(float time, std::function<void()> action) {
    engine::GameObject* holder = CommonTools::FindSceneRoot("_DelayProcessor");
    if (!holder) {
        holder = engine::GameObject::Create("_DelayProcessor");
    }
    auto* processor = holder->GetComponent<DelayProcessor>();
    // Checked apart from the holder, since a root with that name may exist without the component.
    if (!processor) {
        processor = holder->AddComponent<DelayProcessor>();
    }
    processor->StartCoroutine(processor->Wait(time, std::move(action)));
}

engine::Routine DelayProcessor::Wait(float time, std::function<void()> action) {
    co_await engine::WaitForSeconds(time);
    if (action) {
        action();
    }
}
