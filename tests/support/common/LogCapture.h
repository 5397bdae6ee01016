// The engine's log lines kept while one of these lives, in place of stderr, for tests that
// check what was said. Only lines of `least` level or above are kept. Lines may come from
// any thread; each keeps the thread that wrote it.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"

namespace korvane::test {

class LogCapture {
public:
    struct Line {
        k2d::LogLevel level;
        std::string tag;
        std::string message;
        std::thread::id thread;
    };

    explicit LogCapture(k2d::LogLevel least = k2d::LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages so far, which are then forgotten.
    static std::vector<std::string> take();
    // The messages so far that contain `part`.
    static std::vector<std::string> matching(const std::string& part);
    // How many lines so far, or how many of exactly `level`.
    static int count();
    static int count(k2d::LogLevel level);
    // The lines so far, whole.
    static std::vector<Line> lines();
};

} // namespace korvane::test
