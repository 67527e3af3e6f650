#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Shared liveness flag of an Object. It outlives its object, so any handle can tell
// whether its target still exists without touching freed memory.
struct LifeToken {
    bool alive = true;
};

// Base of everything the engine can destroy (game objects, components, assets with identity).
// Carries a unique instance id, never reused during a run, and the liveness flag that handles
// and bound delegates test before every use.
class Object {
  public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return instanceId_; }
    bool alive() const { return life_->alive; }
    const std::shared_ptr<const LifeToken>& lifeToken() const { return life_; }

  protected:
    // A copy made by instantiation: same values, but a new identity and liveness.
    struct CopyTag {};
    Object(CopyTag);
    // Called by the engine once the object is gone for the game: every handle reads empty.
    void MarkDead();

  private:
    friend class Runtime;
    std::shared_ptr<const LifeToken> life_;
    std::int64_t instanceId_;
};

}  // namespace engine
