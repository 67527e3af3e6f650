#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenManagerScope.h"
#include "platform/tween/Tweens.h"

namespace engine::tween_test {

using Log = std::vector<std::string>;

// Every test gets a manager of its own, installed as the current one, and a log that
// callbacks write into.
class TweenTest : public ::testing::Test {
  protected:
    void Step(float delta, int times = 1) {
        for (int i = 0; i < times; ++i) {
            manager.Update(delta, delta);
        }
    }
    // A linear tween of `value` to `end`.
    Tween Move(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end,
                          duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Record(std::string entry) {
        return [this, entry] { log.push_back(entry); };
    }

    TweenManager manager;
    TweenManagerScope scope{manager};
    Log log;
};

}  // namespace engine::tween_test
