#pragma once
#include <string>

#include "core/SimpleLetter.h"
#include "core/SimpleSender.h"
#include "core/Singleton.h"

namespace BaseSpace {
template <class T>
class SimpleSendBox : public Singleton<T> {};
}  // namespace BaseSpace

// Where producers drop letters, from any thread; delivery happens at the next pump.
template <class... Ts>
class SimpleSendBox : public BaseSpace::SimpleSendBox<SimpleSendBox<Ts...>> {
  public:
    static std::string FullTypeName() {
        return sizeof...(Ts) == 0 ? "SimpleSendBox"
                                  : "SimpleSendBox<" + engine::TypeNameList<Ts...>() + ">";
    }

    void Push(SimpleLetter<Ts...> letter) {
        SimpleSender<Ts...>::Instance().Enqueue(std::move(letter));
    }
};
