/*
 * Passes each write's outcome through and logs an error only when failing_ turns from false to
 * true.
 */
#include "storage/SaveFailure.h"

#include <cstdarg>
#include <cstdio>

#include "core/Log.h"

namespace k2d {

namespace {

constexpr size_t kMessageSize = 1024; // as the log's own lines

} // namespace

bool SaveFailure::note(bool written, const char* tag, const char* fmt, ...)
{
    if (!written && !failing_) {
        char message[kMessageSize];
        va_list args;
        va_start(args, fmt);
        // A longer message is cut to 1023 characters plus the ending zero.
        std::vsnprintf(message, sizeof message, fmt, args);
        va_end(args);
        logLine(LogLevel::Error, tag, message);
    }
    failing_ = !written;
    return written;
}

} // namespace k2d
