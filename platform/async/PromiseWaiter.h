#pragma once

namespace engine::detail {

class TaskFrame;

// The part of a promise awaiter that the state keeps in its waiting list.
class PromiseWaiter {
  public:
    void Wake();

  protected:
    TaskFrame* frame_ = nullptr;
};

}  // namespace engine::detail
