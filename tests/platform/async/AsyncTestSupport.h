#pragma once
// Helpers shared by the task tests: a fixture that captures the engine log, and a journal that
// records where and when each step of a task ran.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/async/MainThread.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineTest.h"

namespace asynctest {

// One step of a task: what it was, the frame it ran in, and whether it ran on the main thread.
struct Step {
    std::string what;
    std::int64_t frame = 0;
    bool onMainThread = false;
};

class Journal {
  public:
    void Note(std::string what) {
        steps_.push_back({std::move(what), engine::Time::frameCount(), engine::OnMainThread()});
    }
    const std::vector<Step>& steps() const { return steps_; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Step& s : steps_) {
            out.push_back(s.what);
        }
        return out;
    }
    // The frame in which `what` ran, or -1.
    std::int64_t FrameOf(const std::string& what) const {
        for (const Step& s : steps_) {
            if (s.what == what) {
                return s.frame;
            }
        }
        return -1;
    }
    void clear() { steps_.clear(); }

  private:
    std::vector<Step> steps_;
};

// A fresh engine per test; everything the engine log writes while the test body runs can be
// read with TakeLog().
class AsyncTest : public enginetest::EngineTest {
  protected:
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override {
        runtime.reset();
        const std::string rest = Stop();
        if (HasFailure()) {
            std::printf("%s", (log_ + rest).c_str());  // the log helps to read a failure
        }
    }

    // What the log printed since the last call.
    std::string TakeLog() {
        std::string out = Stop();
        log_ += out;
        testing::internal::CaptureStdout();
        return out;
    }

  private:
    static std::string Stop() {
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    std::string log_;
};

}  // namespace asynctest
