#pragma once
// Mailboxes of the message bus: one handler per id and channel shape. Handlers bound to an
// object (Delegate::Bind / Delegate::Owned) are skipped once the object is gone. The shapes
// differ in what they log and in how they treat an id without a handler, as their users expect.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/JvqLog.h"
#include "core/Singleton.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/TypeName.h"

namespace BaseSpace {
template <class T>
class SimpleMail : public Singleton<T> {};
}  // namespace BaseSpace

// Raised out of the pump for a letter whose id has no handler on the 0- and 2-value channels.
class MissingKeyError : public std::out_of_range {
  public:
    explicit MissingKeyError(const std::string& id)
        : std::out_of_range("The given key '" + id + "' was not present in the mailbox.") {}
};

template <class... Ts>
class SimpleMail : public BaseSpace::SimpleMail<SimpleMail<Ts...>> {
  public:
    static_assert(sizeof...(Ts) <= 3, "letters carry at most three values");
    using Handler = engine::Delegate<void(Ts...)>;

    static std::string FullTypeName() {
        return sizeof...(Ts) == 0 ? "SimpleMail"
                                  : "SimpleMail<" + engine::TypeNameList<Ts...>() + ">";
    }

    void Register(const std::string& id, Handler handler) {
        constexpr std::size_t shape = sizeof...(Ts);
        if constexpr (shape == 3) {
            engine::Debug::Log("register ID: " + id + "     register action:" + ActionTypeName());
        }
        const bool stored = registered_.emplace(id, std::move(handler)).second;
        if constexpr (shape == 2) {
            BaseSpace::JvqLog::LogError((stored ? "Regiseter succes:" : "Regiseter Failed:") + id);
        } else if constexpr (shape == 3) {
            if (!stored) {
                BaseSpace::JvqLog::LogError("Regiseter Failed:" + id);
            }
        }
    }

    void Remove(const std::string& id) { registered_.erase(id); }

    void Execute(const std::string& id, Ts... values) {
        constexpr std::size_t shape = sizeof...(Ts);
        if constexpr (shape == 0) {
            engine::Debug::Log("id:" + id);
        }
        const auto it = registered_.find(id);
        if (it == registered_.end()) {
            if constexpr (shape == 0 || shape == 2) {
                throw MissingKeyError(id);
            } else if constexpr (shape == 1) {
                BaseSpace::JvqLog::LogError("not have this key:" + id);
            } else {
                engine::Debug::Log("Registered is Null   " + id);
            }
            return;
        }
        if (!it->second) {
            if constexpr (shape == 3) {
                engine::Debug::Log("Registered is Null   " + id);
            }
            return;
        }
        const Handler handler = it->second;  // the handler may remove itself
        handler(values...);
    }

    bool Has(const std::string& id) const { return registered_.count(id) != 0; }

  private:
    static std::string ActionTypeName() { return "Action<" + engine::TypeNameList<Ts...>() + ">"; }
    std::map<std::string, Handler> registered_;
};
