// The engine's log lines kept while one of these lives, in place of stderr, for tests that
// check what was said. Lines may come from any thread.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Log.h"

namespace k2d {

class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        setLogSink([](LogLevel, std::string_view, std::string_view message) {
            const std::lock_guard lock(mutex());
            lines().emplace_back(message);
        });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far, which are then forgotten.
    static std::vector<std::string> take()
    {
        const std::lock_guard lock(mutex());
        return std::exchange(lines(), {});
    }
    // The lines so far that contain `part`.
    static std::vector<std::string> matching(const std::string& part)
    {
        const std::lock_guard lock(mutex());
        std::vector<std::string> found;
        for (const std::string& line : lines())
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

private:
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> kept;
        return kept;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
};

} // namespace k2d
