#pragma once
#include <memory>
#include <string_view>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The transition scene's loader: loads Globe::nextSceneName in the background while its bar
// counts one percent per frame, and lets the new scene open once the count reaches 100.
class AsyncLoadScene : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "AsyncLoadScene";

    engine::Handle<engine::Text> loadingText;
    engine::Handle<engine::Image> progressBar;
    int curProgressValue = 0;

    void Start() override;
    void Update() override;

  private:
    engine::Routine AsyncLoading();
    std::shared_ptr<engine::AsyncOperation> operation_;
};
