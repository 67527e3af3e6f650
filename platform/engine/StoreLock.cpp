#include "platform/engine/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{25};

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<StoreLock>> held;  // by device and inode
};

Registry& Locks() {
    static Registry registry;
    return registry;
}

std::string IdentityOf(const struct stat& info) {
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

std::string Describe(int error) {
    return std::strerror(error);
}

// Opened for writing where allowed, else for reading: a read-only store is locked too.
int OpenForLock(const std::filesystem::path& file) {
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR)) {
        descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    return descriptor;
}

}  // namespace

StoreLock::Result StoreLock::Acquire(const std::filesystem::path& file,
                                     std::chrono::milliseconds wait) {
    Registry& registry = Locks();
    const std::scoped_lock guard(registry.mutex);
    // A second descriptor on the file would be closed again here, and closing any descriptor
    // of a file drops every POSIX lock SQLite holds on it in this process: look the file up by
    // name first, without opening it.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        const auto found = registry.held.find(IdentityOf(info));
        if (found != registry.held.end()) {
            if (std::shared_ptr<StoreLock> shared = found->second.lock()) {
                return {Outcome::Held, std::move(shared), {}};
            }
        }
    }
    const int descriptor = OpenForLock(file);
    if (descriptor < 0) {
        return {Outcome::Unavailable, nullptr, Describe(errno)};
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor);
            return {error == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable, nullptr,
                    error == EWOULDBLOCK ? "another process has it open" : Describe(error)};
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
    if (::fstat(descriptor, &info) != 0) {
        const int error = errno;
        ::close(descriptor);
        return {Outcome::Unavailable, nullptr, Describe(error)};
    }
    auto lock = std::make_shared<StoreLock>(Key{}, descriptor, IdentityOf(info));
    registry.held[lock->identity_] = lock;
    return {Outcome::Held, std::move(lock), {}};
}

StoreLock::StoreLock(Key, int descriptor, std::string identity)
    : descriptor_(descriptor), identity_(std::move(identity)) {}

StoreLock::~StoreLock() {
    Registry& registry = Locks();
    const std::scoped_lock guard(registry.mutex);
    const auto found = registry.held.find(identity_);
    if (found != registry.held.end() && found->second.expired()) {
        registry.held.erase(found);
    }
    ::close(descriptor_);  // releases the flock
}

}  // namespace engine
