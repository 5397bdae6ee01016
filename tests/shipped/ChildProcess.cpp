/*
 * Forks a child that runs a given function and sends text lines back through a pipe. The parent
 * gathers the bytes in buffer_, from which nextLine cuts whole lines. wait reaps the child once
 * and keeps its status; kill and the destructor check that before they signal.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace korvane::test {

ChildProcess::ChildProcess(const std::function<int(int reportFd)>& body)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return;
    // Output still buffered here would be copied into the child and written twice, as the child
    // flushes too.
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ends[0]);
        const int status = body(ends[1]);
        std::fflush(nullptr);
        ::_exit(status);
    }
    ::close(ends[1]);
    if (pid_ < 0) {
        ::close(ends[0]);
        return;
    }
    fd_ = ends[0];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && !waited_) {
        kill();
        wait();
    }
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<std::string> ChildProcess::nextLine(Clock::time_point deadline)
{
    for (;;) {
        // Checked before the clock, so a line already received is returned even past the deadline.
        if (const size_t cut = buffer_.find('\n'); cut != std::string::npos) {
            std::string line = buffer_.substr(0, cut);
            buffer_.erase(0, cut + 1);
            return line;
        }
        if (fd_ < 0)
            return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd wanted{fd_, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // End of the pipe or a read error: the next pass finds fd_ at -1 and returns nothing,
        // leaving an unfinished line in buffer_.
        if (got <= 0) {
            ::close(fd_);
            fd_ = -1;
            continue;
        }
        buffer_.append(chunk, static_cast<size_t>(got));
    }
}

void ChildProcess::kill()
{
    // Once reaped, the pid may belong to another process.
    if (pid_ > 0 && !waited_)
        ::kill(pid_, SIGKILL);
}

int ChildProcess::wait()
{
    if (pid_ <= 0)
        return -1;
    if (!waited_) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        // An exit with 3 gives 3; SIGKILL (9) gives 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
    return status_;
}

void ChildProcess::report(int fd, const std::string& line)
{
    const std::string whole = line + "\n";
    const char* bytes = whole.data();
    size_t left = whole.size();
    // A write may take only part of the bytes; the rest follows from there.
    while (left > 0) {
        const ssize_t put = ::write(fd, bytes, left);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        bytes += put;
        left -= static_cast<size_t>(put);
    }
}

} // namespace korvane::test
