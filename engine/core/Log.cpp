/*
 * Formats tagged messages and sends each to the installed sink or, without one, to stderr. The
 * printf-style functions share one body that formats into a fixed buffer and passes it to
 * logLine(). One mutex covers both the output and a change of sink, and it is held while the sink
 * runs, so a sink must not log or call setLogSink() itself.
 */
#include "core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace k2d {

namespace {

LogSink gSink = nullptr;
std::mutex gLogMutex;

// Indexed by the numeric value of LogLevel, so the order must match the enum: Warn is 2 and prints
// "W".
constexpr const char* kLevelNames[] = {"D", "I", "W", "E"};

void vlog(LogLevel level, const char* tag, const char* fmt, va_list args)
{
    // Longer messages are cut to 1023 characters plus the terminator.
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    logLine(level, tag, buffer);
}

} // namespace

void logLine(LogLevel level, std::string_view tag, std::string_view message)
{
    const std::lock_guard lock(gLogMutex);
    if (gSink) {
        gSink(level, tag, message);
        return;
    }
    // A string_view need not end in a null character, so the lengths are passed as precisions.
    std::fprintf(stderr, "%s/%.*s: %.*s\n", kLevelNames[static_cast<int>(level)],
                 static_cast<int>(tag.size()), tag.data(), static_cast<int>(message.size()), message.data());
}

void setLogSink(LogSink sink)
{
    const std::lock_guard lock(gLogMutex);
    gSink = sink;
}

// A macro because va_start must run inside the variadic function itself, where it names the last
// fixed parameter, fmt.
#define K2D_LOG_BODY(level)                                                                                  \
    va_list args;                                                                                            \
    va_start(args, fmt);                                                                                     \
    vlog(level, tag, fmt, args);                                                                             \
    va_end(args)

void logInfo(const char* tag, const char* fmt, ...)
{
    K2D_LOG_BODY(LogLevel::Info);
}
void logWarn(const char* tag, const char* fmt, ...)
{
    K2D_LOG_BODY(LogLevel::Warn);
}
void logError(const char* tag, const char* fmt, ...)
{
    K2D_LOG_BODY(LogLevel::Error);
}

#undef K2D_LOG_BODY

} // namespace k2d
