// ChildProcess: one start of the game in a process of its own, as a phone starts an app,
// so that a kill ends it without any cleanup and the next start gets only what the
// writable directory holds. The child reports to the test in lines through a pipe; a line
// is one write, so a kill never tears it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace korvane::test {

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Forks and runs body(reportFd) in the child, which then ends with _exit(its result).
    explicit ChildProcess(const std::function<int(int reportFd)>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next whole line, waiting until `deadline` at most; nothing when the time is up or
    // the child has closed its end (ended) with no line left.
    std::optional<std::string> nextLine(Clock::time_point deadline);
    void kill();
    // The exit status, or 128 + the signal that ended it; -1 when it could not be had.
    int wait();

    // One report line from the child's side.
    static void report(int fd, const std::string& line);

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
    bool waited_ = false;
    int status_ = -1;
};

} // namespace korvane::test
