#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SdkDelivery.h"
#include "platform/sdk/SdkWorkerThread.h"

namespace engine {

class Runtime;

// Runs the callbacks of one SDK stand-in the way its delivery says (see SdkDelivery), and
// holds its scripted answers that are due some frames later. Any thread may deliver.
class SdkCallbackDispatcher {
  public:
    using Callback = std::function<void()>;

    SdkCallbackDispatcher(std::string threadName, SdkDelivery delivery);

    void SetDelivery(SdkDelivery delivery);
    SdkDelivery delivery() const;

    void Deliver(Callback callback);
    // Delivers `callback` in the `frames`-th frame of the attached engine from now (0 and 1:
    // the next frame). Nothing is due while no engine is attached.
    void DeliverAfterFrames(int frames, Callback callback);
    // Counts frames for DeliverAfterFrames in `runtime` from now on (a later attach replaces
    // an earlier one; Reset detaches).
    void AttachTo(Runtime& runtime);

    // Runs the held callbacks of the Deferred delivery on the calling thread, oldest first,
    // including any they hold in turn; returns how many ran.
    std::size_t Pump();
    std::size_t deferredCount() const;
    // Returns once the SDK thread has run everything handed to it.
    void WaitIdle();

    // Drops held and timed callbacks, waits for the SDK thread and sets the delivery.
    void Reset(SdkDelivery delivery);

  private:
    struct Timed {
        int framesLeft = 0;
        Callback callback;
    };

    void Tick(std::uint64_t generation);

    mutable std::mutex mutex_;
    SdkDelivery delivery_;
    std::vector<Callback> deferred_;
    std::vector<Timed> timed_;
    std::uint64_t generation_ = 0;  // bumped by Reset and AttachTo: older frame hooks go idle
    SdkWorkerThread worker_;
};

}  // namespace engine
