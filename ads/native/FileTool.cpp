/*
 * Stores text as UTF-16LE under advisory file locks and compares a local file's size with the
 * length a server announces. The blocking read and write do the real work; the async forms run
 * them on a worker, and ProcessReadAsync adds logging and turns failures into values. The size
 * checks measure the file first and ask HttpHelper only when it exists, one waiting for the answer
 * and the other leaving it in a shared state object.
 */
#include "ads/native/FileTool.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "ads/native/HttpHelper.h"
#include "ads/native/TextDecoder.h"
#include "platform/async/RunOnWorker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Strings.h"

namespace BrindlewickInternelSDK {

namespace {

// An open file descriptor with an advisory lock, closed on every path.
class LockedFile {
  public:
    // Opens the file, then waits until the lock is granted. The lock is advisory, so it holds back
    // only code that also calls flock; closing the descriptor releases it. The mode 0644 matters
    // only when O_CREAT makes a new file.
    LockedFile(const std::filesystem::path& path, int flags, int lock) {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            Fail("cannot open", path);
        }
        if (::flock(fd_, lock) != 0) {
            // The destructor does not run when a constructor throws, so the descriptor is closed
            // here. close may change errno, which Fail reads, hence the saved copy.
            const int error = errno;
            ::close(fd_);
            errno = error;
            Fail("cannot lock", path);
        }
    }
    ~LockedFile() { ::close(fd_); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    int fd() const { return fd_; }

    // Reads errno, so call it straight after the failed system call.
    [[noreturn]] static void Fail(const char* what, const std::filesystem::path& path) {
        throw std::system_error(errno, std::generic_category(),
                                std::string(what) + " '" + path.string() + "'");
    }

  private:
    int fd_ = -1;
};

// Writes the low byte first: 0x20AC becomes AC 20. The unit must fit in 16 bits, as higher bits
// would be lost.
void AppendUnit(std::string& out, std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

}  // namespace

std::string FileTool::EncodeUtf16(std::string_view text) {
    std::string out;
    // Two bytes per input byte is enough: a one-byte character becomes one unit, and a four-byte
    // one becomes two.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const engine::Strings::DecodedChar d = engine::Strings::DecodeUtf8(text, i);
        const std::uint32_t c = d.valid ? static_cast<std::uint32_t>(d.codePoint) : 0xFFFD;
        if (c > 0xFFFF) {
            // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
            // upper bits give 0xD83D and its low ten bits 0xDE00.
            AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            AppendUnit(out, c);
        }
        // A reported length of 0 still advances by one byte, so the loop ends.
        i += d.length > 0 ? d.length : 1;
    }
    return out;
}

void FileTool::WriteAllText(const std::filesystem::path& filePath, std::string_view text) {
    const std::string bytes = EncodeUtf16(text);
    // O_TRUNC is left out on purpose of order: opening with it would cut the file before the lock
    // is held.
    LockedFile file(filePath, O_WRONLY | O_CREAT, LOCK_EX);
    // Truncate only once the lock is held, so that a reader never sees a half-cut file.
    if (::ftruncate(file.fd(), 0) != 0) {
        LockedFile::Fail("cannot truncate", filePath);
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t piece = std::min(kBufferSize, bytes.size() - done);
        const ssize_t written = ::write(file.fd(), bytes.data() + done, piece);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            LockedFile::Fail("cannot write", filePath);
        }
        // write may take fewer bytes than offered, so the next round continues from what was
        // really written.
        done += static_cast<std::size_t>(written);
    }
}

std::string FileTool::ReadAllText(const std::filesystem::path& filePath) {
    LockedFile file(filePath, O_RDONLY, LOCK_SH);
    // One decoder serves the whole loop because a read can end in the middle of a character;
    // Finish closes the stream before the text is taken.
    RavoAds::TextDecoder decoder("UTF-16LE", RavoAds::TextDecoder::Bom::Ignore);
    char buffer[kBufferSize];
    while (true) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            LockedFile::Fail("cannot read", filePath);
        }
        if (got == 0) {
            break;
        }
        decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    decoder.Finish();
    return decoder.TakeText();
}

// The worker's task is made outside the coroutine: GCC 12 mishandles a capturing lambda that
// is a temporary of a co_await expression (its strings are freed from the coroutine frame).
engine::Task<> FileTool::WriteTextAsync(std::filesystem::path filePath, std::string text) {
    return engine::RunOnWorker(
        [filePath = std::move(filePath), text = std::move(text)] { WriteAllText(filePath, text); });
}

engine::Task<std::string> FileTool::ReadTextAsync(std::filesystem::path filePath) {
    return engine::RunOnWorker([filePath = std::move(filePath)] { return ReadAllText(filePath); });
}

engine::Task<std::optional<std::string>> FileTool::ProcessReadAsync(
    std::filesystem::path filePath) {
    std::error_code ignored;
    // With the error_code overload a failing check does not throw but reads as false, so a path
    // that cannot be examined is also reported as not found.
    if (!std::filesystem::exists(filePath, ignored)) {
        engine::Debug::LogError("file not found: " + filePath.string());
        co_return std::string();
    }
    try {
        // Awaiting inside the try brings the worker's exception here. A file deleted after the
        // check above therefore gives none, not an empty text.
        co_return co_await ReadTextAsync(filePath);
    } catch (const std::exception& error) {
        engine::Debug::LogError(error.what());
    }
    co_return std::nullopt;
}

}  // namespace BrindlewickInternelSDK

namespace BrindlewickInternelSDK {

namespace {

// None for a missing path, and also for a directory or a size that cannot be read.
std::optional<std::uintmax_t> FileLength(const std::filesystem::path& filePath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(filePath, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

std::string LengthLine(std::optional<std::int64_t> announced, std::uintmax_t local) {
    return "ContentLength: " + (announced ? std::to_string(*announced) : std::string("-1")) +
           "    fileInfo.Length: " + std::to_string(local);
}

}  // namespace

// Must run off the main thread, where the blocking request throws. An answer without a
// Content-Length counts as a mismatch and is logged as -1.
bool FileTool::CheckLoaclFileStateSync(const std::filesystem::path& filePath,
                                       const std::string& url) {
    const std::optional<std::uintmax_t> local = FileLength(filePath);
    if (!local) {
        return false;
    }
    const std::optional<std::int64_t> announced =
        RavoAds::HttpHelper::Instance().GetContentLengthBlocking(url);
    engine::Debug::Log(LengthLine(announced, *local));
    return announced && static_cast<std::uintmax_t>(*announced) == *local;
}

// The return value is false on every path and says nothing about the match; the result is in
// state. An invalid URL throws from here, before any request is sent.
bool FileTool::CheckLoaclFileState(const std::filesystem::path& filePath, const std::string& url,
                                   std::shared_ptr<asyncState> state) {
    const std::optional<std::uintmax_t> local = FileLength(filePath);
    if (!local || !state) {
        return false;
    }
    const std::uintmax_t length = *local;
    // The callback holds its own reference to state, so the object lives on even if the caller
    // drops it before the answer comes.
    RavoAds::HttpHelper::Instance().GetContentLength(
        url, [state, length](std::optional<std::int64_t> announced, const std::string& error) {
            if (!error.empty()) {
                return;  // no answer: isDone stays unset, as the caller's time-out expects
            }
            if (announced && static_cast<std::uintmax_t>(*announced) == length) {
                engine::Debug::Log(LengthLine(announced, length));
                // Set before isDone, so a caller that waits for isDone finds the verdict in place.
                // A mismatch sets isDone alone.
                state->state.store(true);
            }
            state->isDone.store(true);
        });
    return false;
}

}  // namespace BrindlewickInternelSDK
