#pragma once
#include <algorithm>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"

namespace engine {

// Advances the enabled components of one kind once per frame in the Animate phase (particles,
// animators, legacy animations, audio sources). Components join in OnEnable and leave in
// OnDisable; T::Advance(const TimeState&) picks the scaled or unscaled delta it runs on.
template <class T>
class FrameTicker : public RuntimeService {
  public:
    explicit FrameTicker(Runtime& runtime) : runtime_(runtime) {
        runtime.AddHook(Phase::Animate, [this] { Tick(); });
    }

    static void Add(T& item) { Runtime::Current().Service<FrameTicker>().Join(item); }
    static void Remove(T& item) {
        if (Runtime* runtime = Runtime::TryCurrent()) {
            if (auto* ticker = runtime->TryService<FrameTicker>()) {
                ticker->Leave(item);
            }
        }
    }

  private:
    void Join(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) {
            items_.emplace_back(&item);
        }
    }
    void Leave(T& item) {
        std::erase_if(items_, [&](const Handle<T>& h) { return h == &item || !h; });
    }
    void Tick() {
        // A snapshot: advancing one item may enable or disable others.
        const std::vector<Handle<T>> snapshot = items_;
        for (const Handle<T>& item : snapshot) {
            if (item && item->isActiveAndEnabled()) {
                item->Advance(runtime_.time());
            }
        }
        std::erase_if(items_, [](const Handle<T>& h) { return !h; });
    }

    Runtime& runtime_;
    std::vector<Handle<T>> items_;
};

}  // namespace engine
