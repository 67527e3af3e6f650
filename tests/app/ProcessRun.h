#pragma once
// Runs a built program as a real process, for the tests that need one (exit codes, kills, two
// copies of the game at once): its output collected from pipes, bounded by a time limit.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

struct ProcessResult {
    int exitCode = -1;  // -1 when killed by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// A running child with its standard output readable line by line.
class Process {
  public:
    // Starts `program` with `arguments`; when `asNobody` and the tests run as root, the child
    // drops to the unprivileged user first so that file modes hold for it.
    Process(const std::string& program, const std::vector<std::string>& arguments,
            bool asNobody = false);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Reads standard output until a line containing `text` has arrived; false when the
    // process ended or the time ran out first.
    bool WaitForLine(const std::string& text, std::chrono::milliseconds limit);
    void Kill();  // SIGKILL
    // Waits for the end (killing the process after `limit`) and returns what it wrote.
    ProcessResult Finish(std::chrono::milliseconds limit = std::chrono::seconds(120));
    pid_t pid() const { return pid_; }

  private:
    bool Pump(std::chrono::milliseconds wait);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
    std::size_t scanned_ = 0;
    bool finished_ = false;
    ProcessResult result_;
};

// The built game.
std::string GameProgram();
std::string TerrainToolProgram();

// Runs the game with `arguments` to its end.
ProcessResult RunGame(const std::vector<std::string>& arguments, bool asNobody = false);

// A fresh temporary directory, removed with the object.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace apptest
