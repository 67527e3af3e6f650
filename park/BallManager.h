#pragma once
// The balls brought home from the levels ("AllBallNum"), which the ball shop sells for park
// money. The count is loaded when the manager is created, so that the shop, which reads it when
// it starts, sees the stored count whatever the order of the scene's objects. One per park.
#include <string_view>

#include "park/CarBall.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class BallManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallManager";

    static BallManager* Instance() { return instance_.get(); }

    int ballNum = 0;
    engine::Handle<CarBall> carball;

    int BallNum() const { return ballNum; }
    // Stores and saves the count; 0 or less stores 0 and empties the car.
    void SetBallNum(int value);

    void Awake() override;

  private:
    static inline engine::Handle<BallManager> instance_;
};
