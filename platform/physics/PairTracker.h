#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "platform/engine/Handle.h"

namespace engine {

// Which pairs of colliders touched at the previous step, to tell enter from stay and to find
// exits. A pair is keyed by the two colliders' instance ids, lower first, so contact continuity
// is per collider pair, whatever the colliders' shapes do in between (a terrain collider
// replacing its fixtures keeps its pairs).
//
// Each side's join serial (C::joinSerial(), new whenever the collider enters the world) is
// remembered: a collider that left the world and came back starts its pairs afresh, and pairs
// of colliders that left are forgotten without an exit.
template <class C>
class PairTracker {
  public:
    enum class Touch { Enter, Stay };

    // The pair (a, b), a's instance id below b's, touches at `step`; called once per pair and
    // step.
    Touch Mark(C& a, C& b, std::uint64_t step) {
        const Key key{a.GetInstanceID(), b.GetInstanceID()};
        const auto it = pairs_.find(key);
        if (it != pairs_.end() && it->second.serialA == a.joinSerial() &&
            it->second.serialB == b.joinSerial()) {
            it->second.lastStep = step;
            return Touch::Stay;
        }
        Entry entry{Handle<C>(&a), Handle<C>(&b), a.joinSerial(), b.joinSerial(), step};
        if (it != pairs_.end()) {
            it->second = std::move(entry);
        } else {
            pairs_.emplace(key, std::move(entry));
        }
        return Touch::Enter;
    }

    // Forgets the pairs not marked at `step`; calls onExit(a, b) for those whose colliders are
    // both still the same members of the world (live(c) and unchanged serials), in key order.
    template <class Live, class OnExit>
    void Sweep(std::uint64_t step, Live&& live, OnExit&& onExit) {
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            Entry& e = it->second;
            if (e.lastStep == step) {
                ++it;
                continue;
            }
            C* a = e.a.get();
            C* b = e.b.get();
            if (a && b && live(*a) && live(*b) && a->joinSerial() == e.serialA &&
                b->joinSerial() == e.serialB) {
                onExit(*a, *b);
            }
            it = pairs_.erase(it);
        }
    }

    void Clear() { pairs_.clear(); }
    std::size_t size() const { return pairs_.size(); }

  private:
    using Key = std::pair<std::int64_t, std::int64_t>;
    struct Entry {
        Handle<C> a;
        Handle<C> b;
        std::uint64_t serialA = 0;
        std::uint64_t serialB = 0;
        std::uint64_t lastStep = 0;
    };
    std::map<Key, Entry> pairs_;
};

}  // namespace engine
