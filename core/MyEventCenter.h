#pragma once
// Process-wide publish and subscribe table for the few game events that connect objects which
// hold no reference to each other. Each event code has one chain of listeners of one listener
// type; adding, removing or broadcasting with another listener type raises an error at once.
// Broadcasts are synchronous and call the chain as it was when the broadcast began. A listener
// whose object was destroyed stays in its chain but is never called. Main thread only.
#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "core/CallBack.h"
#include "core/MyEventType.h"

class MyEventCenter {
  public:
    template <class... Args>
    static void AddListener(MyEventType eventType, CallBack<Args...> callBack);
    template <class... Args>
    static void RemoveListener(MyEventType eventType, const CallBack<Args...>& callBack);
    template <class... Args>
    static void Broadcast(MyEventType eventType, Args... args);

    // Member-function shorthands: AddListener(type, this, &T::OnSkin).
    template <class T, class... Args>
    static void AddListener(MyEventType eventType, T* target, void (T::*method)(Args...)) {
        AddListener<Args...>(eventType, CallBack<Args...>::Bind(target, method));
    }
    template <class T, class... Args>
    static void RemoveListener(MyEventType eventType, T* target, void (T::*method)(Args...)) {
        RemoveListener<Args...>(eventType, CallBack<Args...>::Bind(target, method));
    }

    // Whether the event has an entry (tests and diagnostics).
    static bool HasEntry(MyEventType eventType) { return Table().count(eventType) != 0; }
    // The game never clears the table; a test that restarts the engine starts from an empty one.
    static void ResetForTests() { Table().clear(); }

  private:
    struct Entry {
        std::type_index type = typeid(void);
        std::string typeName;
        std::any chain;  // std::vector<CallBack<Args...>>, empty while the entry holds none
    };
    static std::map<MyEventType, Entry>& Table();
    static std::string Format(std::string text, const std::string& a, const std::string& b = "",
                              const std::string& c = "");
};

template <class... Args>
void MyEventCenter::AddListener(MyEventType eventType, CallBack<Args...> callBack) {
    using Chain = std::vector<CallBack<Args...>>;
    auto& table = Table();
    Entry& entry = table[eventType];
    if (entry.chain.has_value() && entry.type != typeid(Chain)) {
        throw std::runtime_error(Format(
            "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
            ToString(eventType), entry.typeName, CallBackTypeName<Args...>()));
    }
    if (!entry.chain.has_value()) {
        entry.type = typeid(Chain);
        entry.typeName = CallBackTypeName<Args...>();
        entry.chain = Chain{};
    }
    std::any_cast<Chain&>(entry.chain).push_back(std::move(callBack));
}

template <class... Args>
void MyEventCenter::RemoveListener(MyEventType eventType, const CallBack<Args...>& callBack) {
    using Chain = std::vector<CallBack<Args...>>;
    auto& table = Table();
    const auto it = table.find(eventType);
    if (it == table.end()) {
        throw std::runtime_error(Format("移除监听错误：没有事件码{0}", ToString(eventType)));
    }
    Entry& entry = it->second;
    if (!entry.chain.has_value()) {
        throw std::runtime_error(
            Format("移除监听错误：事件{0}没有对应的委托", ToString(eventType)));
    }
    if (entry.type != typeid(Chain)) {
        throw std::runtime_error(
            Format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}"
                   "，要移除的委托类型为{2}",
                   ToString(eventType), entry.typeName, CallBackTypeName<Args...>()));
    }
    Chain& chain = std::any_cast<Chain&>(entry.chain);
    for (auto last = chain.rbegin(); last != chain.rend(); ++last) {
        if (*last == callBack) {
            chain.erase(std::next(last).base());
            break;
        }
    }
    if (chain.empty()) {
        table.erase(it);
    }
}

template <class... Args>
void MyEventCenter::Broadcast(MyEventType eventType, Args... args) {
    using Chain = std::vector<CallBack<Args...>>;
    auto& table = Table();
    const auto it = table.find(eventType);
    if (it == table.end()) {
        return;
    }
    if (!it->second.chain.has_value() || it->second.type != typeid(Chain)) {
        throw std::runtime_error(
            Format("广播事件错误：事件{0}对应委托具有不同的类型", ToString(eventType)));
    }
    const Chain snapshot = std::any_cast<const Chain&>(it->second.chain);
    for (const auto& listener : snapshot) {
        listener(args...);
    }
}
