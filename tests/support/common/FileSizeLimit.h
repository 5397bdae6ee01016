// FileSizeLimit: while one lives, this process cannot write a file past `bytes`, as on a
// full disk: the kernel cuts a write at the limit and fails the rest with EFBIG (SIGXFSZ
// is ignored meanwhile). Nothing in the game's file layer is replaced. Every regular file
// of the process is limited, so keep one alive only around the writes under test and
// check the results after it ends (a test's report written meanwhile could be cut too).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace korvane::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int);
};

} // namespace korvane::test
