#pragma once
// The module's component singleton. Instance() returns, under a per-type lock:
//   1. the cached component while its object lives;
//   2. else an active one of the loaded scenes (it keeps its scene's lifetime);
//   3. else the module's own component on an object that is switched off (the module's root
//      waits for its release time): that one is returned, not awoken, and starts with its root,
//      so asking early never makes a second module that starts before the release;
//   4. else a new object "(singleton) <T::kTypeName>" that survives scene loads.
// T declares `static constexpr std::string_view kTypeName` (its full type name). Creation is
// for the main thread only; none is made while the engine shuts down.
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"

namespace CrossPromotion::Core {

template <class T>
class CP_MonoSingleton : public engine::Component {
  public:
    static T* Instance() {
        std::lock_guard lock(lock_);
        if (T* cached = instance_.get()) {
            return cached;
        }
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        if (!runtime || runtime->tearingDown()) {
            return nullptr;
        }
        T* found = Find(*runtime);
        if (!found) {
            engine::GameObject* holder =
                engine::GameObject::Create("(singleton) " + std::string(T::kTypeName));
            found = holder->AddComponent<T>();
            engine::DontDestroyOnLoad(*holder);
        }
        instance_ = found;
        return found;
    }

    // The component when one exists, switched off or not; never makes one. For reads that
    // must not start the module (a flag that "starts false" is false without a module).
    static T* Existing() {
        std::lock_guard lock(lock_);
        if (T* cached = instance_.get()) {
            return cached;
        }
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        if (!runtime || runtime->tearingDown()) {
            return nullptr;
        }
        T* found = Find(*runtime);
        instance_ = found;
        return found;
    }

  private:
    static T* Find(engine::Runtime& runtime) {
        if (T* active = engine::FindObjectOfType<T>()) {
            return active;
        }
        T* inactive = nullptr;
        runtime.ForEachRoot([&](engine::GameObject& root) {
            if (!inactive) {
                inactive = root.GetComponentInChildren<T>(true);
            }
        });
        return inactive;
    }

    static inline engine::Handle<T> instance_;
    // Recursive: T's Awake runs inside the lookup that creates it and may ask for itself.
    static inline std::recursive_mutex lock_;
};

}  // namespace CrossPromotion::Core
