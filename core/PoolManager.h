#pragma once
// The base of the game's object pools (ball effects, flying balls and coins, visitors and their
// effects). A pool keeps inactive copies of its templates as children of its own object, hands
// them out first in first out, takes them back, and grows by a whole batch whenever it runs dry;
// it never shrinks and never destroys what it made. Subclasses publish themselves and fill their
// pool once when they wake; all pool behaviour is here. Main thread only.
#include <deque>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class PoolManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PoolManager";

    std::vector<engine::Handle<engine::GameObject>> templates;  // at least one
    int objectsCount = 0;                                       // the batch size
    engine::Handle<engine::GameObject> bornPos;  // optional: where handed-out objects appear
    // The inactive objects ready to hand out, each at most once.
    std::deque<engine::Handle<engine::GameObject>> availableObjects;

    PoolManager() = default;
    // A copy starts with an empty queue: the original's objects are not its own.
    PoolManager(const PoolManager& other);

    // One batch of objectsCount copies, each a random template when there are several.
    void FillPool();
    // One object, activated (at bornPos when set); a new batch first when none is left. None,
    // with an error, when the pool cannot make objects.
    engine::GameObject* GetFromPool();
    // Takes an object back: physics stopped, deactivated, under the pool, queued once.
    void ReturnPool(engine::GameObject* gameObject);
    // Takes back every child that is active in the hierarchy, handed out or not.
    void AllObjectReturnToPool();
    // Hands out one object after 3 to 9 whole seconds; activating it is the whole effect.
    void DelayGetFromPool();
    // AllObjectReturnToPool after 0.5 s.
    void DelayAllObjectReturnToPool();

  protected:
    // Called for each returned object before it is deactivated: the park's visitor pool puts a
    // visitor's movement transform back at local zero here.
    virtual void ResetPooledObject(engine::GameObject& pooled) {}

  private:
    const engine::GameObject* PickTemplate() const;
    engine::GameObject* TakeAvailable();
    bool IsQueued(const engine::GameObject& object) const;
    static void RenameFirstChild(engine::GameObject& object);
};
