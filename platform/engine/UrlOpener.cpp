/*
 * Appends each URL to the current runtime's list, then logs it.
 */
#include "platform/engine/UrlOpener.h"

#include "platform/engine/Debug.h"

namespace engine {

void UrlOpener::OpenURL(const std::string& url) {
    Runtime::Current().Service<UrlOpener>().opened_.push_back(url);
    Debug::Log("open URL: " + url);
}

}  // namespace engine
