#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// The components that one kind of frame callback goes to, in update order: executionOrder()
// (lower first), then registration order. A walk never sees the list change under it:
// components registered during a walk join when it ends (they have not started, so the walk
// would pass over them anyway), and destroyed ones leave only at Compact, which waits for the
// walk to end as well. Walking copies nothing.
class BehaviourList {
  public:
    void Add(Component& component);
    // Drops the components marked destroyed.
    void Compact();

    template <class F>
    void ForEach(F&& call);

    std::size_t size() const { return entries_.size(); }

  private:
    class WalkScope;
    void Insert(Component& component);
    void EndWalk();

    std::vector<Component*> entries_;
    std::vector<Component*> joining_;  // registered during a walk
    int walks_ = 0;
    bool compactAfterWalk_ = false;
};

class BehaviourList::WalkScope {
  public:
    explicit WalkScope(BehaviourList& list) : list_(list) { ++list_.walks_; }
    ~WalkScope() { list_.EndWalk(); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

  private:
    BehaviourList& list_;
};

template <class F>
void BehaviourList::ForEach(F&& call) {
    const WalkScope walk(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        call(*entries_[i]);
    }
}

}  // namespace engine
