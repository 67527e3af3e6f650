#pragma once
// The park's pool of flying coins (the pay spots' payments).
#include <string_view>

#include "core/PoolManager.h"
#include "platform/engine/Handle.h"

class FakeMoneyPool : public PoolManager {
  public:
    static constexpr std::string_view kTypeName = "FakeMoneyPool";

    // The scene's pool, or none.
    static FakeMoneyPool* instance() { return instance_.get(); }

    void Awake() override;

  private:
    static inline engine::Handle<FakeMoneyPool> instance_;
};
