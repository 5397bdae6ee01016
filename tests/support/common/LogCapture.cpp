/*
 * Collects the engine's log lines in one list for the whole process, guarded by a mutex because
 * any thread may log. A LogCapture object only empties the list and switches the sink on and off,
 * so two alive at once would disturb each other. The lines outlast the object until the next one
 * is made.
 */
#include "LogCapture.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace korvane::test {
namespace {

// The engine's sink is a plain function, so what it keeps lives here.
std::mutex gMutex;
std::vector<LogCapture::Line> gLines;
k2d::LogLevel gLeast = k2d::LogLevel::Debug;

void keep(k2d::LogLevel level, std::string_view tag, std::string_view message)
{
    const std::lock_guard lock(gMutex);
    if (level >= gLeast)
        gLines.push_back({level, std::string(tag), std::string(message), std::this_thread::get_id()});
}

} // namespace

LogCapture::LogCapture(k2d::LogLevel least)
{
    {
        // The old lines and level are replaced before the sink is installed, so the first line
        // kept is already judged by the new level.
        const std::lock_guard lock(gMutex);
        gLines.clear();
        gLeast = least;
    }
    k2d::setLogSink(keep);
}

LogCapture::~LogCapture()
{
    k2d::setLogSink(nullptr);
}

std::vector<std::string> LogCapture::take()
{
    const std::lock_guard lock(gMutex);
    std::vector<std::string> messages;
    // The exchange empties the list under the lock, so a line logged meanwhile falls to the next
    // take().
    for (Line& line : std::exchange(gLines, {}))
        messages.push_back(std::move(line.message));
    return messages;
}

std::vector<std::string> LogCapture::matching(const std::string& part)
{
    const std::lock_guard lock(gMutex);
    std::vector<std::string> found;
    for (const Line& line : gLines)
        if (line.message.find(part) != std::string::npos)
            found.push_back(line.message);
    return found;
}

int LogCapture::count()
{
    const std::lock_guard lock(gMutex);
    return static_cast<int>(gLines.size());
}

int LogCapture::count(k2d::LogLevel level)
{
    const std::lock_guard lock(gMutex);
    return static_cast<int>(std::count_if(gLines.begin(), gLines.end(),
                                          [level](const Line& line) { return line.level == level; }));
}

std::vector<LogCapture::Line> LogCapture::lines()
{
    const std::lock_guard lock(gMutex);
    // The copy is made while the lock is held, so the caller can go through it while other threads
    // log.
    return gLines;
}

} // namespace korvane::test
