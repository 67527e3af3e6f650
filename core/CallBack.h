#pragma once
#include <string>

#include "platform/engine/Delegate.h"
#include "platform/engine/TypeName.h"

// Listener types of the event centre: CallBack<> takes no argument, CallBack<T> one, up to five.
// Two listeners are the same when they bind the same member function to the same object.
template <class... Args>
using CallBack = engine::Delegate<void(Args...)>;

// Full name of a listener type, e.g. "CallBack" or "CallBack<bool>".
template <class... Args>
std::string CallBackTypeName() {
    if constexpr (sizeof...(Args) == 0) {
        return "CallBack";
    } else {
        return "CallBack<" + engine::TypeNameList<Args...>() + ">";
    }
}
