#pragma once
// Text files in UTF-16 little-endian (no byte-order mark written or expected) and a check of a
// local file's size against the length a server announces for it. The file work runs on the
// worker pool in 4096-byte pieces; the tasks resume on the main thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/native/asyncState.h"
#include "core/Singleton.h"
#include "platform/async/Task.h"

namespace BrindlewickInternelSDK {

class FileTool : public Singleton<FileTool> {
  public:
    static constexpr std::string_view kTypeName = "BrindlewickInternelSDK.FileTool";
    static constexpr std::size_t kBufferSize = 4096;

    // Replaces the file's content with the text (created when missing); a failure fails the
    // task. The file is locked against other writers and readers while it is written.
    static engine::Task<> WriteTextAsync(std::filesystem::path filePath, std::string text);
    // The file's whole text, decoded as one stream; a failure fails the task.
    static engine::Task<std::string> ReadTextAsync(std::filesystem::path filePath);
    // As ReadTextAsync, but a missing file gives "" with "file not found: " and the path in the
    // error log, and a failure gives none with its message in the error log.
    engine::Task<std::optional<std::string>> ProcessReadAsync(std::filesystem::path filePath);

    // Whether the file exists and its size equals the Content-Length of a GET of the URL.
    // Blocks the calling thread for the request; a failed request throws.
    bool CheckLoaclFileStateSync(const std::filesystem::path& filePath, const std::string& url);
    // False at once; the answer comes later, from a worker thread, into `state` (see
    // asyncState). A missing file leaves `state` untouched.
    bool CheckLoaclFileState(const std::filesystem::path& filePath, const std::string& url,
                             std::shared_ptr<asyncState> state);

    // The UTF-16LE bytes of UTF-8 text (malformed bytes become U+FFFD).
    static std::string EncodeUtf16(std::string_view text);
    // Blocking forms of the file work, as the worker runs them.
    static void WriteAllText(const std::filesystem::path& filePath, std::string_view text);
    static std::string ReadAllText(const std::filesystem::path& filePath);
};

}  // namespace BrindlewickInternelSDK
