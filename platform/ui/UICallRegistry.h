#pragma once
// Methods that scene documents may bind to widget events, the way handlers are bound in an
// editor ("this button calls SwitchScenes.OnBtnClick"). Game code registers the methods it
// offers at start-up:
//
//   UICallRegistry::Instance().Add<SwitchScenes>("OnBtnClick", &SwitchScenes::OnBtnClick);
//   UICallRegistry::Instance().Add<Cutter>("OnPointerDownDelegate",
//                                          &Cutter::OnPointerDownDelegate);  // takes the event
//
// A method without parameters can be bound to any event; one with parameters only to events
// that pass those arguments. A method taking one int or one bool can also be bound to any
// event with the value written in the document ("argument": 3, "argument": true), the way an
// editor stores a call's argument:
//
//   UICallRegistry::Instance().Add<ChestCtrl>("SelectOneChest", &ChestCtrl::SelectOneChest);
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>

#include "platform/engine/Component.h"

namespace engine {

class UICallRegistry {
  public:
    static UICallRegistry& Instance();

    template <class T, class... Args>
    void Add(std::string method, void (T::*fn)(Args...)) {
        static_assert(std::is_base_of_v<Component, T>);
        std::function<void(Component&, Args...)> call = [fn](Component& c, Args... args) {
            (static_cast<T&>(c).*fn)(std::forward<Args>(args)...);
        };
        calls_[Key{typeid(T), std::move(method), typeid(void(Args...))}] = std::move(call);
    }

    // The call for `method` of component type `type` taking the event's arguments, or one
    // taking none; empty when neither is registered.
    template <class... Args>
    std::function<void(Component&, Args...)> Find(std::type_index type,
                                                  std::string_view method) const {
        if (const std::any* exact = Lookup(type, method, typeid(void(Args...)))) {
            return std::any_cast<std::function<void(Component&, Args...)>>(*exact);
        }
        if constexpr (sizeof...(Args) > 0) {
            if (const std::any* bare = Lookup(type, method, typeid(void()))) {
                auto call = std::any_cast<std::function<void(Component&)>>(*bare);
                return [call](Component& c, Args...) { call(c); };
            }
        }
        return {};
    }

    // The call for `method` of component type `type` taking exactly (A); empty when none is
    // registered. Used for calls whose argument the document gives.
    template <class A>
    std::function<void(Component&, A)> FindExact(std::type_index type,
                                                 std::string_view method) const {
        if (const std::any* exact = Lookup(type, method, typeid(void(A)))) {
            return std::any_cast<std::function<void(Component&, A)>>(*exact);
        }
        return {};
    }

  private:
    struct Key {
        std::type_index type;
        std::string method;
        std::type_index signature;
        bool operator<(const Key& o) const {
            return std::tie(type, method, signature) < std::tie(o.type, o.method, o.signature);
        }
    };

    const std::any* Lookup(std::type_index type, std::string_view method,
                           std::type_index signature) const;

    std::map<Key, std::any> calls_;
};

}  // namespace engine
