#pragma once
// The park's pool of visitors. Visitors come out at the pool's birth point (the entrance) and,
// when they come back, their moving body goes back to local zero under them.
#include <string_view>

#include "core/PoolManager.h"
#include "platform/engine/Handle.h"

class TouristAIPool : public PoolManager {
  public:
    static constexpr std::string_view kTypeName = "TouristAIPool";

    // The scene's pool, or none.
    static TouristAIPool* Instance() { return instance_.get(); }

    void Awake() override;

  protected:
    void ResetPooledObject(engine::GameObject& pooled) override;

  private:
    static inline engine::Handle<TouristAIPool> instance_;
};
