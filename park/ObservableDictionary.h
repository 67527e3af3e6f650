#pragma once
// A small dictionary that tells one listener list whenever it changes: Add, a removing Remove
// and every store through Set raise ItemChanged (with no arguments); reads change nothing.
// Entries keep the order in which they were first added, which is the order the park walks its
// sale table in. Meant for the few dozen pay spots of a park: lookups are linear.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"

template <class TKey, class TValue>
class ObservableDictionary {
  public:
    using Entry = std::pair<TKey, TValue>;

    engine::Event<> ItemChanged;

    // Adds a new entry and raises the event; a key that is present already is left as it is
    // (false, no event).
    bool Add(const TKey& key, TValue value) {
        if (Find(key) != entries_.end()) {
            return false;
        }
        entries_.emplace_back(key, std::move(value));
        ItemChanged.Invoke();
        return true;
    }
    // Raises the event only when an entry was removed.
    bool Remove(const TKey& key) {
        const auto it = Find(key);
        if (it == entries_.end()) {
            return false;
        }
        entries_.erase(it);
        ItemChanged.Invoke();
        return true;
    }
    // Stores (adding the key when it is new) and raises the event.
    void Set(const TKey& key, TValue value) {
        const auto it = Find(key);
        if (it == entries_.end()) {
            entries_.emplace_back(key, std::move(value));
        } else {
            it->second = std::move(value);
        }
        ItemChanged.Invoke();
    }

    bool ContainsKey(const TKey& key) const { return Find(key) != entries_.end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto it = Find(key);
        if (it == entries_.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    std::size_t Count() const { return entries_.size(); }
    // The entries in their order; a copy is what a walk that may change the table must use.
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    typename std::vector<Entry>::iterator Find(const TKey& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.first == key; });
    }
    typename std::vector<Entry>::const_iterator Find(const TKey& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries_;
};
