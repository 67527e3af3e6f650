#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Keeps other processes off a file for as long as it is held: an exclusive advisory lock
// (flock) on the file itself, so a second copy of the game cannot open the same preference
// store and later write its older view over the first one's progress. The lock goes away with
// the process, also when it is killed, so a crash never leaves the file locked.
//
// Within one process the lock is shared: opening the same file again (a tool, a test) takes no
// second lock, and the file stays locked until the last holder lets go.
class StoreLock {
  public:
    enum class Outcome {
        Held,         // this process holds the file
        InUse,        // another process holds it (after waiting, when asked to)
        Unavailable,  // it could not be opened to lock it (no such folder, no permission)
    };

    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::shared_ptr<StoreLock> lock;  // set when Held
        std::string problem;              // why not, otherwise
    };

    // Locks `file`, creating it empty when it does not exist (an empty file is an empty
    // database to SQLite). Waits up to `wait` for another process to let go.
    static Result Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    // Use Acquire.
    StoreLock(Key, int descriptor, std::string identity);

  private:
    int descriptor_;
    std::string identity_;  // device and inode: the same file under any name
};

}  // namespace engine
