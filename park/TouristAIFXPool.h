#pragma once
// The park's pool of the visitors' appear and leave effect. An effect hands itself back when it
// has played (ParticleAutoDestruction returns to this pool); the pool grows when it runs dry.
#include <string_view>

#include "core/PoolManager.h"
#include "platform/engine/Handle.h"

class TouristAIFXPool : public PoolManager {
  public:
    static constexpr std::string_view kTypeName = "TouristAIFXPool";

    // The scene's pool, or none.
    static TouristAIFXPool* Instance() { return instance_.get(); }

    void Awake() override;

  private:
    static inline engine::Handle<TouristAIFXPool> instance_;
};
