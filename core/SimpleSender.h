#pragma once
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/Senderable.h"
#include "core/SimpleLetter.h"
#include "core/SimpleMail.h"
#include "core/SimpleMailManager.h"
#include "core/Singleton.h"
#include "platform/engine/Debug.h"

namespace BaseSpace {
// Base of the senders: registers itself with the mail manager when it is made.
template <class T>
class SimpleSender : public Singleton<T>, public Senderable {
  public:
    void SenderRegiseter() override { SimpleMailManager::Instance().Register(this); }
    void SenderUnRegiseter() override {}
    void Update() override {}
};
}  // namespace BaseSpace

// Owns the thread-safe queue of one channel and drains it into that channel's mailbox.
template <class... Ts>
class SimpleSender : public BaseSpace::SimpleSender<SimpleSender<Ts...>> {
  public:
    using Letter = SimpleLetter<Ts...>;

    static std::string FullTypeName() {
        return sizeof...(Ts) == 0 ? "SimpleSender"
                                  : "SimpleSender<" + engine::TypeNameList<Ts...>() + ">";
    }

    SimpleSender() {
        engine::Debug::Log("SimpleSender Register");
        this->SenderRegiseter();
    }

    void Enqueue(Letter letter) {
        std::lock_guard lock(lock_);
        mail_.push_back(std::move(letter));
    }

    // Letters pushed while draining, also by the handlers, are delivered in the same pump.
    void Update() override {
        while (std::optional<Letter> letter = TakeOldest()) {
            Deliver(*letter);
        }
    }

  private:
    std::optional<Letter> TakeOldest() {
        std::lock_guard lock(lock_);
        if (mail_.empty()) {
            return std::nullopt;
        }
        Letter letter = std::move(mail_.front());
        mail_.pop_front();
        return letter;
    }

    static void Deliver(const Letter& l) {
        auto& box = SimpleMail<Ts...>::Instance();
        if constexpr (sizeof...(Ts) == 0) {
            box.Execute(l.id);
        } else if constexpr (sizeof...(Ts) == 1) {
            box.Execute(l.id, l.t1);
        } else if constexpr (sizeof...(Ts) == 2) {
            box.Execute(l.id, l.t1, l.t2);
        } else {
            box.Execute(l.id, l.t1, l.t2, l.t3);
        }
    }

    std::mutex lock_;
    std::deque<Letter> mail_;
};
